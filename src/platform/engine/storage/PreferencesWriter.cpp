#include "platform/engine/storage/PreferencesWriter.h"

#include "platform/compat/Platform.h"
#include "platform/compat/Storage.h"

#include <condition_variable>
#include <mutex>
#include <utility>
#include <variant>

namespace engine {

namespace {

// Sets the outcome's problem when the file cannot be written.
void WriteRecords(const std::filesystem::path& file, const std::filesystem::path& temp,
                  std::size_t count, std::string_view records,
                  PreferencesWriter::Outcome& outcome) {
    // The text and its checksum are built here too, off the main thread.
    std::optional<preferences_file::WriteProblem> problem =
        preferences_file::WriteAtomically(file, temp, preferences_file::Text(count, records));
    if (problem) {
        outcome.problem = "Cannot save preferences to " + preferences_file::Quoted(file) + ": " +
                          problem->text + ". They are kept in memory and saved again shortly";
        outcome.writeError = problem->error;
    }
}

}  // namespace

struct PreferencesWriter::State {
    struct Snapshot {
        std::size_t count;
        std::string records;
    };
    struct Job {
        std::uint64_t number;
        std::variant<Snapshot, PreferenceValues> work;  // a snapshot, or ours for a merge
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
        Outcome outcome;
        outcome.job = job.number;
        if (auto* snapshot = std::get_if<Snapshot>(&job.work)) {
            WriteRecords(file, temp, snapshot->count, snapshot->records, outcome);
            return outcome;
        }
        preferences_file::Loaded loaded = preferences_file::Load(file, open);
        if (!loaded.values) {
            outcome.problem = std::move(loaded.problem);
            return outcome;
        }
        PreferenceValues merged = *loaded.values;
        preferences_file::AddAbsentKeys(std::get<PreferenceValues>(job.work), merged);
        std::string records;
        for (const auto& [key, value] : merged) {
            records += preferences_file::Record(key, value);
        }
        WriteRecords(file, temp, merged.size(), records, outcome);
        outcome.held = std::move(loaded.values);
        outcome.setAside = loaded.setAside;
        return outcome;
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

std::uint64_t PreferencesWriter::SubmitMerge(PreferenceValues ours) {
    return Queue(std::move(ours));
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
