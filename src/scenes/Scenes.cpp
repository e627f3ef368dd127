#include "scenes/Scenes.h"

#include "platform/engine/Engine.h"

namespace scenes {

void RegisterScenes(engine::SceneRegistry& registry) {
    registry.Register(kStartScene, [](engine::Engine& engine) { engine.CreateObject("Startup"); });
}

}  // namespace scenes
