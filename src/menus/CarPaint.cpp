/*
 * Opens paint buttons from stored values at start, and all of them once a rewarded ad pays out.
 * UnlockAllSkins parks the value in indexID until unlockSink hands it to the profile, opens the
 * buttons at once and hides the offer.
 */
#include "menus/CarPaint.h"

#include "menus/SceneFlow.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneReference.h"
#include "platform/engine/storage/Log.h"
#include "profile/UserData.h"

void CarPaint::OnStarted() {
    engine::Preferences& prefs = GetEngine().Prefs();
    // Any nonzero value opens paints 0 to totalPaint; 0 opens paint 0 alone.
    defaultUnlock = prefs.ReadInt(Car_ID) != 0 ? totalPaint : 0;
    Unlock(defaultUnlock);
    if (prefs.ReadInt(AllSkinsKey()) == 1) {
        if (engine::SceneObject* offer =
                engine::Require(*this, UnlockAllSkinsBtn, "UnlockAllSkinsBtn")) {
            offer->SetSwitchedOn(false);
        }
    }
}

void CarPaint::Unlock(std::int32_t index) {
    // The index is inclusive and may exceed the list: 2 opens three buttons if there are that
    // many.
    for (std::size_t i = 0; i < btnCarPaint.size() && static_cast<std::int32_t>(i) <= index; ++i) {
        engine::Button* button =
            engine::Require(*this, btnCarPaint[i], engine::ListField("btnCarPaint", i));
        if (button == nullptr) {
            continue;
        }
        button->interactable = true;
        if (button->Object().ChildCount() > 0) {
            button->Object().Child(0).SetSwitchedOn(false);
        }
    }
}

void CarPaint::UnlockAllSkins(std::int32_t index) {
    indexID = index;
    // The payout may arrive after the picker is gone; the handle then yields null and unlockSink
    // is not run.
    menus::RequestRewarded(GetEngine(), [self = engine::Handle<CarPaint>(*this)] {
        if (CarPaint* picker = self.Get()) {
            picker->unlockSink();
        }
    });
}

void CarPaint::unlockSink() {
    UserData& profile = UserData::GetUserData();
    profile.UnlockCarSkins(Car_ID, indexID);
    engine::Log::Info("Unlock Car Skin");
    Unlock(totalPaint);
    if (engine::SceneObject* offer =
            engine::Require(*this, UnlockAllSkinsBtn, "UnlockAllSkinsBtn")) {
        offer->SetSwitchedOn(false);
    }
    profile.UnlockCarSkins(AllSkinsKey(), 1);
    menus::ShowInfo("YOU CAR SKINS ARE UNLOCKED SUCCESSFULY");
}
