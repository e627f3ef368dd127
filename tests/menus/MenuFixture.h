#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ads/RecordingFacade.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiRect.h"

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
    /// A new object with a small rect of its own, apart from every other object's, so a
    /// pointer pressed at its centre reaches its widgets alone.
    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = engine.CreateObject(name, parent);
        constexpr float kCell = 45.0f;
        const engine::Vec2 at{-900.0f + static_cast<float>(placed_ % 40) * kCell,
                              -500.0f + static_cast<float>(placed_ / 40) * kCell};
        ++placed_;
        auto& rect = object.AddBehaviour<engine::UiRect>();
        rect.size = {40, 40};
        const auto parentAt = centres_.find(parent);
        rect.offset = at - (parentAt != centres_.end() ? parentAt->second : engine::Vec2{});
        centres_[&object] = at;
        return object;
    }
    engine::SceneObject& Inactive(const std::string& name) {
        engine::SceneObject& object = Object(name);
        object.SetSwitchedOn(false);
        return object;
    }
    std::string Scene() const { return engine.ActiveSceneName(); }

    engine::Engine engine;
    RecordingFacade* facade = nullptr;

  private:
    std::map<const engine::SceneObject*, engine::Vec2> centres_;
    int placed_ = 0;
};

}  // namespace menustest
