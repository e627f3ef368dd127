#pragma once

#include "app/front/AdOverlay.h"
#include "app/front/GameSound.h"
#include "app/front/SoundSynth.h"
#include "platform/engine/media/DrawList.h"
#include "platform/engine/media/SceneDrawing.h"
#include "platform/engine/scene/Engine.h"

namespace front {

/// What a front end does in a frame; FrameDriver calls it in the frame's order.
class FrontEnd {
  public:
    virtual ~FrontEnd() = default;
    /// Turns the window's or page's waiting events into engine events; false once the player
    /// has closed the game.
    virtual bool TakeEvents() = 0;
    /// A crash shakes the pads or the phone, 0.2 to 1 strong.
    virtual void Rumble(float strength) = 0;
    /// Paints the frame's draw list and shows it (the page shows it once the frame returns).
    virtual void Paint(const engine::DrawList& list) = 0;
};

/// The frame of every front end, in one order: the events in, the game's step, the sound fed
/// (and a crash's rumble), the picture painted. Holds what every front end shows and plays
/// around the game: the draw list on, the full-screen ads painted over the game, the
/// synthesized sound's mixer.
class FrameDriver {
  public:
    explicit FrameDriver(engine::Engine& engine);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    /// One frame of `seconds`; false, and no step, once `front` says the game was closed.
    bool Frame(double seconds, FrontEnd& front);

    AdOverlay& Ads() { return ads_; }
    const AdOverlay& Ads() const { return ads_; }
    Mixer& Sound() { return mixer_; }
    /// Seconds of the last frame spent stepping the game, and painting it.
    double LogicSeconds() const { return logicSeconds_; }
    double DrawSeconds() const { return drawSeconds_; }

  private:
    engine::Engine& engine_;
    AdOverlay ads_;
    Mixer mixer_;
    GameSound sound_;
    double logicSeconds_ = 0;
    double drawSeconds_ = 0;
};

}  // namespace front
