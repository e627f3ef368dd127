#pragma once

#include "platform/engine/scene/Engine.h"

namespace scenes {

/// Adds the ad services that live for the whole run: the live ad facade with its loading
/// panel, the interstitial reload trigger, the app-open ad and the consent flow, all kept
/// across scene loads. They use the published test units, with EnableTestModeAds set.
/// Call it once per run, from the start-up scene.
void AddAdServices(engine::Engine& engine);

}  // namespace scenes
