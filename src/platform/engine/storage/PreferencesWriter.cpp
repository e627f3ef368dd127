#include "platform/engine/storage/PreferencesWriter.h"

#include "platform/compat/Platform.h"
#include "platform/compat/Storage.h"

#include <condition_variable>
#include <mutex>
#include <utility>
#include <variant>

namespace engine {

namespace {

std::optional<std::string> Written(const std::filesystem::path& file,
                                   const std::filesystem::path& temp, std::size_t count,
                                   std::string_view records) {
    // The text and its checksum are built here too, off the main thread.
    std::optional<std::string> problem =
        preferences_file::WriteAtomically(file, temp, preferences_file::Text(count, records));
    if (problem) {
        return "Cannot save preferences to " + preferences_file::Quoted(file) + ": " + *problem +
               ". They are kept in memory and saved again shortly";
    }
    return std::nullopt;
}

}  // namespace

struct PreferencesWriter::State {
    struct Snapshot {
        std::size_t count;
        std::string records;
    };
    struct Job {
        std::uint64_t number;
        std::variant<Snapshot, preferences_file::Changes> work;
    };

    State(std::filesystem::path file, std::filesystem::path temp,
          preferences_file::OpenFunction open)
        : file(std::move(file)), temp(std::move(temp)), open(std::move(open)) {}

    const std::filesystem::path file;
    const std::filesystem::path temp;
    const preferences_file::OpenFunction open;
    std::mutex mutex;
    std::condition_variable wake;     // a job or the stop for the thread
    std::condition_variable settled;  // the thread went idle
    std::optional<Job> waiting;
    bool running = false;
    bool stop = false;
    std::uint64_t submitted = 0;
    std::uint64_t written = 0;  // the latest job that reached the disk
    std::optional<Outcome> outcome;

    Outcome Do(Job& job) {
        if (auto* snapshot = std::get_if<Snapshot>(&job.work)) {
            return {job.number, std::nullopt,
                    Written(file, temp, snapshot->count, snapshot->records)};
        }
        preferences_file::Loaded loaded = preferences_file::Load(file, open);
        if (!loaded.values) {
            return {job.number, std::nullopt, std::move(loaded.problem)};
        }
        preferences_file::Apply(std::get<preferences_file::Changes>(job.work), *loaded.values);
        std::string records;
        for (const auto& [key, value] : *loaded.values) {
            records += preferences_file::Record(key, value);
        }
        std::optional<std::string> problem = Written(file, temp, loaded.values->size(), records);
        return {job.number, std::move(loaded.values), std::move(problem)};
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return waiting || stop; });
            if (!waiting) {
                break;
            }
            RunWaiting(lock);
        }
    }

    /// Does the waiting job outside `lock` (held on entry and return).
    void RunWaiting(std::unique_lock<std::mutex>& lock) {
        Job job = std::move(*waiting);
        waiting.reset();
        running = true;
        lock.unlock();
        Outcome done = Do(job);
        lock.lock();
        running = false;
        if (!done.problem) {
            written = done.job;
            compat::FilesChanged();
        }
        outcome = std::move(done);
        settled.notify_all();
    }
};

PreferencesWriter::PreferencesWriter(std::filesystem::path file, std::filesystem::path temp,
                                     preferences_file::OpenFunction open)
    : state_(std::make_shared<State>(std::move(file), std::move(temp), std::move(open))) {}

PreferencesWriter::~PreferencesWriter() {
    std::unique_lock lock(state_->mutex);
    if (!thread_.joinable()) {
        return;
    }
    state_->stop = true;
    state_->wake.notify_all();
    const bool idle = !state_->waiting && !state_->running;
    lock.unlock();
    if (idle) {
        thread_.join();
    } else {
        // Still on a job the owner gave up waiting for: the thread keeps its share of the
        // state and ends after it, or with the program.
        thread_.detach();
    }
}

template <class Work>
std::uint64_t PreferencesWriter::Queue(Work work) {
    std::unique_lock lock(state_->mutex);
    if (compat::kThreads && !thread_.joinable()) {
        thread_ = std::thread([state = state_] { state->Run(); });
    }
    const std::uint64_t number = ++state_->submitted;
    state_->waiting = State::Job{number, std::move(work)};
    if constexpr (compat::kThreads) {
        state_->wake.notify_all();
    } else {
        // A single-threaded build writes at once, on the caller's thread; the outcome is
        // handed over the same way.
        state_->RunWaiting(lock);
    }
    return number;
}

std::uint64_t PreferencesWriter::Submit(std::size_t count, std::string records) {
    return Queue(State::Snapshot{count, std::move(records)});
}

std::uint64_t PreferencesWriter::SubmitMerge(preferences_file::Changes changes) {
    return Queue(std::move(changes));
}

std::optional<PreferencesWriter::Outcome> PreferencesWriter::TakeOutcome() {
    std::lock_guard lock(state_->mutex);
    return std::exchange(state_->outcome, std::nullopt);
}

bool PreferencesWriter::AllWritten() const {
    std::lock_guard lock(state_->mutex);
    return state_->written == state_->submitted;
}

bool PreferencesWriter::WaitUntilIdle(std::chrono::milliseconds limit) const {
    std::unique_lock lock(state_->mutex);
    return state_->settled.wait_for(lock, limit,
                                    [this] { return !state_->waiting && !state_->running; });
}

}  // namespace engine
