/*
 * Runs a loading screen whose length is set by a timed wait, not by real progress. On start it
 * requests the ads and begins the sequence that opens the stored target; the bar fills separately,
 * frame by frame, and does not decide when the scene opens. The banner is hidden once the fill
 * reaches kHideBannerAt, and again on deactivation in case the screen closes sooner.
 */
#include "menus/FakeLoading.h"

#include <string>

#include "ads/AdFacade.h"
#include "menus/SceneFlow.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneReference.h"
#include "platform/engine/storage/Log.h"
#include "profile/CONSTANTS.h"

namespace {

void HideMediumBanner(engine::Engine& engine) {
    if (adCallingData* facade = FindAdFacade(engine)) {
        facade->HideMediumBannerEvent();
    }
}

}  // namespace

void FakeLoading::OnStarted() {
    oneTime = false;
    engine::Engine& engine = GetEngine();
    if (adCallingData* facade = FindAdFacade(engine)) {
        facade->ShowInterstitialAd();
        facade->ShowMediumBanner(AdPosition::BottomLeft);
        engine.Prefs().WriteInt(menus::kShowIntKey, menus::kInterstitialRequested);
    }
    StartSequence(OpenTarget());
}

void FakeLoading::OnFrameStep() {
    engine::Image* bar = engine::Require(*this, fillBar, "fillBar");
    if (bar == nullptr || bar->FillAmount() >= 1.0f) {
        return;
    }
    bar->FillAmount(bar->FillAmount() + kFillPerSecond * GetEngine().StepSeconds());
    // oneTime stops the frames between this point and a full bar from hiding the banner again.
    if (bar->FillAmount() >= kHideBannerAt && !oneTime) {
        HideMediumBanner(GetEngine());
        oneTime = true;
    }
}

void FakeLoading::OnDeactivated() {
    HideMediumBanner(GetEngine());
}

// A target that names no scene (never stored, stale, edited by hand) would leave the player
// on this screen for good; the main menu is always there to go back to.
engine::Sequence FakeLoading::OpenTarget() {
    co_await engine::WaitSeconds{kWaitSeconds};
    engine::Engine& engine = GetEngine();
    // Read after the wait, so a target stored in the meantime still counts.
    std::string target = engine.Prefs().ReadText(menus::kLoadingTargetKey);
    if (!engine.Scenes().Contains(target)) {
        engine::Log::Error("The loading scene's target \"" + target +
                           "\" is no scene of the game; opening \"" +
                           std::string(CONSTANTS::MAIN_MANU_SCENE) + "\" instead");
        target = CONSTANTS::MAIN_MANU_SCENE;
    }
    engine.OpenScene(target);
}
