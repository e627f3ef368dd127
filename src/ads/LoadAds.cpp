#include "ads/LoadAds.h"

#include "ads/AdFacade.h"
#include "platform/engine/scene/Engine.h"

void LoadAds::OnCreated() {
    Object().KeepAcrossLoads();
}

// Without a facade the request is still consumed, so the count starts afresh next time.
void LoadAds::OnFrameStep() {
    engine::Engine& engine = GetEngine();
    if (engine.Prefs().ReadInt(kShowIntKey) != kInterstitialAsked) {
        return;
    }
    count += engine.StepSeconds();
    if (count >= kReloadDelay) {
        if (adCallingData* facade = FindAdFacade(engine)) {
            facade->LoadInterstitialAd();
        }
        count = 0.0f;
        engine.Prefs().WriteInt(kShowIntKey, kReloadRequested);
    }
}
