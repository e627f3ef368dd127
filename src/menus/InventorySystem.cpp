/*
 * Drives the garage from one signed browse position, which Displayed() turns into the car number
 * that painting, selecting and unlocking act on. setItem() redraws everything for one car and is
 * the common end of the start, each step and an unlock. It decides the lock from the stored
 * preferences under the record's `detail` key, not from `isLock`, so an unlock has to be stored
 * before the redraw.
 */
#include "menus/InventorySystem.h"

#include <string>

#include "analytics/Admob_LogHelper.h"
#include "menus/SceneFlow.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneReference.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/tween/Tween.h"
#include "profile/CONSTANTS.h"
#include "profile/UserData.h"

namespace {

// Skips a handle without a target and reports nothing, which suits optional lists such as
// `whileLocked`.
template <class T>
void SetSwitchedOn(const engine::Handle<T>& object, bool active) {
    if (T* target = object.Get()) {
        target->SetSwitchedOn(active);
    }
}

}  // namespace

void InventorySystem::OnStarted() {
    index = 0;
    setItem(0);
}

void InventorySystem::ShowLog(std::string_view log) const {
    if (debugModule != nullptr) {
        debugModule->showLog(log);
    }
}

// The sign is tested before the cast, since a negative number would turn into a huge index. An
// unknown number and an empty slot both end as nullptr, so callers must test the result.
ItemData* InventorySystem::Record(std::int32_t car) {
    const bool known = car >= 0 && static_cast<std::size_t>(car) < items.size();
    return engine::Require(*this, known ? items[static_cast<std::size_t>(car)].get() : nullptr,
                           "items[" + std::to_string(car) + "]");
}

// With 5 cars, a step of 1 from 4 gives 5 % 5 = 0, and a step of -1 from 0 gives -1, which shows
// car 1. The sum is formed in 64 bits, so a large `value` cannot overflow it.
void InventorySystem::btnNextItem(std::int32_t value) {
    const auto count = static_cast<std::int32_t>(items.size());
    // An empty list must leave here, because the remainder below would divide by zero.
    if (count == 0) {
        engine::ReportUnsetReference(*this, "items");
        return;
    }
    // Truncating remainder: the position keeps the sign of the sum.
    index = static_cast<std::int32_t>((std::int64_t{index} + value) % count);
    setItem(Displayed());
}

// Leaves `index` alone, so callers pass the displayed car to keep the two in step. Without a
// record it returns early and the former car stays on screen.
void InventorySystem::setItem(std::int32_t ind) {
    ShowLog(std::to_string(ind));
    ItemData* record = Record(ind);
    if (record == nullptr) {
        return;
    }
    const auto shown = static_cast<std::size_t>(ind);
    for (std::size_t i = 0; i < vahical.size(); ++i) {
        const bool active = i == shown;
        SetSwitchedOn(vahical[i], active);
        if (i < paintPnl.size()) {
            SetSwitchedOn(paintPnl[i], active);
        }
    }
    // The loop passes over an empty entry silently, so the shown car's model is checked here by
    // itself; the result is not needed.
    engine::Require(*this, shown < vahical.size() ? vahical[shown].Get() : nullptr,
                    engine::ListField("vahical", shown));
    for (std::size_t k = 0; k < 4; ++k) {
        engine::Image* bar =
            engine::Require(*this, k < sliderImg.size() ? sliderImg[k].Get() : nullptr,
                            engine::ListField("sliderImg", k));
        // A record with fewer than four values leaves the remaining bars at their former fill.
        if (bar != nullptr && k < record->sliderValue.size()) {
            engine::Tweens::Of(GetEngine())
                .Fill(*bar, record->sliderValue[k], kBarSeconds, engine::Ease::Linear);
        }
    }
    // Car 0 is open whatever is stored; its key is not even read.
    const bool locked = ind > 0 && GetEngine().Prefs().ReadInt(record->detail) == 0;
    engine::Log::Info(std::string("isLocked") + (locked ? "True" : "False"));
    if (engine::Button* select = engine::Require(*this, _selectBtn, "_selectBtn")) {
        select->interactable = !locked;
        select->Object().SetSwitchedOn(!locked);
    }
    for (const auto& shown : whileLocked) {
        SetSwitchedOn(shown, locked);
    }
}

void InventorySystem::btnSelet() {
    const std::int32_t car = Displayed();
    ShowLog("Index is " + std::to_string(car));
    UserData::GetUserData().SelectCar(car);
    menus::OpenThroughLoading(GetEngine(), CONSTANTS::MODE_SELECTION);
    Admob_LogHelper::LogGAEvent("_Car Selection");
}

void InventorySystem::carPait(std::int32_t paintIndx) {
    const std::int32_t car = Displayed();
    ItemData* record = Record(car);
    if (record == nullptr || paintIndx < 0 ||
        static_cast<std::size_t>(paintIndx) >= record->VehicalSkin.size()) {
        return;
    }
    if (auto* body = engine::Require(*this, record->_bodyMat.get(),
                                     "items[" + std::to_string(car) + "]._bodyMat")) {
        // Changes the material the record points to, so whatever shares that material changes too.
        // The paint is not stored here.
        body->mainPicture = record->VehicalSkin[static_cast<std::size_t>(paintIndx)];
    }
}

void InventorySystem::inPnl(engine::SceneObject& pnl) {
    engine::Tweens::Of(GetEngine())
        .Scale(pnl, engine::Vec3::One() * kPanelInScale, kPanelSeconds, engine::Ease::Linear);
}

// The panel ends at zero size but is not switched off here.
void InventorySystem::outPnl(engine::SceneObject& pnl) {
    engine::Tweens::Of(GetEngine()).Scale(pnl, {0, 0, 0}, kPanelSeconds, engine::Ease::Linear);
}

// The facade keeps the payout beyond this scene, so it holds the browser by a handle.
void InventorySystem::BuySingleCar() {
    menus::RequestRewarded(GetEngine(), [self = engine::Handle<InventorySystem>(*this)] {
        if (InventorySystem* garage = self.Get()) {
            garage->singleCarBuy();
        }
    });
}

void InventorySystem::singleCarBuy() {
    const std::int32_t car = Displayed();
    ItemData* record = Record(car);
    if (record == nullptr) {
        return;
    }
    record->isLock = false;
    // Must precede setItem(), which reads the state under this same key again to decide the lock.
    UserData::GetUserData().UnlockSingleCar(record->detail, car);
    setItem(car);
    menus::ShowInfo("YOU CAR IS READY FOR DRIVE AND UNLOCKED SUCCESSFULY");
}
