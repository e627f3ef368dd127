/*
 * Plays a scale or fill animation by adding up the seconds of the frames it has played. Each frame
 * step adds its length, turns the total into a place within the current pass and writes the eased
 * value. Pausing leaves the total alone, so playing again resumes from it.
 */
#include "platform/engine/tween/TweenAnimation.h"

#include <cmath>
#include "platform/engine/scene/SceneReference.h"

#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiWidgets.h"

namespace engine {

void TweenAnimation::Play() {
    if (playing_) {
        return;
    }
    if (HasEnded()) {
        played_ = 0.0;
    }
    playing_ = true;
    // Started during a frame, it has not played any of that frame's step yet.
    const Engine& engine = GetEngine();
    // Started in frame 12, the animation shows its value unchanged in a step of frame 12 and first
    // adds time in frame 13.
    playFrame_ = engine.InFrame() ? engine.FrameCount() : -1;
}

void TweenAnimation::Pause() {
    playing_ = false;
}

void TweenAnimation::OnActivated() {
    if (playOnActivation) {
        played_ = 0.0;
        // Play returns at once while this flag is set, so one left over from before deactivation
        // has to be cleared first.
        playing_ = false;
        Play();
    }
}

void TweenAnimation::OnFrameStep() {
    if (!playing_) {
        return;
    }
    const Engine& engine = GetEngine();
    if (engine.FrameCount() != playFrame_) {
        played_ += timeMode == TimeMode::Game ? engine.StepSeconds() : engine.RealStepLength();
    }
    if (HasEnded()) {
        playing_ = false;
        // Progress would give 0 when the played time equals the length exactly, so the end value
        // is asked for directly.
        Show(1.0f);
        return;
    }
    Show(Progress());
}

float TweenAnimation::Progress() const {
    if (seconds <= 0.0) {
        return 1.0f;
    }
    // With 2 seconds a pass and 3.5 played, passes is 1.75: pass 1, 0.75 of the way through. Yoyo
    // runs odd passes backwards and gives 0.25.
    const double passes = played_ / seconds;
    const double pass = std::floor(passes);
    const auto within = static_cast<float>(passes - pass);
    const bool backwards = loop == LoopMode::Yoyo && std::fmod(pass, 2.0) != 0.0;
    return backwards ? 1.0f - within : within;
}

void TweenAnimation::Show(float progress) {
    const float eased = Evaluate(ease, progress);
    if (property == Property::Scale) {
        GetTransform().LocalScale(Lerp(fromScale, toScale, eased));
    } else if (Image* image = Require(*this, Object().GetBehaviour<Image>(), "Image")) {
        image->FillAmount(Lerp(fromFill, toFill, eased));
    }
}

}  // namespace engine
