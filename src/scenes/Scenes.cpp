/*
 * Gives the scene registry one builder for each scene name, wrapping each so that the settings
 * feed is fetched before the scene is built. A player's track, when there is one, moves into the
 * gameplay builder and lives as long as that builder does.
 */
#include "scenes/Scenes.h"

#include "menus/SceneFlow.h"
#include "platform/engine/scene/Engine.h"
#include "profile/CONSTANTS.h"
#include "profile/SettingsFeed.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MenuScenes.h"
#include "scenes/Scenery.h"

#include <string>
#include <utility>

namespace scenes {

void RegisterScenes(engine::SceneRegistry& registry, std::optional<LevelRecord> playerTrack) {
    // Laying out once here lets BuildCircuit take the layout from the record instead of working it
    // out again each time the gameplay scene is built.
    if (playerTrack && !playerTrack->layout) {
        playerTrack->layout = LayOutScenery(*playerTrack);
    }
    // Whichever scene a run opens first, the player's settings reach the engine from then on.
    const auto withSettings = [&registry](std::string name, engine::SceneRegistry::Builder build) {
        registry.Register(std::move(name), [build = std::move(build)](engine::Engine& engine) {
            SettingsFeed::Of(engine);
            build(engine);
        });
    };
    withSettings(std::string(kStartScene), BuildStartupScene);
    withSettings(std::string(CONSTANTS::MAIN_MANU_SCENE), BuildMainMenuScene);
    withSettings(std::string(CONSTANTS::CAR_SELECTION), BuildCarSelectionScene);
    withSettings(std::string(CONSTANTS::MODE_SELECTION), BuildModeSelectionScene);
    withSettings(std::string(CONSTANTS::LEVEL_SELECTION), BuildLevelSelectionScene);
    withSettings(std::string(menus::kLoadingScene), BuildFakeLoadingScene);
    withSettings(std::string(CONSTANTS::GAMEPLAY_SCENE),
                 [track = std::move(playerTrack)](engine::Engine& engine) {
                     // The pointer refers to the copy held in this lambda; null means no player's
                     // track was given.
                     BuildGamePlayScene(engine, track ? &*track : nullptr);
                 });
}

}  // namespace scenes
