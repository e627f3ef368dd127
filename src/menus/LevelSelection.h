#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/ui/UiWidgets.h"

/// The level grid: as it starts it preloads an interstitial, opens the levels up to the
/// player's progress (levels below it marked complete) and waits for a level to be chosen
/// before the start button works.
class LevelSelection : public engine::Behaviour {
  public:
    /// Opens the grid by `testlevel` instead of the stored progress.
    bool isTesting = true;
    std::int32_t testlevel = 0;
    /// One button per level, in level order; each button's first child is its completion
    /// mark.
    std::vector<engine::Handle<engine::Button>> Level_List;
    /// Each level's lock mark, in level order, hidden once the level opens. Optional.
    std::vector<engine::Handle<engine::SceneObject>> lockMarks;
    engine::Handle<engine::Button> btnStart;

    void LevelSelect(std::int32_t number);
    /// Opens levels 0 to `levelNumber` and marks those below it; never locks or unmarks.
    void UnlockLevel(std::int32_t levelNumber);

  protected:
    void OnStarted() override;
    void OnDeactivated() override;

  private:
};
