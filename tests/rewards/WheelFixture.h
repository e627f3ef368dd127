/*
 * Builds a small prize wheel screen in code, with colliders placed so that the pointer really
 * meets the segments and pegs as the wheel turns. The constructor assembles it all under a
 * switched-off panel, Open wakes it and fixes the speed of the turn, and SpinTo plays one spin to
 * a chosen step. The outcome is controlled through the queue of draws alone; the rest of the spin
 * runs through the wheel's own code.
 */
#pragma once

#include <cmath>
#include <deque>
#include <numbers>
#include <string>
#include <vector>

#include "platform/engine/media/Audio.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/ui/UiInput.h"
#include "rewards/DotForSound.h"
#include "rewards/DotLight.h"
#include "rewards/FortuneWheel.h"
#include "rewards/FortuneWheelConfig.h"
#include "rewards/RewardsFixture.h"
#include "rewards/TimerForSpin.h"
#include "rewards/WheelPart.h"

namespace rewardstest {

/// A wheel whose prize draws (resting steps, gift boxes) come from a list the test fills;
/// other draws, and prize draws once the list is used up, stay random.
class RiggedWheel : public FortuneWheel {
  public:
    // Used from the front, one value per draw. A value left unused is taken by the next spin or
    // gift.
    std::deque<std::int32_t> draws;

  protected:
    // The queued value is returned without regard to count, so a test may ask for step 10 on a
    // wheel of eight.
    std::int32_t DrawPrize(std::int32_t count) override {
        if (draws.empty()) {
            return FortuneWheel::DrawPrize(count);
        }
        const std::int32_t next = draws.front();
        draws.pop_front();
        return next;
    }
};

/// The prize wheel screen in miniature: the configuration with prizes 100, 0, 200, 0, 300, 0,
/// 400, 0 and a linear turn, a turning wheel of eight wedge-shaped trigger segments with a
/// peg between each two, a pointer standing over the top of the wheel (so a rest at
/// 45 x k degrees pays segment k modulo 8), a ring of bulbs, the captions, the spin control,
/// the finish panel with its controls, and the free-spin timer, all inactive until Open().
struct WheelScreen : RewardsWorld {
    static constexpr float kRadius = 5.0f;
    static constexpr float kPointerHeight = 4.0f;

    explicit WheelScreen(int bulbs = 24, bool withFacade = true) : RewardsWorld(withFacade) {
        // The flag is static and outlives a screen, so a grant left by one test would let the next
        // one spin.
        TimerForSpin::isSpinActivated = false;
        // Created first, because Text falls back to it as parent, and switched off, so that
        // nothing under it wakes before the references are filled in.
        panel = &Create("FortuneWheel", nullptr, false);
        config = &panel->AddBehaviour<FortuneWheelConfig>();
        // The zeros are the segments that pay no plain coins: 1 is a free spin, 3 the 10X prize, 5
        // a gift box and 7 the duck.
        config->prizes = {100, 0, 200, 0, 300, 0, 400, 0};
        config->tingSound = engine::AudioClip{"tick", 0.1};
        config->illuminatiDots = {{"dot_off", {32, 32}}, {"dot_on", {32, 32}}};
        // A straight line from 0 to 1 with slope 1 at both ends, so half the time is half the turn
        // and tests can work out angles on the way.
        config->animationCurve = engine::Curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
        wheel = &panel->AddBehaviour<RiggedWheel>();

        wheel->coinsText = Text("coinsText");
        wheel->selectedText = Text("selectedText");
        wheel->PriceText = Text("PriceText");
        spinButton = &Create("spinButton", panel).AddBehaviour<engine::Button>();
        wheel->spinButton = *spinButton;
        wheel->VideoIcon = Create("VideoIcon", panel);
        closeButton = &Create("btnClose", panel);
        wheel->ObjectsToTurnOffOnSpin = {*closeButton};

        timerObject = &Create("Timer", panel, false);
        timer = &timerObject->AddBehaviour<TimerForSpin>();
        timer->timerText = Text("timerText", timerObject);
        timer->SpinButton = *spinButton;
        timer->PriceText = wheel->PriceText;
        wheel->timer4Spin = *timer;

        BuildWheel();
        BuildLights(bulbs);
        BuildFinishPanel();
    }

    /// Wakes the screen and runs its first frame.
    void Open() {
        panel->SetSwitchedOn(true);
        engine.StepFrame(0.02);
        // Set after the first frame, so these values hold whatever waking the screen does to them.
        // Three turns are the 1080 degrees to which a step's angle is added.
        config->speedMultiplier = 3;
        config->duration = 8;
    }
    /// Presses the spin control and lets the spin, the prize and the panel play out.
    void SpinTo(std::int32_t step) {
        wheel->draws.push_back(step);
        // A failed ASSERT leaves only this helper, not the test that called it. It also requires
        // the helper to return void.
        ASSERT_TRUE(engine::Press(engine, "FortuneWheel/spinButton"));
        Run(SpinSeconds());
    }
    // With the 8 s turn this is 9.35 s: 0.5 s for the balance to count up, 0.75 s for what follows
    // and 0.1 s to spare.
    double SpinSeconds() const { return config->duration + 0.5 + 0.75 + 0.1; }
    float WheelAngle() const { return wheelObject->GetTransform().LocalEuler().z; }
    std::int32_t FreeSpins() { return Prefs().ReadInt("TotalFreeSpins"); }
    // Like Shown, this goes straight through the handle, so the reference has to be set.
    std::string TextOf(const engine::Handle<engine::Text>& text) const { return text->Content(); }
    // Asks the object alone, not its parents: a button can count as shown while the finish panel
    // around it is closed.
    bool Shown(const engine::Handle<engine::SceneObject>& object) const {
        return object->OwnActive();
    }

    engine::SceneObject& Create(std::string name, engine::SceneObject* parent = nullptr,
                                bool active = true) {
        engine::SceneObject& object = engine.CreateObject(std::move(name), parent);
        object.SetSwitchedOn(active);
        return object;
    }
    engine::Handle<engine::Text> Text(std::string name, engine::SceneObject* parent = nullptr) {
        return Create(std::move(name), parent != nullptr ? parent : panel)
            .AddBehaviour<engine::Text>();
    }

    engine::SceneObject* panel = nullptr;
    FortuneWheelConfig* config = nullptr;
    RiggedWheel* wheel = nullptr;
    engine::Button* spinButton = nullptr;
    engine::SceneObject* closeButton = nullptr;
    engine::SceneObject* timerObject = nullptr;
    TimerForSpin* timer = nullptr;
    engine::SceneObject* wheelObject = nullptr;
    // Holds the "Light" parents, not the "Bulb" children that carry the sprites.
    std::vector<engine::SceneObject*> bulbObjects;

  private:
    // Angles start at the top and run clockwise, hence sine for x and cosine for y: 0 degrees
    // gives (0, radius) and 90 gives (radius, 0).
    static engine::Vec2 OnRim(float degreesClockwise, float radius) {
        const float radians = degreesClockwise * std::numbers::pi_v<float> / 180.0f;
        return {radius * std::sin(radians), radius * std::cos(radians)};
    }

    void BuildWheel() {
        wheelObject = &Create("Wheel", panel);
        auto& body = wheelObject->AddBehaviour<engine::RigidBody>();
        body.World(engine::Dimension::TwoD);
        // Kinematic, so that the turn comes from code alone and not from forces or contacts.
        body.Type(engine::BodyType::Kinematic);
        wheel->wheelToRotate = *wheelObject;
        engine::SceneObject& segments = Create("Segments", wheelObject);
        wheel->wheelPartsParent = segments;
        for (int i = 0; i < 8; ++i) {
            engine::SceneObject& segment = Create("Segment" + std::to_string(i), &segments);
            auto& part = segment.AddBehaviour<WheelPart>();
            part.valueText = Create("Value", &segment).AddBehaviour<engine::TextLabel>();
            auto& wedge = segment.AddBehaviour<engine::PolygonCollider>();
            wedge.IsTrigger(true);
            // The wedges share the same points, 43 degrees wide about the top, and none is turned
            // here; spreading them is left to the wheel, which gets their parent. The straight
            // outer edge comes no nearer to the centre than 5 x cos 21.5 = 4.65, so the pointer at
            // height 4 stays inside it.
            wedge.Points({{0, 0}, OnRim(21.5f, kRadius), OnRim(-21.5f, kRadius)});
        }
        engine::SceneObject& pegs = Create("Pegs", wheelObject);
        for (int i = 0; i < 8; ++i) {
            engine::SceneObject& peg = Create("Peg" + std::to_string(i), &pegs);
            // Pegs stand at 22.5, 67.5 and so on, at the pointer's height, so they sweep across it
            // between segments. At rest on a multiple of 45 the nearest peg is 22.5 degrees away
            // and out of reach.
            const engine::Vec2 at = OnRim(45.0f * (static_cast<float>(i) + 0.5f), kPointerHeight);
            peg.GetTransform().LocalPosition({at.x, at.y, 0});
            peg.AddBehaviour<engine::SpriteRenderer>();
            peg.AddBehaviour<DotForSound>();
            auto& pin = peg.AddBehaviour<engine::CircleCollider>();
            pin.Radius(0.1f);
            pin.IsTrigger(true);
        }
        // A child of the panel and not of the wheel, so it stands still while segments and pegs
        // pass.
        engine::SceneObject& pointer = Create("Pointer", panel);
        pointer.GetTransform().LocalPosition({0, kPointerHeight, 0});
        auto& tip = pointer.AddBehaviour<engine::CircleCollider>();
        tip.World(engine::Dimension::TwoD);
        tip.Radius(0.1f);
    }

    void BuildLights(int bulbs) {
        engine::SceneObject& lights = Create("Lights", panel);
        wheel->lightsParent = lights;
        for (int i = 0; i < bulbs; ++i) {
            engine::SceneObject& light = Create("Light" + std::to_string(i), &lights);
            engine::SceneObject& bulb = Create("Bulb", &light);
            // The bulb sits 5.5 above its light's origin, just outside the wheel, so turning a
            // light carries its bulb round the rim.
            bulb.GetTransform().LocalPosition({0, kRadius + 0.5f, 0});
            light.AddBehaviour<DotLight>().spRend = bulb.AddBehaviour<engine::SpriteRenderer>();
            bulbObjects.push_back(&light);
        }
    }

    void BuildFinishPanel() {
        engine::SceneObject& finish = Create("FinishPanel", panel, false);
        wheel->FinishPanel = finish;
        // Switched off separately from the panel around it, so the two can appear one after the
        // other.
        engine::SceneObject& card = Create("Card", &finish, false);
        wheel->PanelPrizeHolder = Create("PanelPrizeHolder", &card).AddBehaviour<engine::Image>();
        wheel->PlatformRewardHolder =
            Create("PlatformRewardHolder", panel, false).AddBehaviour<engine::Image>();
        // One sprite per segment, in the order of the segment indexes.
        for (int i = 0; i < 8; ++i) {
            wheel->PrizesSprites.push_back({"prize" + std::to_string(i), {64, 64}});
        }
        wheel->PanelPrizeText = Text("PanelPrizeText", &card);
        wheel->PanelStatmentText = Text("PanelStatmentText", &card);
        wheel->RewardMultiplyBtn = Create("RewardMultiplyBtn", &finish, false);
        wheel->OpenGiftBtn = Create("OpenGiftBtn", &finish, false);
        wheel->CollectBtn = Create("CollectBtn", &finish, false);
        engine::SceneObject& tryAgain = Create("TryAgainBtn", &finish, false);
        tryAgain.AddBehaviour<engine::Button>();
        wheel->TryAgainBtn = tryAgain;
        wheel->ConfettiObj = Create("ConfettiObj", &card, false);
    }
};

}  // namespace rewardstest
