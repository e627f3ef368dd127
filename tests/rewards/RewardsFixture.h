#pragma once

#include <memory>
#include <string>

#include "ads/RecordingFacade.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/timing/DateTime.h"
#include "platform/engine/timing/WallClock.h"

namespace rewardstest {

/// 10:00 local time on the day a test starts.
inline engine::DateTime TenOClock() {
    return *engine::DateTime::FromParts(2026, 3, 2, 10, 0, 0);
}

inline engine::Duration Hours(double hours) {
    return engine::Duration::FromHours(hours);
}

/// An engine on a manual local clock, with an ad facade that survives scene loads.
struct RewardsWorld {
    explicit RewardsWorld(bool withFacade = true) {
        auto manual = std::make_unique<engine::ManualWallClock>(TenOClock());
        clock = manual.get();
        engine.SetClock(std::move(manual));
        if (withFacade) {
            engine::SceneObject& ads = engine.CreateObject("Ads");
            ads.KeepAcrossLoads();
            facade = &ads.AddBehaviour<RecordingFacade>();
            facade->rewardedAdReady = true;
        }
    }

    /// Frames of `frame` seconds for `seconds` of game time; the local clock stands still.
    void Run(double seconds, double frame = 0.02) {
        for (long i = std::lround(seconds / frame); i > 0; --i) {
            engine.StepFrame(frame);
        }
    }
    engine::Preferences& Prefs() { return engine.Prefs(); }

    engine::Engine engine;
    engine::ManualWallClock* clock = nullptr;
    RecordingFacade* facade = nullptr;
};

}  // namespace rewardstest
