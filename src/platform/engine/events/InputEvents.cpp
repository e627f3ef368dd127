/*
 * Queues player events for the input phase, where each passes through the readers in order; Focus
 * pauses at once, but its ReleaseAll waits in the queue.
 */
#include "platform/engine/events/InputEvents.h"

#include "platform/engine/events/FrameSteps.h"

#include <algorithm>
#include <utility>

namespace engine {

InputEvents::InputEvents(Engine& engine) : engine_(engine) {
    engine.AddPhaseHook(FramePhase::Input, [this] { Deliver(); });
}

void InputEvents::Focus(bool focused) {
    if (!focused) {
        Push({.kind = InputEvent::Kind::ReleaseAll});
    }
    FrameSteps::Of(engine_).Restart();
    engine_.PauseApplication(!focused);
}

void InputEvents::Deliver() {
    // Events pushed while the readers read wait for the next delivery.
    if (delivering_) {
        return;
    }
    delivering_ = true;
    // Pushes made by a reader land in queue_, so they cannot reallocate the vector being walked.
    reading_.swap(queue_);
    // Walks a copy, so a reader removed meanwhile is still called and must outlive this delivery.
    const std::vector<Entry> readers = readers_;
    for (const InputEvent& event : reading_) {
        bool taken = false;
        for (const Entry& entry : readers) {
            // Read stands first so that a taken event still reaches later readers.
            taken = entry.reader->Read(event, taken) || taken;
        }
    }
    reading_.clear();
    for (const Entry& entry : readers) {
        entry.reader->AfterEvents();
    }
    delivering_ = false;
}

void InputEvents::AddReader(ReaderOrder order, InputReader& reader) {
    // Readers of equal order keep the order they were added in.
    const auto at = std::upper_bound(readers_.begin(), readers_.end(), order,
                                     [](ReaderOrder o, const Entry& e) { return o < e.order; });
    readers_.insert(at, {order, &reader});
}

void InputEvents::RemoveReader(InputReader& reader) {
    std::erase_if(readers_, [&reader](const Entry& e) { return e.reader == &reader; });
}

bool InputEvents::GameCovered() const {
    return std::any_of(readers_.begin(), readers_.end(),
                       [](const Entry& e) { return e.reader->CoversGame(); });
}

}  // namespace engine
