/*
 * Builds a circuit from a LevelRecord as scene objects, for level mode and for free mode.
 * BuildCircuit does the shared part: road, scenery, route, start grid, spawn point and start line.
 * BuildTrack adds the finish zone, the checkpoints and their arrows, while BuildTrackPlace adds
 * only a lane network that it leaves empty. The record gives places as shares of the lap; they are
 * multiplied by the centreline's length and handed to At as distances. Both builders return their
 * root switched off.
 */
#include "scenes/Tracks.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/ArrowOff.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/Collider.h"
#include "platform/world/Checkpoints.h"
#include "platform/world/LaneNetwork.h"
#include "platform/world/Road.h"
#include "scenes/SceneLayers.h"
#include "scenes/Scenery.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The car starts this far behind the start line, where the finish zone stands.
constexpr float kGridMetres = 12.0f;
// Distance back along the centreline from a checkpoint to its guide arrow.
constexpr float kArrowBeforeGate = 25.0f;
constexpr float kZoneDepth = 4.0f;
// Each slot of the start grid lies this much further back than the one before it.
constexpr float kGridBoxLength = 6.0f;

// The arguments are x then y, because the angle is measured from the z axis, which Vec2 keeps in
// y: (0, 1) gives 0 degrees and (1, 0) gives 90.
float Heading(Vec2 direction) {
    return std::atan2(direction.x, direction.y) * 180.0f / std::numbers::pi_v<float>;
}

// `along` is a distance on the line, not a share of the lap. The object is turned the way the line
// runs there, so its own x axis lies across the road and its z axis along it; Zone, StartGrid and
// the painted shapes are written in those axes.
SceneObject& At(engine::Engine& engine, std::string name, SceneObject& parent,
                const world::Path& line, float along) {
    SceneObject& object = engine.CreateObject(std::move(name), &parent);
    const Vec2 p = line.PointAt(along);
    object.GetTransform().Position({p.x, 0.0f, p.y});
    object.GetTransform().Euler({0.0f, Heading(line.DirectionAt(along)), 0.0f});
    return object;
}

engine::BoxCollider& Zone(SceneObject& object, float across) {
    auto& zone = object.AddBehaviour<engine::BoxCollider>();
    zone.Size({across, 4.0f, kZoneDepth});
    zone.IsTrigger(true);
    return zone;
}

void Paint(SceneObject& object, engine::ShapeRenderer::Kind kind, std::vector<Vec2> points,
           engine::Color color, float width = 0.3f) {
    auto& shape = object.AddBehaviour<engine::ShapeRenderer>();
    shape.kind = kind;
    shape.Points(std::move(points));
    shape.color = color;
    shape.width = width;
    shape.drawOrder = -5;
}

// The slots of the start grid behind the line, two abreast, as dots in the grid's plane.
void StartGrid(SceneObject& grid, float width) {
    std::vector<Vec2> slots;
    const float lane = width / 4.0f;
    for (int row = 0; row < 3; ++row) {
        for (const float x : {-lane, lane}) {
            // The right-hand slot is one box length behind the left one, which staggers the pairs.
            // On a road 12 wide the slots stand at x = -3 and 3, with z = 0 and -6 in the first
            // row, -12 and -18 in the second, -24 and -30 in the third.
            slots.push_back({x, -kGridBoxLength * (2.0f * row + (x > 0 ? 1.0f : 0.0f))});
        }
    }
    Paint(grid, engine::ShapeRenderer::Kind::Dots, std::move(slots), {0.95f, 0.95f, 0.95f, 1.0f},
          1.2f);
}

// The circuit of `record` under `object`: its road with barriers and ground art, its route
// for drivers, the start line and the start grid, with the spawn point on the grid.
const world::Path& BuildCircuit(engine::Engine& engine, SceneObject& object,
                                const LevelRecord& record, SceneObject*& spawn) {
    world::RoadLayout layout;
    layout.centreline = record.centreline;
    layout.closed = true;
    layout.width = record.width;
    // A quarter of the width to either side puts each lane in the middle of its half, on the same
    // columns as the start grid's slots.
    layout.lanes = {{record.width / 4.0f, true}, {-record.width / 4.0f, true}};
    layout.kerbWidth = record.kerb;
    layout.runOff = record.runOff;
    const world::Road& road = world::BuildRoad(engine, object, "Track", layout, kBarrierLayer);
    // When the record has no layout, the temporary one lives until this call returns, so
    // BuildScenery must not keep a reference to it.
    BuildScenery(engine, object, record.place,
                 record.layout ? *record.layout : *LayOutScenery(record));
    // A reference into the road, and also what this function returns; callers must not use it
    // after the road is gone.
    const world::Path& line = road.centreline;
    object.AddBehaviour<world::Route>().path = line;
    const float start = line.Length() * record.start;

    // With a start share of 0 the distance is -12, which Wrap brings back onto the lap: 388 on a
    // circuit of 400.
    SceneObject& grid = At(engine, "StartGrid", object, line, line.Wrap(start - kGridMetres));
    StartGrid(grid, record.width);
    spawn = &At(engine, "SpawnPoint", object, line, line.Wrap(start - kGridMetres));
    SceneObject& startLine = At(engine, "StartLine", object, line, start);
    const float half = record.width / 2.0f;
    Paint(startLine, engine::ShapeRenderer::Kind::Polyline, {{-half, 0.0f}, {half, 0.0f}},
          {0.95f, 0.95f, 0.95f, 1.0f}, 1.5f);
    return line;
}

}  // namespace

Level& BuildTrack(engine::Engine& engine, SceneObject& levels, const LevelRecord& record,
                  std::size_t index) {
    SceneObject& object = engine.CreateObject("Level_" + std::to_string(index + 1), &levels);
    // Switched off before anything is added, so the level is never live while half built.
    object.SetSwitchedOn(false);
    object.GetTransform().Position(record.origin);
    auto& level = object.AddBehaviour<Level>();
    SceneObject* spawn = nullptr;
    const world::Path& line = BuildCircuit(engine, object, record, spawn);
    level.playerPosition = *spawn;
    // Covers kerbs and run-off on both sides, so that a car off the tarmac still passes through
    // the zones. A width of 10 with a kerb of 1 and a run-off of 3 gives 18.
    const float across = record.width + 2.0f * (record.kerb + record.runOff);

    SceneObject& finish = At(engine, "Finish", object, line, line.Length() * record.finish);
    finish.Tag("Finished");
    Zone(finish, across);
    // Stays off until the checkpoint sequence arms it, so crossing the line earlier does not count
    // as finishing.
    finish.SetSwitchedOn(false);

    SceneObject& gates = engine.CreateObject("Checkpoints", &object);
    auto& sequence = gates.AddBehaviour<world::CheckpointSequence>();
    sequence.finish = finish;
    for (std::size_t k = 1; k <= record.checkpoints.size(); ++k) {
        const float along = line.Length() * record.checkpoints[k - 1];
        SceneObject& gate = At(engine, "Checkpoint_" + std::to_string(k), gates, line, along);
        Zone(gate, across);
        gate.AddBehaviour<world::Checkpoint>().sequence = sequence;
        // The list takes the gates in lap order, which the loop gets from the record's rising
        // shares. Gate and sequence refer to each other, so a new gate needs both links.
        sequence.checkpoints.emplace_back(gate);

        // Wrapped for a gate close to the start of the centreline: one at 10 on a lap of 400 has
        // its arrow at 385.
        SceneObject& arrow = At(engine, "GuideArrow_" + std::to_string(k), object, line,
                                line.Wrap(along - kArrowBeforeGate));
        arrow.Layer(kGuideLayer);
        Zone(arrow, across);
        arrow.AddBehaviour<ArrowOff>();
        // The tip is at z = 3, ahead of the base, so the arrow points along the track without a
        // turn of its own.
        Paint(arrow, engine::ShapeRenderer::Kind::Polygon,
              {{-2.5f, -2.0f}, {0.0f, 3.0f}, {2.5f, -2.0f}}, {1.0f, 0.8f, 0.1f, 0.9f});
    }
    return level;
}

Place BuildTrackPlace(engine::Engine& engine, std::string name, const LevelRecord& record) {
    SceneObject& root = engine.CreateObject(std::move(name));
    root.SetSwitchedOn(false);
    root.GetTransform().Position(record.origin);
    // The spawn is null only until the next line, where BuildCircuit fills it through its
    // reference parameter.
    Place place{&root, nullptr, &root.AddBehaviour<world::LaneNetwork>()};
    BuildCircuit(engine, root, record, place.spawn);
    return place;
}

}  // namespace scenes
