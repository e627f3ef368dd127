/*
 * Adds up the engine's step time each frame and shows whole seconds, so 61.9 reads 01:01; the
 * count runs even without a text.
 */
#include "gameplay/Timer.h"

#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneReference.h"

#include <fmt/format.h>

void Timer::OnStarted() {
    time = 0.0f;
}

void Timer::OnFrameStep() {
    time += GetEngine().StepSeconds();
    const int seconds = static_cast<int>(time);
    if (engine::Text* text = engine::Require(*this, timerText, "timerText")) {
        text->Content(fmt::format("{0:02}:{1:02}", seconds / 60, seconds % 60));
    }
}
