#pragma once

#include <cmath>
#include <numbers>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/vehicle/CarController.h"

/// A car of 1200 kg with a body in the driving world, facing +z from the origin, stepped one
/// physics step per frame.
struct DrivingScene {
    DrivingScene() {
        auto& body = carObject.AddBehaviour<engine::RigidBody>();
        body.Mass(1200.0f);
        carObject.AddBehaviour<engine::BoxCollider>().Size({2.0f, 1.5f, 4.4f});
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            engine.StepFrame(engine::Engine::kFixedStep);
        }
    }
    void Seconds(double seconds) {
        Steps(static_cast<int>(std::lround(seconds / engine::Engine::kFixedStep)));
    }
    /// Starts the car rolling straight ahead at `speed` metres per second.
    void Roll(float speed) { Body().Velocity({0.0f, 0.0f, speed}); }
    engine::RigidBody& Body() const { return *carObject.GetBehaviour<engine::RigidBody>(); }
    engine::Vec3 Position() const { return carObject.GetTransform().Position(); }
    float Speed() const { return Body().Velocity().Length(); }
    /// Degrees between the heading and the direction of travel.
    float Slip() const {
        const engine::Vec3 v = Body().Velocity();
        const engine::Vec3 f = carObject.GetTransform().Forward();
        return std::atan2(std::abs(v.x * f.z - v.z * f.x), std::abs(v.x * f.x + v.z * f.z)) *
               180.0f / std::numbers::pi_v<float>;
    }

    engine::Engine engine;
    engine::SceneObject& carObject = engine.CreateObject("Car");
    vehicle::CarController& car = carObject.AddBehaviour<vehicle::CarController>();
};
