#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/UiInput.h"
#include "scenes/Scenes.h"

namespace testsupport {

/// The game's registered scenes in a fresh engine, stepped in frames of 0.02 s, with the
/// steps a player takes: wait, open a scene, press a widget.
struct RegisteredGame {
    explicit RegisteredGame(engine::EngineSettings settings = {}) : engine(std::move(settings)) {
        scenes::RegisterScenes(engine.Scenes());
    }
    void Advance(double seconds) {
        for (long i = std::lround(seconds / 0.02); i > 0; --i) {
            engine.StepFrame(0.02);
        }
    }
    /// Opens `scene` and runs its first frame.
    void Open(const std::string& scene) {
        engine.OpenScene(scene);
        engine.StepFrame(0.02);
    }
    void Press(const std::string& path) {
        const engine::PressResult pressed = engine::Press(engine, path);
        ASSERT_TRUE(pressed) << pressed.reason;
    }
    engine::SceneObject& At(const std::string& path) const {
        engine::SceneObject* object = engine.FindObject(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    engine::Engine engine;
};

}  // namespace testsupport
