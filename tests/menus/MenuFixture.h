#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "ads/RecordingFacade.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"

namespace menustest {

using Strings = std::vector<std::string>;

/// An engine whose scenes "MainMenu", "CarSelection", "ModeSelection", "LevelSelection" and
/// "GamePlay" are empty stand-ins, with a recording ad facade kept across loads when asked.
struct MenuFixture {
    explicit MenuFixture(bool withFacade = false) {
        for (const char* scene :
             {"MainMenu", "CarSelection", "ModeSelection", "LevelSelection", "GamePlay"}) {
            engine.Scenes().Register(scene, [](engine::Engine&) {});
        }
        if (withFacade) {
            engine::SceneObject& ads = engine.CreateObject("Ads");
            ads.KeepAcrossLoads();
            facade = &ads.AddBehaviour<RecordingFacade>();
        }
    }

    /// Frames of `frame` seconds for `seconds` in all.
    void Advance(double seconds, double frame = 0.02) {
        for (long i = std::lround(seconds / frame); i > 0; --i) {
            engine.StepFrame(frame);
        }
    }
    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        return engine.CreateObject(name, parent);
    }
    engine::SceneObject& Inactive(const std::string& name) {
        engine::SceneObject& object = engine.CreateObject(name);
        object.SetActive(false);
        return object;
    }
    std::string Scene() const { return engine.ActiveSceneName(); }

    engine::Engine engine;
    RecordingFacade* facade = nullptr;
};

}  // namespace menustest
