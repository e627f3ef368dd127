#include "platform/engine/storage/PreferencesWriter.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/engine/storage/PreferencesFile.h"

namespace engine {

struct PreferencesWriter::State {
    struct Snapshot {
        std::uint64_t number;
        std::size_t count;
        std::string records;
    };

    const std::filesystem::path file;
    const std::filesystem::path temp;
    std::mutex mutex;
    std::condition_variable wake;     // a snapshot or the stop for the thread
    std::condition_variable settled;  // the thread went idle
    std::optional<Snapshot> waiting;
    bool writing = false;
    bool stop = false;
    std::uint64_t submitted = 0;
    std::uint64_t written = 0;  // the latest snapshot that reached the disk
    std::optional<Outcome> outcome;

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return waiting || stop; });
            if (!waiting) {
                break;
            }
            Snapshot snapshot = std::move(*waiting);
            waiting.reset();
            writing = true;
            lock.unlock();
            // The text and its checksum are built here too, off the main thread.
            std::optional<std::string> problem = preferences_file::WriteAtomically(
                file, temp, preferences_file::Text(snapshot.count, snapshot.records));
            lock.lock();
            writing = false;
            if (!problem) {
                written = snapshot.number;
            }
            outcome = Outcome{snapshot.number, std::move(problem)};
            settled.notify_all();
        }
    }
};

PreferencesWriter::PreferencesWriter(std::filesystem::path file, std::filesystem::path temp)
    : state_(std::make_shared<State>(std::move(file), std::move(temp))) {}

PreferencesWriter::~PreferencesWriter() {
    std::unique_lock lock(state_->mutex);
    if (!thread_.joinable()) {
        return;
    }
    state_->stop = true;
    state_->wake.notify_all();
    const bool idle = !state_->waiting && !state_->writing;
    lock.unlock();
    if (idle) {
        thread_.join();
    } else {
        // Still on a write the owner gave up waiting for: the thread keeps its share of the
        // state and ends after it, or with the program.
        thread_.detach();
    }
}

std::uint64_t PreferencesWriter::Submit(std::size_t count, std::string records) {
    std::lock_guard lock(state_->mutex);
    if (!thread_.joinable()) {
        thread_ = std::thread([state = state_] { state->Run(); });
    }
    const std::uint64_t number = ++state_->submitted;
    state_->waiting = State::Snapshot{number, count, std::move(records)};
    state_->wake.notify_all();
    return number;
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
                                    [this] { return !state_->waiting && !state_->writing; });
}

}  // namespace engine
