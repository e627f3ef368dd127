#pragma once

#include "platform/engine/scene/Engine.h"

namespace engine {

/// How long each frame's step is, for every runner and front end, from the real time the
/// frame starts: the first frame, and the first after the game was hidden or lost the focus
/// (InputEvents::Focus), steps one frame; any other steps the time since the frame before,
/// at most kMaxStep. After a stall the game slows through it instead of leaping: fixed steps
/// and physics run at most kMaxStep / Engine::kFixedStep steps in one frame, and the player's
/// car moves at most kMaxStep of driving before they see it again.
class FrameSteps : public EngineModule {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr double kMaxStep = 0.1;

    explicit FrameSteps(Engine&) {}
    static FrameSteps& Of(Engine& engine) { return engine.Module<FrameSteps>(); }

    /// The step of the frame starting at `seconds` (any clock that only goes forward).
    double Next(double seconds);
    /// The next frame steps one frame, as the first does: the frames stopped meanwhile.
    void Restart() { started_ = false; }

  private:
    bool started_ = false;
    double last_ = 0;
};

}  // namespace engine
