#include "ads/LoadingAds.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/SceneReference.h"

AfterLoading LoadingAds::Notify;

namespace {
constexpr double kShowDelay = 0.2;
constexpr double kNotifyDelay = 0.1;
constexpr double kHideDelay = 0.1;
}  // namespace

void LoadingAds::OnActivated() {
    CallAfter(kShowDelay, [this] { RequestInterstitial(); });
}

// The panel does not wait for the interstitial: the flow carries on whether or not an ad
// was shown, so a missing facade only means no ad.
void LoadingAds::RequestInterstitial() {
    if (adCallingData* facade = engine::Require(*this, handler, "handler")) {
        facade->ShowInterstitialAd();
    }
    CallAfter(kNotifyDelay, [this] { Finish(); });
}

// Notify runs from a copy: it may call ShowInt, which replaces Notify.
void LoadingAds::Finish() {
    if (IsTimeScaled) {
        Object().SetActive(false);
    } else {
        CallAfter(kHideDelay, [this] { Object().SetActive(false); });
    }
    if (AfterLoading notify = Notify) {
        notify();
    }
}
