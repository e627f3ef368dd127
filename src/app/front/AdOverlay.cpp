/*
 * Paints the ads of two networks over the game and decides which input events belong to them. What
 * is drawn or pressed is asked afresh from the networks through Shown and OnScreen. A press is
 * remembered in pressedPointer_ and pressed_ and acted on when the same pointer is let go over the
 * same target. Closable keeps the time a full-screen ad was first noticed, so it has to be called
 * regularly, which Paint does. Positions and sizes are given in ad pixels and multiplied by
 * AdPixelScale.
 */
#include "app/front/AdOverlay.h"

#include "platform/engine/ui/UiPointers.h"
#include "platform/input/Bindings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace front {

using adnetwork::AdKind;
using adnetwork::AdPosition;
using engine::Color;
using engine::DrawLayer;
using engine::PixelRect;
using engine::TextAlignment;
using engine::Vec2;

namespace {

constexpr float kDpPerShortSide = 600.0f;
constexpr DrawLayer kLayer = DrawLayer::Overlay;

constexpr Color kCover{0.06f, 0.07f, 0.1f, 1};
constexpr Color kCard{0.16f, 0.2f, 0.3f, 1};
constexpr Color kGold{1.0f, 0.78f, 0.15f, 1};
constexpr Color kDim{0.75f, 0.78f, 0.85f, 1};
constexpr Color kInk{0.12f, 0.12f, 0.16f, 1};
// Named once, not at every frame an ad is painted.
const engine::PictureId kCar{"car"};
const engine::PictureId kBurst{"win_burst"};
const engine::PictureId kCoin{"coin"};

const char* KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "INTERSTITIAL";
        case AdKind::Rewarded:
            return "REWARDED VIDEO";
        case AdKind::RewardedInterstitial:
            return "REWARDED INTERSTITIAL";
        case AdKind::AppOpen:
            return "APP OPEN";
    }
    return "";
}

// Rounds up, so 0.2 seconds left still reads "1 s" and "0 s" appears once the time is used up;
// negative times count as zero.
std::string Seconds(double seconds) {
    return std::to_string(static_cast<int>(std::ceil(std::max(seconds, 0.0)))) + " s";
}

// A frame `width` pixels thick inside `rect`.
void Frame(engine::DrawList& list, const PixelRect& rect, float width, Color color) {
    list.Rect(kLayer, rect.min, {rect.size.x, width}, color);
    list.Rect(kLayer, {rect.min.x, rect.Max().y - width}, {rect.size.x, width}, color);
    list.Rect(kLayer, rect.min, {width, rect.size.y}, color);
    list.Rect(kLayer, {rect.Max().x - width, rect.min.y}, {width, rect.size.y}, color);
}

}  // namespace

float AdPixelScale(Vec2 screen) {
    return std::min(screen.x, screen.y) / kDpPerShortSide;
}

// In a 1280 x 720 window the scale is 720 / 600 = 1.2, so a 320 x 50 banner at Bottom measures 384
// x 60 and starts at x = (1280 - 384) / 2 = 448, y = 720 - 60 = 660. A position outside the enum
// falls back to the centre.
PixelRect BannerRect(const adnetwork::ShownBanner& banner, Vec2 screen) {
    const float dp = AdPixelScale(screen);
    const Vec2 size{static_cast<float>(banner.size.width) * dp,
                    static_cast<float>(banner.size.height) * dp};
    const float left = 0, centre = (screen.x - size.x) / 2, right = screen.x - size.x;
    const float top = 0, middle = (screen.y - size.y) / 2, bottom = screen.y - size.y;
    switch (banner.position) {
        case AdPosition::Top:
            return {{centre, top}, size};
        case AdPosition::Bottom:
            return {{centre, bottom}, size};
        case AdPosition::TopLeft:
            return {{left, top}, size};
        case AdPosition::TopRight:
            return {{right, top}, size};
        case AdPosition::BottomLeft:
            return {{left, bottom}, size};
        case AdPosition::BottomRight:
            return {{right, bottom}, size};
        case AdPosition::Center:
            return {{centre, middle}, size};
    }
    return {{centre, middle}, size};
}

AdOverlay::AdOverlay(engine::Engine& engine)
    : engine_(engine),
      primary_(engine.Module<adnetwork::AdNetwork>()),
      second_(engine.Module<second_network::SecondNetwork>()) {
    engine::InputEvents::Of(engine).AddReader(engine::ReaderOrder::Overlay, *this);
}

AdOverlay::~AdOverlay() {
    // Asks first whether an engine is still there, because engine_ is a reference and reaching
    // through it after the engine is gone would be invalid.
    if (engine::Engine::HasCurrent()) {
        engine::InputEvents::Of(engine_).RemoveReader(*this);
    }
}

bool AdOverlay::Read(const engine::InputEvent& event, bool /*taken*/) {
    using Kind = engine::InputEvent::Kind;
    switch (event.kind) {
        case Kind::PointerDown:
            if (Press(event.at)) {
                pressedPointer_ = event.pointer;
                return true;
            }
            return false;
        case Kind::PointerMove:
            // With no press held the optional is empty and equals no pointer, so plain movement is
            // reported as not taken.
            return pressedPointer_ == event.pointer;
        case Kind::PointerUp:
            if (pressedPointer_ == event.pointer) {
                pressedPointer_.reset();
                Release(event.at);
                // Taken even when the release clicks nothing, so that the game does not get the
                // end of a press it was not given.
                return true;
            }
            return false;
        case Kind::PointerCancel:
        case Kind::ReleaseAll:
            // ReleaseAll drops the press whichever pointer holds it, a cancel just its own
            // pointer's. Neither clicks, and both are reported as not taken, leaving other readers
            // free to react.
            if (event.kind == Kind::ReleaseAll || pressedPointer_ == event.pointer) {
                pressedPointer_.reset();
                pressed_ = Target::None;
            }
            return false;
        case Kind::KeyDown:
        case Kind::PadDown:
            // While a full-screen ad covers the game it takes every menu key; back closes it
            // once its close button shows.
            if (!Covers()) {
                return false;
            }
            if (input::Binds(event, input::Command::Back)) {
                Back();
            }
            return true;
        default:
            return false;
    }
}

Vec2 AdOverlay::Screen() const {
    return engine::UiScreen::Of(engine_).pixelSize;
}

std::optional<AdOverlay::FullScreen> AdOverlay::Shown() const {
    // The primary network goes first: with ads from both, the second one's is returned once the
    // primary's is gone.
    if (auto ad = primary_.OnScreen().fullScreen) {
        return FullScreen{Network::Primary, std::move(*ad)};
    }
    if (auto ad = second_.OnScreen()) {
        return FullScreen{Network::Second, std::move(*ad)};
    }
    return std::nullopt;
}

bool AdOverlay::Covers() const {
    return Shown().has_value();
}

// Updates seen_ and seenSince_ as well as answering. Going from 12 to 11.9 seconds left is the
// same ad, going from 0.5 to 15 is a new showing. First seen at real time 10, it becomes closable
// at 13. An empty `shown` clears seen_, so an ad returning after a gap waits afresh.
bool AdOverlay::Closable(const std::optional<FullScreen>& shown) {
    // Another ad, or the same unit shown again (its time left went up), starts the wait.
    const bool same = shown && seen_ && seen_->network == shown->network &&
                      seen_->ad.unitId == shown->ad.unitId &&
                      shown->ad.remainingSeconds <= seen_->ad.remainingSeconds;
    if (shown && !same) {
        seenSince_ = engine_.RealTime();
    }
    seen_ = shown;
    return shown && engine_.RealTime() - seenSince_ >= kCloseAfterSeconds;
}

PixelRect AdOverlay::CloseRect() const {
    const float dp = AdPixelScale(Screen());
    const float side = 36 * dp;
    return {{Screen().x - side - 12 * dp, 12 * dp}, {side, side}};
}

std::optional<PixelRect> AdOverlay::CloseButton() {
    if (!Closable(Shown())) {
        return std::nullopt;
    }
    return CloseRect();
}

void AdOverlay::Close(Network network) {
    if (network == Network::Primary) {
        primary_.CloseShownAd();
    } else {
        second_.CloseShownAd();
    }
}

bool AdOverlay::Press(Vec2 at) {
    pressed_ = Target::None;
    pressedBanner_.reset();
    const std::optional<FullScreen> shown = Shown();
    if (shown) {
        // A press elsewhere on the ad, or on the button's place before its time, becomes Cover:
        // kept from the game but without effect on release.
        pressed_ = Closable(shown) && CloseRect().Contains(at) ? Target::Close : Target::Cover;
        return true;
    }
    // The banner drawn last lies on top.
    const adnetwork::AdsOnScreen screen = primary_.OnScreen();
    for (auto banner = screen.banners.rbegin(); banner != screen.banners.rend(); ++banner) {
        if (banner->visible && BannerRect(*banner, Screen()).Contains(at)) {
            pressed_ = Target::Banner;
            // An unloaded banner still takes the press, but the empty pointer makes Release do
            // nothing. The weak pointer does not keep alive a view that is destroyed during the
            // press.
            pressedBanner_ = banner->loaded ? banner->view : std::weak_ptr<adnetwork::BannerView>();
            return true;
        }
    }
    return false;
}

void AdOverlay::Release(Vec2 at) {
    // Cleared before anything is closed or clicked, so one press leads to one action at most.
    const Target pressed = std::exchange(pressed_, Target::None);
    if (pressed == Target::Close) {
        // Asked again, since the ad may have ended while the button was held.
        const std::optional<FullScreen> shown = Shown();
        if (shown && CloseRect().Contains(at)) {
            Close(shown->network);
        }
    } else if (pressed == Target::Banner) {
        const auto view = pressedBanner_.lock();
        pressedBanner_.reset();
        if (view == nullptr || view->IsDestroyed() || !view->IsVisible()) {
            return;
        }
        // Rebuilt from the view's present size and position, so the release is tested against
        // where the banner is now, not where it was pressed.
        const adnetwork::ShownBanner now{view->UnitId(), view->Size(),     view->Position(),
                                         true,           view->IsLoaded(), view};
        if (BannerRect(now, Screen()).Contains(at)) {
            primary_.ClickBanner(*view);
        }
    }
}

void AdOverlay::Back() {
    const std::optional<FullScreen> shown = Shown();
    // True implies that an ad is present, which makes the access to shown->network valid.
    if (Closable(shown)) {
        Close(shown->network);
    }
}

void AdOverlay::Paint(engine::DrawList& list) {
    for (const adnetwork::ShownBanner& banner : primary_.OnScreen().banners) {
        if (banner.visible) {
            PaintBanner(list, banner);
        }
    }
    const std::optional<FullScreen> shown = Shown();
    // Called without an ad too, so that seen_ is cleared when one goes away.
    const bool closable = Closable(shown);
    if (shown) {
        PaintFullScreen(list, *shown, closable);
    }
}

void AdOverlay::PaintBanner(engine::DrawList& list, const adnetwork::ShownBanner& banner) const {
    const PixelRect rect = BannerRect(banner, Screen());
    const float dp = AdPixelScale(Screen());
    if (!banner.loaded) {
        Frame(list, rect, std::max(1.0f, dp), {0.6f, 0.6f, 0.65f, 0.8f});
        return;
    }
    list.Rect(kLayer, rect.min, rect.size, Color::White());
    Frame(list, rect, std::max(1.0f, dp), {0.55f, 0.6f, 0.7f, 1});
    // The "Ad" badge in the top-left corner.
    list.Rect(kLayer, rect.min, {22 * dp, 14 * dp}, kGold);
    list.Words(kLayer, "Ad", rect.min + Vec2{11, 7} * dp, {22 * dp, 14 * dp}, 10 * dp,
               TextAlignment::Center, kInk);
    const std::string size =
        std::to_string(banner.size.width) + " x " + std::to_string(banner.size.height);
    // Measured in ad pixels, so the layout does not depend on the window: a banner 50 or 90 high
    // is laid out in one line, one 250 high is stacked.
    const bool medium = banner.size.height > 100;
    if (!medium) {
        // The quarter turn lays the 22 x 40 picture on its side, from 30 to 70 across. On a 320
        // wide banner the words are centred at 180 and 220 wide, so their box begins at 70, where
        // the car ends.
        list.Picture(kLayer, kCar, rect.min + Vec2{50, 25} * dp, Vec2{22, 40} * dp, 1.5708f,
                     {0.95f, 0.45f, 0.1f, 1});
        list.Words(kLayer, "Test ad  " + size, rect.Center() + Vec2{20, 0} * dp,
                   {rect.size.x - 100 * dp, rect.size.y}, 16 * dp, TextAlignment::Center, kInk);
        return;
    }
    list.Picture(kLayer, kCar, rect.Center() - Vec2{0, 20} * dp, Vec2{60, 110} * dp, 1.5708f,
                 {0.95f, 0.45f, 0.1f, 1});
    list.Words(kLayer, "Test ad", rect.min + Vec2{rect.size.x / 2, 40 * dp}, {rect.size.x, 30 * dp},
               22 * dp, TextAlignment::Center, kInk);
    list.Words(kLayer, size, rect.min + Vec2{rect.size.x / 2, rect.size.y - 40 * dp},
               {rect.size.x, 24 * dp}, 16 * dp, TextAlignment::Center, {0.35f, 0.38f, 0.45f, 1});
}

void AdOverlay::PaintFullScreen(engine::DrawList& list, const FullScreen& shown,
                                bool closable) const {
    // `closable` is handed in by Paint, as Closable changes state and this method is const.
    const Vec2 screen = Screen();
    const float dp = AdPixelScale(screen);
    list.Rect(kLayer, {0, 0}, screen, kCover);

    // The advertised thing on a card in the middle.
    const Vec2 card{std::min(screen.x * 0.7f, 520 * dp), std::min(screen.y * 0.6f, 260 * dp)};
    const Vec2 centre = screen * 0.5f;
    list.Rect(kLayer, centre - card * 0.5f, card, kCard);
    list.Picture(kLayer, kBurst, centre - Vec2{0, 20 * dp}, Vec2{150, 150} * dp, 0,
                 {1, 0.8f, 0.3f, 0.35f});
    list.Picture(kLayer, kCar, centre - Vec2{0, 20 * dp}, Vec2{50, 90} * dp, 1.5708f,
                 {0.95f, 0.45f, 0.1f, 1});
    list.Words(kLayer, KindName(shown.ad.kind), centre - Vec2{0, card.y * 0.5f - 28 * dp},
               {card.x, 34 * dp}, 26 * dp, TextAlignment::Center, Color::White());
    list.Words(kLayer, "Test ad  " + shown.ad.unitId, centre + Vec2{0, card.y * 0.5f - 28 * dp},
               {card.x - 20 * dp, 20 * dp}, 13 * dp, TextAlignment::Center, kDim);

    // The countdown in the top-left corner.
    list.Words(kLayer, "Ad ends in " + Seconds(shown.ad.remainingSeconds),
               Vec2{12 * dp + 80 * dp, 30 * dp}, {160 * dp, 24 * dp}, 15 * dp, TextAlignment::Left,
               kDim);

    if (shown.ad.pays) {
        // The coin is centred 24 in from the strip's left edge and ends at 36. In a strip 340 wide
        // the words are centred at 170 + 14 = 184 in a box 280 wide, which starts at 44, clear of
        // the coin.
        const Vec2 strip{std::min(screen.x - 24 * dp, 340 * dp), 40 * dp};
        const Vec2 at{centre.x, screen.y - 40 * dp};
        list.Rect(kLayer, at - strip * 0.5f, strip, {0.2f, 0.16f, 0.05f, 1});
        Frame(list, {at - strip * 0.5f, strip}, std::max(1.0f, 2 * dp), kGold);
        list.Picture(kLayer, kCoin, at - Vec2{strip.x * 0.5f - 24 * dp, 0}, Vec2{24, 24} * dp, 0,
                     Color::White());
        list.Words(kLayer, "Watch to the end: reward in " + Seconds(shown.ad.remainingSeconds),
                   at + Vec2{14 * dp, 0}, {strip.x - 60 * dp, strip.y}, 15 * dp,
                   TextAlignment::Center, kGold);
    }

    const PixelRect close = CloseRect();
    if (!closable) {
        return;
    }
    const std::optional<Vec2> pointer = engine::UiPointers::Of(engine_).HoverPoint();
    const bool hovered = pointer && close.Contains(*pointer);
    list.Dots(kLayer, {close.Center()}, close.size.x,
              hovered ? Color{0.95f, 0.95f, 0.95f, 1} : Color{0.8f, 0.82f, 0.86f, 1});
    list.Words(kLayer, "X", close.Center(), close.size, 20 * dp, TextAlignment::Center, kInk);
}

}  // namespace front
