#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/Engine.h"
#include "platform/world/LaneNetwork.h"
#include "scenes/Catalogue.h"

namespace scenes {

/// An open place of free or police mode, built switched off.
struct Place {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* spawn = nullptr;
    world::LaneNetwork* lanes = nullptr;
};

/// Free mode: a block of streets with intersections and traffic lanes, and north of it a
/// drift park (open tarmac with cones and a painted figure of eight, the place's route).
Place BuildFreeRoam(engine::Engine& engine, std::string name, engine::Vec3 origin);

/// Police mode: a circuit of four-lane streets with junctions; the route runs round its
/// outer ring, and `depot` receives the parking places of the police depot behind the spawn.
Place BuildPoliceCity(engine::Engine& engine, std::string name, engine::Vec3 origin,
                      std::vector<GroundPose>& depot);

}  // namespace scenes
