#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/media/Audio.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/timing/Curve.h"
#include "platform/engine/ui/UiWidgets.h"

/// The prize wheel's settings: what each segment pays, how a spin turns, and the light and
/// tick resources. One per wheel screen.
class FortuneWheelConfig : public engine::Behaviour {
  public:
    static constexpr std::size_t kSegments = 8;

    /// The configuration of the running wheel screen, found on first use and kept while it
    /// lives; nullptr when there is none.
    static FortuneWheelConfig* Instance();
    /// A number with its thousands grouped and no decimals, "12,500".
    static std::string GetValueFormated(std::int32_t value);

    /// Coins of each segment; 0 for the segments with a special prize.
    std::vector<std::int32_t> prizes = std::vector<std::int32_t>(kSegments, 0);
    /// The tick a peg makes when it strikes the pointer.
    std::optional<engine::AudioClip> tingSound;
    /// Whole turns added to every spin (3 or 4) and the length of every spin in seconds
    /// (8 to 10): drawn once when the configuration starts.
    std::int32_t speedMultiplier = 3;
    std::int32_t duration = 8;
    /// A scene setting the wheel does not read.
    bool timedTurn = false;
    /// The unlit and the lit light sprite.
    std::vector<engine::Sprite> illuminatiDots;
    /// Maps the spin's elapsed fraction (0 to 1) to the fraction of the turn done.
    engine::Curve animationCurve = engine::Curve::EaseInOut();

  protected:
    void OnStarted() override;
};
