/*
 * Builds the small world the traffic tests share: an engine, an object carrying the lane network,
 * and helpers that create cars, give them drivers and step time. A test adds its lanes, creates a
 * car, hands it to the driver helper and then steps.
 */
#pragma once

#include <string>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/traffic/LaneFollower.h"
#include "platform/vehicle/CarController.h"
#include "platform/world/LaneNetwork.h"

/// Lanes and cars of 1500 kg on the manual clock, one physics step per frame.
struct TrafficScene {
    engine::SceneObject& Car(const std::string& name, engine::Vec3 at, float heading) {
        engine::SceneObject& car = engine.CreateObject(name);
        car.GetTransform().Position(at);
        car.GetTransform().Euler({0.0f, heading, 0.0f});
        car.AddBehaviour<engine::RigidBody>().Mass(1500.0f);
        car.AddBehaviour<engine::BoxCollider>().Size({2.2f, 2.0f, 5.0f});
        car.AddBehaviour<vehicle::CarController>().boostEnabled = false;
        return car;
    }
    // `lane` is an index into `lanes`, so that lane must have been added before this call.
    traffic::LaneFollower& Driver(engine::SceneObject& car, std::size_t lane, float cruise) {
        auto& driver = car.AddBehaviour<traffic::LaneFollower>();
        driver.cruiseSpeed = cruise;
        driver.Place(lanes, lane, 0.0f);
        return driver;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            engine.StepFrame(engine::Engine::kFixedStep);
        }
    }

    engine::Engine engine;
    // Members are constructed in the order written: the engine creates this object, which then
    // carries the network. Moving either above what it depends on would use an object not yet
    // constructed.
    engine::SceneObject& place = engine.CreateObject("Place");
    world::LaneNetwork& lanes = place.AddBehaviour<world::LaneNetwork>();
};
