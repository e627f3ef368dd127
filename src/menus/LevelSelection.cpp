/*
 * Opens the level buttons up to a progress number and lets the player start once a level is
 * chosen. OnStarted() unlocks the grid and disables the start button; LevelSelect() enables it and
 * puts the number in the profile, which is how the choice outlasts this scene.
 */
#include "menus/LevelSelection.h"

#include <fmt/format.h>

#include "ads/AdFacade.h"
#include "menus/SceneFlow.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SceneReference.h"
#include "platform/engine/storage/Log.h"
#include "profile/CONSTANTS.h"
#include "profile/UserData.h"

void LevelSelection::OnStarted() {
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->LoadInterstitialAd();
    }
    UnlockLevel(isTesting ? testlevel : UserData::GetUserData().GetCompletedLevel());
    if (engine::Button* start = engine::Require(*this, btnStart, "btnStart")) {
        start->interactable = false;
        // Captures the engine rather than the grid, so the handler uses no member of this object.
        start->clicked.Subscribe([&engine = GetEngine()] {
            menus::OpenThroughLoading(engine, CONSTANTS::GAMEPLAY_SCENE);
        });
    }
}

void LevelSelection::OnDeactivated() {
    if (engine::Button* start = btnStart.Get()) {
        start->clicked.UnsubscribeAll();
    }
}

void LevelSelection::LevelSelect(std::int32_t number) {
    engine::Log::Info(fmt::format(" Level Selected Number {0}", number));
    if (engine::Button* start = engine::Require(*this, btnStart, "btnStart")) {
        start->interactable = true;
    }
    UserData::GetUserData().SelectedLevel(number);
}

void LevelSelection::UnlockLevel(std::int32_t levelNumber) {
    const auto count = static_cast<std::int32_t>(Level_List.size());
    // With 10 buttons, a `levelNumber` of 3 opens 0 to 3 and marks 0 to 2 complete, while 12 opens
    // and marks all ten. A negative number opens none.
    for (std::int32_t i = 0; i <= levelNumber && i < count; ++i) {
        const auto entry = static_cast<std::size_t>(i);
        engine::Button* button =
            engine::Require(*this, Level_List[entry], engine::ListField("Level_List", entry));
        // A missing button costs only its own level; the later ones still open.
        if (button == nullptr) {
            continue;
        }
        button->interactable = true;
        if (entry < lockMarks.size() && lockMarks[entry]) {
            lockMarks[entry]->SetSwitchedOn(false);
        }
        if (i != levelNumber && button->Object().ChildCount() > 0) {
            button->Object().Child(0).SetSwitchedOn(true);
        }
    }
}
