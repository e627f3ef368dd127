#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "menus/DebugModule.h"
#include "menus/ItemData.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiWidgets.h"

/// The garage's car browser: steps through the cars, shows each one's model, performance
/// bars and paint picker, unlocks a locked car for a rewarded ad, repaints the car on
/// display and selects an unlocked one for play. `items`, `vahical` and `paintPnl` share
/// the car order of the gameplay scene's vehicle list.
class InventorySystem : public engine::Behaviour {
  public:
    static constexpr double kBarSeconds = 0.5;
    static constexpr double kPanelSeconds = 0.5;
    static constexpr float kPanelInScale = 1.5f;

    std::vector<std::shared_ptr<ItemData>> items;
    /// The four performance bars.
    std::vector<engine::Handle<engine::Image>> sliderImg;
    engine::Handle<engine::Text> cameraInfo;
    std::shared_ptr<DebugModule> debugModule;
    /// The browse position; its sign follows the steps taken, the car shown is its
    /// absolute value.
    std::int32_t index = 0;
    std::vector<engine::Handle<engine::SceneObject>> vahical;
    std::vector<engine::Handle<engine::SceneObject>> paintPnl;
    engine::Handle<engine::Text> _detail;
    engine::Handle<engine::Button> _selectBtn;
    /// Shown only while the car on display is locked: its unlock offer and its lock mark.
    /// Optional.
    std::vector<engine::Handle<engine::SceneObject>> whileLocked;

    /// Steps the browse position by `value`, wrapping with the remainder's sign.
    void btnNextItem(std::int32_t value);
    /// Stores the car on display and goes through the loading scene to mode selection.
    void btnSelet();
    void setItem(std::int32_t ind);
    /// Repaints the car on display with its paint `paintIndx`; other indices change nothing.
    void carPait(std::int32_t paintIndx);
    void inPnl(engine::SceneObject& pnl);
    void outPnl(engine::SceneObject& pnl);
    void BuySingleCar();
    /// The unlock payout for the car on display.
    void singleCarBuy();

  protected:
    void OnStarted() override;

  private:
    std::int32_t Displayed() const { return index < 0 ? -index : index; }
    void ShowLog(std::string_view log) const;
    ItemData* Record(std::int32_t car);
};
