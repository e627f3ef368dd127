#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Held.h"
#include "platform/engine/ui/UiWidgets.h"
#include "platform/vehicle/DriftDetector.h"

/// Drift points of a player's car, beside the drift meter (which it leaves alone). While the
/// car slides it earns points from the slide's angle, its speed and how long the slide has
/// lasted; a slide that ends is banked at the combo multiplier, which grows by one when the
/// next slide starts within `chainSeconds` and falls back to 1 after a longer pause or on a
/// crash (a crash also loses the slide in progress). A slide held `longDriftSeconds` shows
/// the long-drift banner once. Needs a DriftDetector and a RigidBody on its object.
class DriftScore : public engine::Behaviour {
  public:
    /// Points a second of sliding at `slipDegrees` and `speed` (metres a second), the slide
    /// having lasted `heldSeconds`: 100 at 30 degrees and 20 m/s, in proportion to both up to
    /// 60 degrees and 40 m/s, and growing to twice as much over the first 4 s of the slide.
    static float PointsPerSecond(float slipDegrees, float speed, float heldSeconds);

    static constexpr int kLargestCombo = 10;
    float chainSeconds = 2.0f;
    float longDriftSeconds = 3.0f;
    /// Tags of what counts as a crash.
    std::vector<std::string> crashTags{"Barrier", "Police"};

    /// The HUD: the points so far, the combo, the banner of a long drift.
    engine::Handle<engine::Text> pointsText;
    engine::Handle<engine::Text> comboText;
    engine::Handle<engine::SceneObject> longDriftBanner;

    /// Banked points plus the slide in progress at the current combo.
    long Total() const;
    int Combo() const { return combo_; }
    /// Points of the slide in progress, before the combo.
    float SlidePoints() const { return slide_; }

  protected:
    void OnFixedStep() override;
    void OnFrameStep() override;
    void OnCollisionBegin(const engine::Contact& contact) override;

  private:
    engine::HeldBehaviour<vehicle::DriftDetector> detector_;
    engine::HeldBehaviour<engine::RigidBody> body_;
    void EndSlide();

    double banked_ = 0.0;
    float slide_ = 0.0f;
    float held_ = 0.0f;
    float sinceSlide_ = 1e9f;
    int combo_ = 1;
    bool sliding_ = false;
    bool bannerShown_ = false;
    long shownTotal_ = -1;
    int shownCombo_ = 0;
};
