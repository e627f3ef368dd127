#pragma once

#include "platform/engine/scene/Engine.h"
#include "platform/input/InputActions.h"
#include "platform/vehicle/VehicleSettings.h"
#include "scenes/Scenes.h"

namespace testsupport {

/// The gameplay scene in free mode, played past its count-in, with the steering mode set.
struct FreeDriveScene {
    explicit FreeDriveScene(vehicle::MobileController mode) {
        scenes::RegisterScenes(engine.Scenes());
        vehicle::VehicleSettings::Of(engine).mobileController = mode;
        engine.Prefs().WriteInt("MD", 0);
        engine.OpenScene("GamePlay");
        for (int frame = 0; frame < 250; ++frame) {
            engine.StepFrame(0.02);
        }
    }
    /// What one input source asks of the car now.
    const input::DrivingActions& Of(input::Source source) {
        return input::InputActions::Of(engine).From(source);
    }

    engine::Engine engine;
};

}  // namespace testsupport
