#include "scenes/RewardPanels.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "platform/engine/core/Handle.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/SceneReference.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiWidgets.h"
#include "rewards/DailyRewardHandler.h"
#include "rewards/DotForSound.h"
#include "rewards/DotLight.h"
#include "rewards/FortuneWheel.h"
#include "rewards/FortuneWheelConfig.h"
#include "rewards/SetSortOrder.h"
#include "rewards/TimerForSpin.h"
#include "rewards/WheelPart.h"
#include "scenes/MenuWidgets.h"

namespace scenes {

namespace {

using engine::Handle;
using engine::SceneObject;
using engine::Vec2;

// ---- the wheel's prizes and geometry (world units of the 2D world, the wheel at its origin)

/// Coins of the wheel's segments; the odd ones hold the special prizes.
constexpr std::array<std::int32_t, FortuneWheelConfig::kSegments> kWheelPrizes{500,  0, 1000, 0,
                                                                               1500, 0, 2500, 0};
constexpr int kWheelLights = 24;
constexpr float kWheelRadius = 3.0f;
/// Where the pointer's tip stands over the top of the wheel, and the pegs' circle.
constexpr float kPointerHeight = 2.8f;
constexpr float kPegRadius = 0.08f;
constexpr float kValueHeight = 2.0f;
constexpr float kBulbRadius = 3.4f;
/// Each wedge leaves a degree on either side, so the pointer is in one segment at a time
/// except while it crosses a boundary.
constexpr float kWedgeHalfDegrees = 45.0f / 2 - 1;
constexpr float kWheelPixelsPerUnit = 100.0f;
const engine::AudioClip kTick{"wheel_tick", 0.08};
// Drawing order: the disc, the bulbs, the pegs, then the pointer on top.
constexpr int kDiscOrder = 5;
constexpr int kBulbOrder = 7;
constexpr int kPegOrder = 9;
constexpr int kPointerOrder = 10;

constexpr const char* kPrizePictures[FortuneWheelConfig::kSegments] = {
    "prize_coins_small", "prize_free_spin", "prize_coins",     "prize_ten_x",
    "prize_coins_large", "prize_gift_box",  "prize_coins_top", "prize_duck"};

/// The wheel as the canvas shows it: the disc picture turning with the disc, the pointer
/// over its top, the prizes printed around it (canvas units).
constexpr Vec2 kWheelCentre{0, 0};
constexpr float kWheelPictureSize = 640.0f;
constexpr float kValueRingRadius = 200.0f;
/// What the segments without a printed value show instead.
constexpr std::array<std::pair<std::int32_t, const char*>, 4> kSpecialCaptions{{
    {FortuneWheel::kFreeSpinSegment, "FREE SPIN"},
    {FortuneWheel::kTenXSegment, "10X"},
    {FortuneWheel::kGiftBoxSegment, "GIFT"},
    {FortuneWheel::kDuckSegment, "DUCK"},
}};

Vec2 OnCircle(float degrees, float radius);

/// Scene glue: shows the prizes printed on the wheel's segments as words of the canvas, each
/// upright at its segment's place on the turning disc picture.
class WheelValues : public engine::Behaviour {
  public:
    Handle<SceneObject> disc;
    /// Per segment: the prize it prints and the words that show it.
    std::vector<Handle<engine::TextLabel>> values;
    std::vector<Handle<engine::Text>> words;

  protected:
    void OnLateFrameStep() override {
        const SceneObject* wheel = engine::Require(*this, disc, "disc");
        if (wheel == nullptr) {
            return;
        }
        // The disc turns anticlockwise by its angle; segment i lies 45 x i clockwise of it.
        const float turn = -wheel->GetTransform().LocalEuler().z;
        for (std::size_t i = 0; i < words.size() && i < values.size(); ++i) {
            engine::Text* text = words[i].Get();
            const engine::TextLabel* value = values[i].Get();
            if (text == nullptr || value == nullptr) {
                continue;
            }
            const float degrees = turn + 45.0f * static_cast<float>(i);
            const Vec2 at = OnCircle(degrees, kValueRingRadius);
            text->Object().GetBehaviour<engine::UiRect>()->offset =
                kWheelCentre + Vec2{at.x, -at.y};
            std::string content = value->content;
            for (const auto& [segment, caption] : kSpecialCaptions) {
                if (content.empty() && static_cast<std::size_t>(segment) == i) {
                    content = caption;
                }
            }
            text->Content(std::move(content));
        }
    }
};

/// A point on a circle about the wheel's centre, `degrees` clockwise from straight up (the
/// way segment i lies when turned by -45 x i).
Vec2 OnCircle(float degrees, float radius) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {radius * std::sin(radians), radius * std::cos(radians)};
}

void Place(SceneObject& object, Vec2 at) {
    object.GetTransform().LocalPosition({at.x, at.y, 0});
}

engine::SpriteRenderer& WorldPicture(SceneObject& object, std::string sprite, Vec2 pixels,
                                     int order) {
    auto& renderer = object.AddBehaviour<engine::SpriteRenderer>();
    renderer.sprite = {std::move(sprite), pixels};
    renderer.pixelsPerUnit = kWheelPixelsPerUnit;
    object.AddBehaviour<SetSortOrder>().layerID = order;
    return renderer;
}

/// The panel's own rect and backdrop, unless the main menu gave it some.
void Backdrop(SceneObject& panel) {
    if (panel.GetBehaviour<engine::UiRect>() == nullptr) {
        panel.AddBehaviour<engine::UiRect>().FillParent();
    }
    if (panel.GetBehaviour<engine::Image>() == nullptr) {
        panel.AddBehaviour<engine::Image>().color = {0.04f, 0.05f, 0.12f, 0.96f};
    }
}

engine::Image& Picture(SceneObject& parent, std::string name, std::string sprite, Vec2 position,
                       Vec2 size, bool active = true) {
    auto& image =
        Widget(parent, std::move(name), position, size, active).AddBehaviour<engine::Image>();
    image.sprite = {std::move(sprite), size};
    return image;
}

// ---- the daily reward calendar

void DayCard(SceneObject& days, DailyRewardHandler& handler, int day) {
    const float column = static_cast<float>(day % 4);
    const float row = static_cast<float>(day / 4);
    const Vec2 at{-450.0f + 300.0f * column + (row > 0 ? 150.0f : 0.0f), -140.0f + 300.0f * row};
    SceneObject& card = Widget(days, "Day" + std::to_string(day + 1), at, {260, 270});
    card.AddBehaviour<engine::Image>().color = {0.15f, 0.2f, 0.4f, 1.0f};
    handler.Claimed.emplace_back(
        Label(card, "Caption", "DAY " + std::to_string(day + 1), {0, -100}, {240, 50}, 34));
    Picture(card, "Coin", "icon_coin", {-80, -20}, {44, 44});
    Label(card, "Amount", std::to_string(DailyRewardHandler::Collect(day)), {25, -20}, {180, 60},
          44);
    SceneObject& claim =
        ButtonWidget(card, "btnClaim", "CLAIM", {0, 80},
                     Call(handler, &DailyRewardHandler::ClaimReward, day), {220, 80}, false)
            .Object();
    handler.ClaimBtns.emplace_back(claim);
    // The cover lies over the claim button until the day can be claimed.
    auto& cover = Picture(card, "Cover", "day_locked", {0, 80}, {220, 80});
    cover.color = {0.3f, 0.3f, 0.35f, 1.0f};
    handler.aCTIVATEDrEWARDiMG.emplace_back(cover.Object());
}

void PrizePopup(SceneObject& panel, DailyRewardHandler& handler) {
    SceneObject& popup = Widget(panel, "nextPanel", {0, 0}, {800, 520}, false);
    popup.AddBehaviour<engine::Image>().color = {0.1f, 0.1f, 0.2f, 0.97f};
    Label(popup, "Title", "YOU HAVE WON", {0, -170}, {700, 70}, 52);
    handler.wonCashText = Label(popup, "wonCashText", "", {0, -60}, {700, 110}, 90);
    ButtonWidget(popup, "btnCollect", "COLLECT", {-180, 150},
                 Call(handler, &DailyRewardHandler::CollectBtnPressed));
    ButtonWidget(popup, "btnMultiply", "5X REWARD", {180, 150},
                 Call(handler, &DailyRewardHandler::MultiplyRewardBtnPressed));
    handler.nextPanel = popup;
}

// ---- the prize wheel

void Wheel(engine::Engine& engine, SceneObject& panel, FortuneWheel& wheel) {
    SceneObject& disc = Create(engine, "Wheel", &panel);
    auto& body = disc.AddBehaviour<engine::RigidBody>();
    body.World(engine::Dimension::TwoD);
    body.Type(engine::BodyType::Kinematic);
    WorldPicture(disc, "wheel_disc", {600, 600}, kDiscOrder);
    auto& discRect = disc.AddBehaviour<engine::UiRect>();
    discRect.offset = kWheelCentre;
    discRect.size = {kWheelPictureSize, kWheelPictureSize};
    disc.AddBehaviour<engine::Image>().sprite = {"prize_wheel", discRect.size};
    wheel.wheelToRotate = disc;

    SceneObject& segments = Create(engine, "Segments", &disc);
    for (std::size_t i = 0; i < FortuneWheelConfig::kSegments; ++i) {
        SceneObject& segment = Create(engine, "Segment" + std::to_string(i), &segments);
        auto& part = segment.AddBehaviour<WheelPart>();
        auto& wedge = segment.AddBehaviour<engine::PolygonCollider>();
        wedge.IsTrigger(true);
        wedge.Points({{0, 0},
                      OnCircle(kWedgeHalfDegrees, kWheelRadius),
                      OnCircle(-kWedgeHalfDegrees, kWheelRadius)});
        part.pointCollider = wedge;
        SceneObject& value = Create(engine, "Value", &segment);
        Place(value, {0, kValueHeight});
        auto& label = value.AddBehaviour<engine::TextLabel>();
        label.size = 0.35f;
        label.drawOrder = kPegOrder;
        part.valueText = label;
    }
    wheel.wheelPartsParent = segments;

    SceneObject& ring =
        Widget(panel, "WheelValues", kWheelCentre, {kWheelPictureSize, kWheelPictureSize});
    auto& printed = ring.AddBehaviour<WheelValues>();
    printed.disc = disc;
    for (std::size_t i = 0; i < FortuneWheelConfig::kSegments; ++i) {
        printed.values.emplace_back(
            *segments.Child(i).FindChild("Value")->GetBehaviour<engine::TextLabel>());
        engine::Text& words = Label(ring, "Value" + std::to_string(i), "", {}, {200, 60}, 40);
        words.color = engine::Color::White();
        printed.words.emplace_back(words);
    }

    // A peg on every boundary between two segments strikes the pointer as it passes.
    SceneObject& pegs = Create(engine, "Pegs", &disc);
    for (std::size_t i = 0; i < FortuneWheelConfig::kSegments; ++i) {
        SceneObject& peg = Create(engine, "Peg" + std::to_string(i), &pegs);
        Place(peg, OnCircle(45.0f * (static_cast<float>(i) + 0.5f), kPointerHeight));
        WorldPicture(peg, "wheel_peg", {16, 16}, kPegOrder);
        peg.AddBehaviour<DotForSound>();
        auto& pin = peg.AddBehaviour<engine::CircleCollider>();
        pin.Radius(kPegRadius);
        pin.IsTrigger(true);
    }

    SceneObject& pointer = Create(engine, "Pointer", &panel);
    Place(pointer, {0, kPointerHeight});
    WorldPicture(pointer, "wheel_pointer", {40, 60}, kPointerOrder);
    Picture(panel, "PointerPicture", "wheel_pointer",
            kWheelCentre - Vec2{0, kWheelPictureSize / 2 - 10}, {60, 80});
    auto& tip = pointer.AddBehaviour<engine::CircleCollider>();
    tip.World(engine::Dimension::TwoD);
    tip.Radius(kPegRadius);

    SceneObject& lights = Create(engine, "Lights", &panel);
    for (int i = 0; i < kWheelLights; ++i) {
        SceneObject& light = Create(engine, "Light" + std::to_string(i), &lights);
        SceneObject& bulb = Create(engine, "Bulb", &light);
        Place(bulb, {0, kBulbRadius});
        light.AddBehaviour<DotLight>().spRend =
            WorldPicture(bulb, "wheel_light_off", {24, 24}, kBulbOrder);
    }
    wheel.lightsParent = lights;
}

void SpinControls(SceneObject& panel, FortuneWheel& wheel) {
    Picture(panel, "CoinIcon", "icon_coin", {560, -440}, {56, 56});
    wheel.coinsText = Label(panel, "coinsText", "", {700, -440}, {200, 70}, 48);
    wheel.selectedText = Label(panel, "selectedText", "", {0, -385}, {600, 60}, 44);
    // The wheel binds its spin request to the button itself while it is active.
    engine::Button& spinButton = ButtonWidget(panel, "btnSpin", "SPIN", {620, 280}, {}, {360, 110});
    SceneObject& spin = spinButton.Object();
    wheel.spinButton = spinButton;
    wheel.PriceText = Label(spin, "PriceText", "", {0, 70}, {420, 50}, 32);
    wheel.VideoIcon = Picture(spin, "VideoIcon", "icon_video", {-130, 0}, {48, 48}).Object();
    wheel.PlatformRewardHolder =
        Picture(panel, "PlatformRewardHolder", "", {0, 0}, {120, 120}, false);

    SceneObject& timerObject = Widget(panel, "TimerForSpin", {-620, 280}, {520, 60}, false);
    auto& timer = timerObject.AddBehaviour<TimerForSpin>();
    auto& timerText = timerObject.AddBehaviour<engine::Text>();
    timerText.size = 34;
    timer.timerText = timerText;
    timer.SpinButton = wheel.spinButton;
    timer.PriceText = wheel.PriceText;
    wheel.timer4Spin = timer;
}

void FinishPanel(SceneObject& panel, FortuneWheel& wheel) {
    SceneObject& finish = Widget(panel, "FinishPanel", {0, 0}, {900, 700}, false);
    finish.AddBehaviour<engine::Image>().color = {0.08f, 0.08f, 0.18f, 0.97f};
    wheel.FinishPanel = finish;
    SceneObject& card = Widget(finish, "PrizeCard", {0, -90}, {800, 420}, false);
    wheel.PanelStatmentText = Label(card, "PanelStatmentText", "", {0, -160}, {760, 60}, 40);
    wheel.PanelPrizeHolder = Picture(card, "PanelPrizeHolder", "", {0, -20}, {200, 200});
    wheel.PanelPrizeText = Label(card, "PanelPrizeText", "", {0, 150}, {760, 90}, 72);
    wheel.ConfettiObj = Picture(finish, "ConfettiObj", "confetti", {0, -90}, {900, 500}).Object();
    for (std::size_t i = 0; i < FortuneWheelConfig::kSegments; ++i) {
        wheel.PrizesSprites.push_back({kPrizePictures[i], {200, 200}});
    }
    constexpr engine::Vec2 kButtonSize{320, 90};
    wheel.RewardMultiplyBtn =
        ButtonWidget(finish, "btnMultiply", "5X", {200, 250},
                     Call(wheel, &FortuneWheel::WatchVideoToMultiplyReward), kButtonSize, false)
            .Object();
    wheel.OpenGiftBtn =
        ButtonWidget(finish, "btnOpenGift", "OPEN GIFT", {-200, 250},
                     Call(wheel, &FortuneWheel::WatchVideoToOpenReward), kButtonSize, false)
            .Object();
    wheel.CollectBtn = ButtonWidget(finish, "btnCollect", "COLLECT", {-200, 250},
                                    Call(wheel, &FortuneWheel::ClosePanel), kButtonSize, false)
                           .Object();
    // The wheel binds its spin request to Try again itself.
    wheel.TryAgainBtn =
        ButtonWidget(finish, "btnTryAgain", "TRY AGAIN", {-200, 250}, {}, kButtonSize, false)
            .Object();
}

}  // namespace

void BuildDailyRewardPanel(engine::Engine& /*engine*/, SceneObject& panel,
                           std::function<void()> onClose) {
    Backdrop(panel);
    auto& handler = panel.AddBehaviour<DailyRewardHandler>();
    handler.dailyRewardPanel = panel;
    handler.timeRemaining = DailyRewardHandler::kDaySeconds;
    // The title keeps clear of the middle of the top edge, where a banner shows.
    Label(panel, "Title", "DAILY REWARD", {-540, -440}, {680, 90}, 64);
    SceneObject& days = Widget(panel, "Days", {0, 0}, {1400, 640});
    for (int day = 0; day < DailyRewardHandler::kDays; ++day) {
        DayCard(days, handler, day);
    }
    handler.timeText = Label(panel, "timeText", "", {0, 390}, {500, 70}, 48);
    PrizePopup(panel, handler);
    ButtonWidget(panel, "btnClose", "X", {860, -440},
                 onClose ? std::move(onClose) : Call(handler, &DailyRewardHandler::back),
                 {100, 100});
}

void BuildFortuneWheelPanel(engine::Engine& engine, SceneObject& panel,
                            std::function<void()> onClose) {
    Backdrop(panel);
    // The configuration comes first, so the wheel and its segments find it when they wake.
    auto& config = panel.AddBehaviour<FortuneWheelConfig>();
    config.prizes.assign(kWheelPrizes.begin(), kWheelPrizes.end());
    config.tingSound = kTick;
    config.illuminatiDots = {{"wheel_light_off", {24, 24}}, {"wheel_light_on", {24, 24}}};
    // Fast at first, slowing to a stop: 2t - t squared.
    config.animationCurve = engine::Curve({{0, 0, 2, 2}, {1, 1, 0, 0}});
    auto& wheel = panel.AddBehaviour<FortuneWheel>();

    // Titles and buttons keep clear of the middle of the top and bottom edges, where banners show.
    Label(panel, "Title", "LUCKY WHEEL", {-560, -440}, {640, 80}, 60);
    Wheel(engine, panel, wheel);
    SpinControls(panel, wheel);
    FinishPanel(panel, wheel);
    SceneObject& close =
        ButtonWidget(panel, "btnClose", "X", {860, -440}, std::move(onClose), {100, 100}).Object();
    wheel.ObjectsToTurnOffOnSpin = {close};
}

}  // namespace scenes
