#pragma once

#include <string_view>

#include "ads/adCallingData.h"
#include "platform/engine/scene/Engine.h"

namespace menus {

/// The loading scene, and the stored key that names the scene it opens next.
inline constexpr std::string_view kLoadingScene = "FakeLoading";
inline constexpr std::string_view kLoadingTargetKey = "FakeLoading";
/// Written right after every interstitial request, for the reload trigger.
inline constexpr std::string_view kShowIntKey = "ShowInt";
inline constexpr int kInterstitialRequested = 5;

/// Stores `target` for the loading scene and opens the loading scene.
void OpenThroughLoading(engine::Engine& engine, std::string_view target);

/// Asks the live ad facade for an interstitial and stores 5 under "ShowInt"; neither happens
/// without a facade.
void RequestInterstitial(engine::Engine& engine);

/// Asks the live ad facade for a rewarded ad that pays with `payout`; nothing without one.
void RequestRewarded(engine::Engine& engine, RewardUserDelegate payout);

/// Shows `message` in the info pop-up when one exists.
void ShowInfo(std::string_view message);

}  // namespace menus
