#pragma once

#include <functional>
#include <utility>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SceneReference.h"

/// The short loading panel shown in front of an interstitial, for a facade of type Facade.
/// Each time its object becomes active it asks `handler` for an interstitial after 0.2 s,
/// runs Notify 0.1 s later and hides itself then (IsTimeScaled) or 0.1 s after that; all in
/// game time, so nothing happens while the time scale is 0.
template <class Facade>
class LoadingPanel : public engine::Behaviour {
  public:
    /// The facade whose ShowInterstitialAd the panel calls.
    engine::Handle<Facade> handler;
    /// Runs after the interstitial request; shared by every panel of this facade type,
    /// replaced by each ShowInt and never cleared.
    static std::function<void()> Notify;
    /// Hide the panel as Notify runs instead of 0.1 s later.
    bool IsTimeScaled = false;

    /// Shows `panel`: its panel behaviour then runs the flow, and `afterLoading` after it.
    static void Open(engine::SceneObject& panel, std::function<void()> afterLoading,
                     bool isTimeScaled) {
        if (auto* loading = panel.GetBehaviour<LoadingPanel>()) {
            loading->IsTimeScaled = isTimeScaled;
        }
        Notify = std::move(afterLoading);
        panel.SetSwitchedOn(true);
    }

  protected:
    static constexpr double kShowDelay = 0.2;
    static constexpr double kNotifyDelay = 0.1;
    static constexpr double kHideDelay = 0.1;

    void OnActivated() override {
        CallAfter(kShowDelay, [this] { RequestInterstitial(); });
    }

  private:
    // The panel does not wait for the interstitial: the flow carries on whether or not an
    // ad was shown, so a missing facade only means no ad.
    void RequestInterstitial() {
        if (Facade* facade = engine::Require(*this, handler, "handler")) {
            facade->ShowInterstitialAd();
        }
        CallAfter(kNotifyDelay, [this] { Finish(); });
    }

    // Notify runs from a copy: it may call ShowInt, which replaces Notify.
    void Finish() {
        if (IsTimeScaled) {
            Object().SetSwitchedOn(false);
        } else {
            CallAfter(kHideDelay, [this] { Object().SetSwitchedOn(false); });
        }
        if (std::function<void()> notify = Notify) {
            notify();
        }
    }
};

template <class Facade>
std::function<void()> LoadingPanel<Facade>::Notify;
