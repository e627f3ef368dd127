#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiWidgets.h"

/// The paint picker of one car: paint 0 is always open; the others open once all of the
/// car's paints have been unlocked for a rewarded ad, which the stored keys remember.
class CarPaint : public engine::Behaviour {
  public:
    static constexpr std::string_view kAllSkinsKeyPrefix = "AllSkinsUnlocked";

    /// The paint buttons, in paint order; each button's first child is its lock icon.
    std::vector<engine::Handle<engine::Button>> btnCarPaint;
    engine::Handle<engine::SceneObject> UnlockAllSkinsBtn;
    /// The highest paint index the unlock opens.
    std::int32_t totalPaint = 0;
    /// This car's paint key; unique per car.
    std::string Car_ID;
    std::int32_t defaultUnlock = 0;
    /// The value the pending unlock stores under Car_ID.
    std::int32_t indexID = 0;

    /// Opens paint buttons 0 to `index`.
    void Unlock(std::int32_t index);
    /// A rewarded ad whose payout unlocks every paint and stores `index` under Car_ID.
    void UnlockAllSkins(std::int32_t index);
    void unlockSink();

  protected:
    void OnStarted() override;

  private:
    std::string AllSkinsKey() const { return std::string(kAllSkinsKeyPrefix) + Car_ID; }
};
