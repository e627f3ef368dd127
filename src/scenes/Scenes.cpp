#include "scenes/Scenes.h"

#include "menus/SceneFlow.h"
#include "platform/engine/core/Engine.h"
#include "profile/CONSTANTS.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MenuScenes.h"
#include "scenes/Scenery.h"

#include <string>
#include <utility>

namespace scenes {

void RegisterScenes(engine::SceneRegistry& registry, std::optional<LevelRecord> playerTrack) {
    if (playerTrack && !playerTrack->layout) {
        playerTrack->layout = LayOutScenery(*playerTrack);
    }
    registry.Register(kStartScene, BuildStartupScene);
    registry.Register(std::string(CONSTANTS::MAIN_MANU_SCENE), BuildMainMenuScene);
    registry.Register(std::string(CONSTANTS::CAR_SELECTION), BuildCarSelectionScene);
    registry.Register(std::string(CONSTANTS::MODE_SELECTION), BuildModeSelectionScene);
    registry.Register(std::string(CONSTANTS::LEVEL_SELECTION), BuildLevelSelectionScene);
    registry.Register(std::string(menus::kLoadingScene), BuildFakeLoadingScene);
    registry.Register(std::string(CONSTANTS::GAMEPLAY_SCENE),
                      [track = std::move(playerTrack)](engine::Engine& engine) {
                          BuildGamePlayScene(engine, track ? &*track : nullptr);
                      });
}

}  // namespace scenes
