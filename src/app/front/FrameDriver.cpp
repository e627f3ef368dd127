/*
 * Runs a frame between a front end and the engine: events come first so that the step can act on
 * them, and sound and picture follow from what the step left behind.
 */
#include "app/front/FrameDriver.h"

#include <chrono>

namespace front {

FrameDriver::FrameDriver(engine::Engine& engine)
    : engine_(engine), ads_(engine), sound_(engine, mixer_) {
    auto& drawing = engine::SceneDrawing::Of(engine_);
    drawing.enabled = true;
    drawing.AddOverlayPainter([this](engine::DrawList& l) { ads_.Paint(l); });
}

FrameDriver::~FrameDriver() {
    if (engine::Engine::HasCurrent()) {
        engine::SceneDrawing::Of(engine_).enabled = false;
    }
}

bool FrameDriver::Frame(double seconds, FrontEnd& front) {
    if (!front.TakeEvents()) {
        return false;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    engine_.StepFrame(seconds);
    if (const float rumble = sound_.Feed(); rumble > 0.0f) {
        front.Rumble(rumble);
    }
    // Read after the sound is fed, so logicSeconds_ covers the step, the sound and the rumble
    // call, and drawSeconds_ the painting.
    const auto stepped = Clock::now();
    front.Paint(engine::SceneDrawing::Of(engine_).List());
    const auto painted = Clock::now();
    logicSeconds_ = std::chrono::duration<double>(stepped - start).count();
    drawSeconds_ = std::chrono::duration<double>(painted - stepped).count();
    return true;
}

}  // namespace front
