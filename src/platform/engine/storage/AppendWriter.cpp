/*
 * Queues lines in memory and writes them to an AppendFile on a background thread. Append puts a
 * line in the queue under the mutex and wakes the thread; Run takes the whole queue at once and
 * writes it with the mutex released, so callers contend only for the short hand-over. Writer and
 * thread share ownership of the state, which lets the thread outlive the writer. Without thread
 * support, Append drains the queue itself before it returns.
 */
#include "platform/engine/storage/AppendWriter.h"

#include "platform/compat/Platform.h"
#include "platform/engine/storage/Log.h"

#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace engine {

namespace {

std::string Capitalised(std::string text) {
    if (!text.empty()) {
        // The cast matters for bytes above 127: where char is signed they would reach toupper as
        // negative values, which is undefined.
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

}  // namespace

struct AppendWriter::State {
    State(const std::filesystem::path& path, std::string what, std::string unit, Report report,
          AppendFile::WriteFunction write, std::size_t capacity)
        : file(path, std::move(write)),
          what(std::move(what)),
          unit(std::move(unit)),
          report(std::move(report)),
          capacity(capacity) {}

    AppendFile file;  // used by the writing thread only, once it runs
    const std::string what;
    const std::string unit;
    const Report report;
    const std::size_t capacity;

    mutable std::mutex mutex;
    std::condition_variable wake;             // lines or the stop for the thread
    mutable std::condition_variable settled;  // the thread went idle
    std::deque<std::string> waiting;
    bool running = false;
    std::size_t inFlight = 0;  // lines the thread took and is writing
    bool stop = false;
    std::int64_t dropped = 0;  // since the writer was made
    // Taken and zeroed by the next batch, so each loss is reported once while dropped keeps the
    // total.
    std::int64_t droppedUnreported = 0;

    std::string Count(std::int64_t lines) const {
        // With the unit "line", 1 gives "1 line was dropped" and 3 gives "3 lines were dropped".
        return std::to_string(lines) + " " + unit +
               (lines == 1 ? " was dropped" : "s were dropped");
    }

    void Write(const std::string& line) {
        switch (file.Append(line)) {
            case AppendFile::Change::None:
                return;
            case AppendFile::Change::FailuresBegan:
                report(LogLevel::Error, "Cannot write " + what + " (" + file.Problem() + "); its " +
                                            unit + "s are dropped until it can be written again");
                return;
            case AppendFile::Change::WritingResumed:
                report(LogLevel::Warning,
                       Capitalised(what) + " is written again; " + Count(file.DroppedLines()));
                return;
        }
    }

    /// Writes what waits outside `lock` (held on entry and return).
    void WriteWaiting(std::unique_lock<std::mutex>& lock) {
        // Emptying the queue makes room for callers during the batch, so a full batch can be in
        // flight while as many lines again are waiting.
        std::deque<std::string> lines = std::exchange(waiting, {});
        const std::int64_t pushedOut = std::exchange(droppedUnreported, 0);
        // Set before the unlock: the queue is already empty, and without this flag Idle would be
        // true while the lines are still unwritten.
        running = true;
        inFlight = lines.size();
        lock.unlock();
        if (pushedOut > 0) {
            report(LogLevel::Warning,
                   Capitalised(what) + " fell behind a slow disk; " + Count(pushedOut));
        }
        for (const std::string& line : lines) {
            Write(line);
        }
        lock.lock();
        running = false;
        inFlight = 0;
        // Lines may have arrived during the batch, so waiters check Idle again after this wake-up.
        settled.notify_all();
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return !waiting.empty() || stop; });
            // The queue is tested rather than stop, so lines handed over before the stop are still
            // written before the thread ends.
            if (waiting.empty()) {
                break;
            }
            WriteWaiting(lock);
        }
    }

    bool Idle() const { return waiting.empty() && !running; }
};

AppendWriter::AppendWriter(const std::filesystem::path& file, std::string what, std::string unit,
                           Report report, AppendFile::WriteFunction write, std::size_t capacity)
    : state_(std::make_shared<State>(file, std::move(what), std::move(unit), std::move(report),
                                     std::move(write), capacity)) {}

AppendWriter::~AppendWriter() {
    std::unique_lock lock(state_->mutex);
    if (!thread_.joinable()) {
        return;
    }
    state_->stop = true;
    state_->wake.notify_all();
    // Read under the same lock that set stop: an idle thread has only to see the stop and leave,
    // so joining it does not involve the disk.
    const bool idle = state_->Idle();
    lock.unlock();
    if (idle) {
        thread_.join();
    } else {
        // Held up by the disk: the thread keeps its share of the state and ends after its
        // lines, or with the program.
        thread_.detach();
    }
}

bool AppendWriter::IsOpen() const {
    return state_->file.IsOpen();
}

const std::string& AppendWriter::OpenProblem() const {
    return state_->file.OpenProblem();
}

void AppendWriter::Append(std::string line) {
    // Read without the mutex, because the descriptor is settled in the constructor and does not
    // change while the writer lives.
    if (!state_->file.IsOpen()) {
        return;
    }
    std::unique_lock lock(state_->mutex);
    // With a capacity of 3 and a, b, c waiting, adding d leaves b, c, d and raises both counters
    // by one.
    if (state_->waiting.size() >= state_->capacity) {
        state_->waiting.pop_front();
        ++state_->dropped;
        ++state_->droppedUnreported;
    }
    state_->waiting.push_back(std::move(line));
    if constexpr (compat::kThreads) {
        // Checked under the mutex, so two first callers cannot both start a thread. The lambda
        // copies the shared pointer, which keeps the state alive after a detach.
        if (!thread_.joinable()) {
            thread_ = std::thread([state = state_] { state->Run(); });
        }
        state_->wake.notify_all();
    } else {
        state_->WriteWaiting(lock);
    }
}

bool AppendWriter::WaitUntilWritten(std::chrono::milliseconds limit) const {
    std::unique_lock lock(state_->mutex);
    return state_->settled.wait_for(lock, limit, [this] { return state_->Idle(); });
}

bool AppendWriter::WaitBeforeQuit(std::chrono::milliseconds limit) const {
    if (WaitUntilWritten(limit)) {
        return true;
    }
    std::size_t left = 0;
    {
        std::lock_guard lock(state_->mutex);
        // inFlight keeps the size of the whole batch until it ends: with 5 lines taken, 3 of them
        // written, and 2 more waiting, this gives 7. Hence the report says "may be lost".
        left = state_->waiting.size() + state_->inFlight;
    }
    state_->report(LogLevel::Error,
                   "Gave up after " + std::to_string(limit.count()) + " ms waiting for " +
                       state_->what + "; " + std::to_string(left) + " " + state_->unit +
                       (left == 1 ? " not yet written" : "s not yet written") + " may be lost");
    return false;
}

std::int64_t AppendWriter::DroppedLines() const {
    std::lock_guard lock(state_->mutex);
    return state_->dropped;
}

}  // namespace engine
