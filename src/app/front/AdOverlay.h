#pragma once

#include "platform/adnetwork/AdsOnScreen.h"
#include "platform/engine/events/InputEvents.h"
#include "platform/engine/media/DrawList.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/UiRect.h"

#include "platform/adnetwork/AdNetwork.h"
#include "platform/second_network/SecondNetwork.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace front {

/// Window pixels one of the ad networks' device-independent pixels spans: the window's
/// shorter side counts 600 of them (a small tablet).
float AdPixelScale(engine::Vec2 screen);
/// Where a banner sits in a window of `screen` pixels.
engine::PixelRect BannerRect(const adnetwork::ShownBanner& banner, engine::Vec2 screen);

/// The ads both networks have on screen, drawn over the game in the draw list's overlay layer
/// and pressed before the game's widgets. A full-screen ad covers the window with its kind, a
/// countdown, the reward where it pays and, after kCloseAfterSeconds, a close button; while it
/// shows it takes every click and menu key. Visible banners sit at their positions, a click on
/// a loaded one opens its landing page.
class AdOverlay : public engine::InputReader {
  public:
    /// Real seconds a full-screen ad shows before the player may close it.
    static constexpr double kCloseAfterSeconds = 3.0;

    /// Creates both networks' modules when they do not exist yet.
    explicit AdOverlay(engine::Engine& engine);
    ~AdOverlay() override;
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    /// Takes the presses on the ads and, while a full-screen ad covers the game, every key.
    bool Read(const engine::InputEvent& event, bool taken) override;
    bool CoversGame() const override { return Covers(); }

    /// Adds the ads on screen to the list (the draw list's overlay painter).
    void Paint(engine::DrawList& list);
    /// Whether a full-screen ad covers the game.
    bool Covers() const;
    /// The close button of the full-screen ad, once it shows.
    std::optional<engine::PixelRect> CloseButton();
    /// A pointer pressed at `at`: whether the overlay takes it (it then gets the release).
    bool Press(engine::Vec2 at);
    /// The pointer it took let go at `at`: a click when over what it pressed.
    void Release(engine::Vec2 at);
    /// The player asks to leave (Escape, the pad's B): closes the full-screen ad once the
    /// close button shows.
    void Back();

  private:
    enum class Network { Primary, Second };
    struct FullScreen {
        Network network;
        adnetwork::ShownFullScreenAd ad;
    };
    enum class Target { None, Close, Cover, Banner };

    std::optional<FullScreen> Shown() const;
    /// Notes when the ad on screen appeared; whether its close button shows.
    bool Closable(const std::optional<FullScreen>& shown);
    void Close(Network network);
    void PaintFullScreen(engine::DrawList& list, const FullScreen& shown, bool closable) const;
    void PaintBanner(engine::DrawList& list, const adnetwork::ShownBanner& banner) const;
    engine::Vec2 Screen() const;
    engine::PixelRect CloseRect() const;

    engine::Engine& engine_;
    adnetwork::AdNetwork& primary_;
    second_network::SecondNetwork& second_;
    // The full-screen ad seen last and the real time it appeared.
    std::optional<FullScreen> seen_;
    double seenSince_ = 0;
    Target pressed_ = Target::None;
    std::optional<std::int64_t> pressedPointer_;
    std::weak_ptr<adnetwork::BannerView> pressedBanner_;
};

}  // namespace front
