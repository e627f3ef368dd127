#pragma once

#include <cstddef>
#include <string>

#include "gameplay/Level.h"
#include "platform/engine/scene/Engine.h"
#include "scenes/Catalogue.h"
#include "scenes/Places.h"

namespace scenes {

/// Builds level `index` of level mode under `levels`, switched off: the track of `record`
/// with its barriers and ground art, a start grid with the spawn point behind the start
/// line, the ordered checkpoints that arm the "Finished" zone on the line, guide arrows
/// pointing along the track, and the track's route for drivers.
Level& BuildTrack(engine::Engine& engine, engine::SceneObject& levels, const LevelRecord& record,
                  std::size_t index);

/// Free mode on a player's own track: the circuit of `record` with its start grid and
/// spawn point, built switched off, with no traffic lanes.
Place BuildTrackPlace(engine::Engine& engine, std::string name, const LevelRecord& record);

}  // namespace scenes
