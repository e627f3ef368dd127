/*
 * Turns a car's sliding into points. Each fixed step adds to the running slide or, once drifting
 * stops, banks it at the current combo, while a crash drops it. The time since the last slide
 * decides whether the next one raises the combo, and the frame step copies the results to the HUD.
 */
#include "gameplay/DriftScore.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/Contact.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneReference.h"
#include "platform/vehicle/DriftDetector.h"

// At 45 degrees, 10 m/s and 2 s held this is 100 * 1.5 * 0.5 * 1.5 = 112.5. The clamps cap the
// rate at 100 * 2 * 2 * 2 = 800.
float DriftScore::PointsPerSecond(float slipDegrees, float speed, float heldSeconds) {
    const float angle = std::clamp(slipDegrees, 0.0f, 60.0f) / 30.0f;
    const float pace = std::clamp(speed, 0.0f, 40.0f) / 20.0f;
    const float length = 1.0f + std::clamp(heldSeconds, 0.0f, 4.0f) / 4.0f;
    return 100.0f * angle * pace * length;
}

long DriftScore::Total() const {
    return std::lround(banked_ + static_cast<double>(slide_) * combo_);
}

void DriftScore::OnFixedStep() {
    const auto* detector = detector_.On(Object());
    const auto* body = body_.On(Object());
    if (detector == nullptr || body == nullptr) {
        return;
    }
    const float step = static_cast<float>(engine::Engine::kFixedStep);
    if (!detector->Drifting()) {
        // Does nothing after the first step of a pause, so sinceSlide_ counts from the end of the
        // slide.
        EndSlide();
        sinceSlide_ += step;
        if (sinceSlide_ > chainSeconds) {
            combo_ = 1;
        }
        return;
    }
    if (!sliding_) {
        // A slide soon after the last one chains onto it.
        if (sinceSlide_ <= chainSeconds) {
            // The very first slide stays at combo 1, because sinceSlide_ starts at 1e9.
            combo_ = std::min(combo_ + 1, kLargestCombo);
        }
        sliding_ = true;
        held_ = 0.0f;
        bannerShown_ = false;
    }
    slide_ += PointsPerSecond(detector->SlipDegrees(), body->Velocity().Length(), held_) * step;
    held_ += step;
    if (held_ >= longDriftSeconds && !bannerShown_) {
        bannerShown_ = true;
        engine::SetRequiredActive(*this, longDriftBanner, "longDriftBanner", true);
    }
}

void DriftScore::EndSlide() {
    if (sliding_) {
        // Banked at the combo the slide ran at, so a later reset of the combo does not touch these
        // points.
        banked_ += static_cast<double>(slide_) * combo_;
        slide_ = 0.0f;
        sliding_ = false;
        sinceSlide_ = 0.0f;
    }
}

void DriftScore::OnCollisionBegin(const engine::Contact& contact) {
    if (std::find(crashTags.begin(), crashTags.end(), contact.otherTag) == crashTags.end()) {
        return;
    }
    // Cleared without banking. If the car is still drifting, the next fixed step opens a new
    // slide, and the huge pause set here keeps it from chaining.
    slide_ = 0.0f;
    sliding_ = false;
    combo_ = 1;
    sinceSlide_ = 1e9f;
}

// The texts change only when their numbers do.
void DriftScore::OnFrameStep() {
    const long total = Total();
    if (engine::Text* points = pointsText.Get(); points != nullptr && total != shownTotal_) {
        points->Content(std::to_string(total));
        shownTotal_ = total;
    }
    if (engine::Text* combo = comboText.Get(); combo != nullptr && combo_ != shownCombo_) {
        combo->Content("x" + std::to_string(combo_));
        shownCombo_ = combo_;
    }
}
