#include "scenes/Scenes.h"

#include "platform/engine/core/Engine.h"
#include "profile/CONSTANTS.h"
#include "scenes/GamePlayScene.h"

#include <string>

namespace scenes {

void RegisterScenes(engine::SceneRegistry& registry) {
    registry.Register(kStartScene, [](engine::Engine& engine) { engine.CreateObject("Startup"); });
    registry.Register(std::string(CONSTANTS::GAMEPLAY_SCENE), BuildGamePlayScene);
}

}  // namespace scenes
