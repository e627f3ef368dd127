/*
 * Builds the two open places, each a switched-off root that holds streets, walled blocks, a
 * boundary, a route and a spawn point. Both builders position the root first, then lay streets and
 * lanes from a Grid and fill the gaps between them with blocks; free roam adds a drift park, the
 * police city a depot bay. Geometry is local to the root, but lanes, routes and depot poses are
 * stored in world coordinates, so moving the root afterwards would part them from the ground. A
 * Vec2 here holds x and z, with z growing northwards.
 */
#include "scenes/Places.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/ChainCollider.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/world/Road.h"
#include "scenes/SceneLayers.h"
#include "scenes/Scenery.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::ShapeRenderer;
using engine::Vec2;
using engine::Vec3;

// Shared by the road layout and the block inset, so that block walls stand at the outer edge of
// the kerb.
constexpr float kStreetKerb = 1.0f;
constexpr engine::Color kTarmac{0.22f, 0.22f, 0.24f, 1.0f};
constexpr engine::Color kCone{1.0f, 0.45f, 0.05f, 1.0f};
constexpr engine::Color kPaint{0.95f, 0.95f, 0.95f, 1.0f};

/// Streets on the lines x = xs[i] and z = zs[j], crossing at every pair.
struct Grid {
    // Both lists must be non-empty and ascending: the first and last entries are taken as the
    // outer streets, and neighbours as the two sides of a block. Neighbours must also lie further
    // apart than a road and its kerbs.
    std::vector<float> xs, zs;
    float roadWidth;
    int lanesEachWay;
    float laneWidth;
};

// Shoelace sum, positive when the loop runs anticlockwise seen with x to the right and z up. The
// corners (0,0), (2,0), (2,1), (0,1) give 2, and the same corners in reverse give -2. The modulo
// joins the last point back to the first.
float SignedArea(const std::vector<Vec2>& loop) {
    float area = 0.0f;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Vec2 a = loop[i];
        const Vec2 b = loop[(i + 1) % loop.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2.0f;
}

// A chain blocks on the right of its direction of travel: a wall round a block runs with the
// block on its left, a boundary with the place on its right.
void Wall(engine::Engine& engine, SceneObject& parent, std::string name, std::vector<Vec2> loop,
          bool keepInside) {
    // Callers may list a loop in either direction. A block's loop ends up anticlockwise, with the
    // block on its left, and a boundary's clockwise, with the place on its right.
    if ((SignedArea(loop) > 0.0f) == keepInside) {
        std::reverse(loop.begin(), loop.end());
    }
    SceneObject& wall = engine.CreateObject(std::move(name), &parent);
    wall.Tag("Barrier");
    wall.Layer(kBarrierLayer);
    auto& chain = wall.AddBehaviour<engine::ChainCollider>();
    // The collider gets its points before the renderer's call below moves the loop away.
    chain.Points(loop);
    chain.Loop(true);
    auto& edge = wall.AddBehaviour<ShapeRenderer>();
    edge.kind = ShapeRenderer::Kind::Polyline;
    edge.Points(std::move(loop));
    edge.closed = true;
    edge.width = 0.6f;
    edge.color = {0.7f, 0.7f, 0.75f, 1.0f};
}

// Adds a flat filled shape without a collider, so it is drawn but stops nothing.
void Ground(engine::Engine& engine, SceneObject& parent, std::string name,
            std::vector<Vec2> polygon, engine::Color colour, int order) {
    auto& shape = engine.CreateObject(std::move(name), &parent).AddBehaviour<ShapeRenderer>();
    shape.kind = ShapeRenderer::Kind::Polygon;
    shape.Points(std::move(polygon));
    shape.color = colour;
    shape.drawOrder = order;
}

// Corners run anticlockwise when x0 < x1 and z0 < z1.
std::vector<Vec2> Rect(float x0, float z0, float x1, float z1) {
    return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
}

// One lane segment between two crossings, `offset` to the right of its direction.
void LaneSegment(world::LaneNetwork& lanes, Vec3 origin, Vec2 from, Vec2 to, float offset) {
    // The two ends must differ, or there is no direction to normalise. Going north, (0, 1), the
    // right-hand vector is (1, 0), which is east. Adding the origin turns local points into the
    // world coordinates the network holds.
    const Vec2 direction = world::Normalized(to - from);
    const Vec2 right{direction.y, -direction.x};
    const Vec2 base{origin.x, origin.z};
    lanes.Add(world::Path({base + from + right * offset, base + to + right * offset}, false));
}

// Lays one unbroken road along every grid line, but cuts the lanes at the crossings and links them
// afterwards. The place must already be at its final position, because the lanes take their origin
// from it here.
void Streets(engine::Engine& engine, SceneObject& place, const Grid& grid,
             world::LaneNetwork& lanes) {
    const float half = grid.roadWidth / 2.0f;
    const Vec3 origin = place.GetTransform().Position();
    world::RoadLayout street;
    street.width = grid.roadWidth;
    street.kerbWidth = kStreetKerb;
    street.runOff = 0.0f;
    street.barriers = false;
    for (int k = 0; k < grid.lanesEachWay; ++k) {
        // Lane centres lie half a lane, one and a half lanes and so on from the centreline: with
        // two lanes of 3.5 they are 1.75 and 5.25 on either side. The lane loop further down uses
        // the same formula and must stay in step with this one.
        const float offset = (static_cast<float>(k) + 0.5f) * grid.laneWidth;
        street.lanes.push_back({-offset, true});
        street.lanes.push_back({offset, false});
    }
    // Half a road width beyond the outer lines lets the streets fill the corner crossings
    // completely.
    const float x0 = grid.xs.front() - half, x1 = grid.xs.back() + half;
    const float z0 = grid.zs.front() - half, z1 = grid.zs.back() + half;
    int count = 0;
    for (const float z : grid.zs) {
        street.centreline = {{x0, z}, {x1, z}};
        world::BuildRoad(engine, place, "Street_" + std::to_string(++count), street, kBarrierLayer);
    }
    for (const float x : grid.xs) {
        street.centreline = {{x, z0}, {x, z1}};
        world::BuildRoad(engine, place, "Street_" + std::to_string(++count), street, kBarrierLayer);
    }
    for (int k = 0; k < grid.lanesEachWay; ++k) {
        const float offset = (static_cast<float>(k) + 0.5f) * grid.laneWidth;
        for (const float z : grid.zs) {
            for (std::size_t i = 0; i + 1 < grid.xs.size(); ++i) {
                // Segments stop at the near edge of each crossing: between the lines -120 and -40
                // with 16-wide roads they run from -112 to -48. Swapping the ends gives the
                // opposite lane, since the offset is taken to the right of travel.
                const Vec2 a{grid.xs[i] + half, z}, b{grid.xs[i + 1] - half, z};
                LaneSegment(lanes, origin, a, b, offset);
                LaneSegment(lanes, origin, b, a, offset);
            }
        }
        for (const float x : grid.xs) {
            for (std::size_t j = 0; j + 1 < grid.zs.size(); ++j) {
                const Vec2 a{x, grid.zs[j] + half}, b{x, grid.zs[j + 1] - half};
                LaneSegment(lanes, origin, a, b, offset);
                LaneSegment(lanes, origin, b, a, offset);
            }
        }
    }
    // Called once all segments are in. The distance passed exceeds the road width that separates a
    // lane's end from its continuation straight across a crossing: 24 against 16 in free roam, 35
    // against 28 in the police city.
    lanes.LinkEnds(grid.roadWidth + 2.0f * grid.laneWidth);
    BuildCrossings(engine, place, grid.xs, grid.zs, grid.roadWidth);
}

// The blocks between the streets; `notch` cuts a bay into the first block's south side.
void Blocks(engine::Engine& engine, SceneObject& place, const Grid& grid,
            const std::vector<Vec2>& notch) {
    // For 28-wide streets this is 15, so the block between the lines -300 and 0 spans -285 to -15.
    const float inset = grid.roadWidth / 2.0f + kStreetKerb;
    int count = 0;
    for (std::size_t i = 0; i + 1 < grid.xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < grid.zs.size(); ++j) {
            const float x0 = grid.xs[i] + inset, x1 = grid.xs[i + 1] - inset;
            const float z0 = grid.zs[j] + inset, z1 = grid.zs[j + 1] - inset;
            const std::string name = "Block_" + std::to_string(++count);
            std::vector<Vec2> outline{{x0, z0}};
            // The first block is the south-west one. The notch goes in between its south-west and
            // south-east corners, so its points must run from west to east and begin and end on
            // the south side.
            if (count == 1) {
                outline.insert(outline.end(), notch.begin(), notch.end());
            }
            outline.insert(outline.end(), {{x1, z0}, {x1, z1}, {x0, z1}});
            std::vector<float> bay;
            if (count == 1 && !notch.empty()) {
                // The bay as x0, z0, x1, z1, with the depth taken from the second notch point, so
                // a notch needs at least two points. The depot's notch gives -250, -285, -215,
                // -255. The swap below keeps the smaller x first.
                bay = {notch.front().x, notch.front().y, notch.back().x, notch[1].y};
                if (bay[0] > bay[2]) {
                    std::swap(bay[0], bay[2]);
                }
            }
            // The multiple of the count differs from block to block but is the same on every
            // build.
            BuildCityBlock(engine, place, name + "_Ground", x0, z0, x1, z1,
                           static_cast<unsigned>(count) * 7919u, bay);
            Wall(engine, place, name, std::move(outline), false);
        }
    }
}

// The position is local to the place. The heading is in degrees about the vertical axis, 0 facing
// north and 90 facing east.
SceneObject& Spawn(engine::Engine& engine, SceneObject& place, Vec2 at, float heading) {
    SceneObject& spawn = engine.CreateObject("SpawnPoint", &place);
    spawn.GetTransform().LocalPosition({at.x, 0.0f, at.y});
    spawn.GetTransform().LocalEuler({0.0f, heading, 0.0f});
    return spawn;
}

void Cone(engine::Engine& engine, SceneObject& parent, Vec2 at) {
    SceneObject& cone = engine.CreateObject("Cone", &parent);
    cone.Tag("Cone");
    cone.Layer(kConeLayer);
    cone.GetTransform().LocalPosition({at.x, 0.0f, at.y});
    // A cone is a movable body rather than a fixed obstacle, and the damping makes it lose its
    // speed after a knock.
    auto& body = cone.AddBehaviour<engine::RigidBody>();
    body.Mass(4.0f);
    body.LinearDamping(4.0f);
    body.AngularDamping(4.0f);
    cone.AddBehaviour<engine::CircleCollider>().Radius(0.4f);
    auto& look = cone.AddBehaviour<ShapeRenderer>();
    look.kind = ShapeRenderer::Kind::Dots;
    look.Points({{0.0f, 0.0f}});
    look.width = 0.8f;
    look.color = kCone;
}

// A figure of eight (x = a sin t, z = b sin t cos t) round `centre`, starting at the crossing.
world::Path FigureOfEight(Vec2 centre, float a, float b) {
    std::vector<Vec2> points;
    constexpr int kSamples = 160;
    for (int k = 0; k < kSamples; ++k) {
        // t stops one step short of a full turn, because the closed path itself joins the last
        // sample to the first. The curve reaches a to either side but only b / 2 up and down, as
        // sin t cos t peaks at one half.
        const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / kSamples;
        points.push_back(centre + Vec2{a * std::sin(t), b * std::sin(t) * std::cos(t)});
    }
    return world::Path(std::move(points), true);
}

// Only shifts the points, so it matches the scene as long as the root is neither turned nor
// scaled.
world::Path ToWorld(const world::Path& local, Vec3 origin) {
    std::vector<Vec2> points;
    for (Vec2 p : local.Points()) {
        points.push_back({p.x + origin.x, p.y + origin.z});
    }
    return world::Path(std::move(points), local.Closed());
}

}  // namespace

Place BuildFreeRoam(engine::Engine& engine, std::string name, Vec3 origin) {
    SceneObject& root = engine.CreateObject(std::move(name));
    root.SetSwitchedOn(false);
    // Must come before Streets, which reads this position for the lanes.
    root.GetTransform().Position(origin);
    Place place{&root, nullptr, &root.AddBehaviour<world::LaneNetwork>()};
    // Four lines each way, 80 apart, enclose nine blocks.
    const Grid grid{{-120, -40, 40, 120}, {-120, -40, 40, 120}, 16.0f, 1, 4.0f};
    Streets(engine, root, grid, *place.lanes);
    Blocks(engine, root, grid, {});
    const float edge = 120.0f + 8.0f;
    // One loop surrounds both the streets and the park. It leaves the north edge open from x = -80
    // to 80, so cars can drive from the northern street onto the tarmac.
    Wall(engine, root, "Boundary",
         {{-edge, -edge},
          {edge, -edge},
          {edge, edge},
          {80, edge},
          {80, 330},
          {-80, 330},
          {-80, edge},
          {-edge, edge}},
         true);

    SceneObject& park = engine.CreateObject("DriftPark", &root);
    Ground(engine, park, "Tarmac", Rect(-80, edge, 80, 330), kTarmac, -44);
    const Vec2 centre{0.0f, 230.0f};
    // Spans x from -55 to 55 and z from 195 to 265, within the park's 128 to 330.
    const world::Path eight = FigureOfEight(centre, 55.0f, 70.0f);
    auto& paint = engine.CreateObject("FigureOfEight", &park).AddBehaviour<ShapeRenderer>();
    paint.kind = ShapeRenderer::Kind::Polyline;
    paint.Points(eight.Points());
    paint.closed = true;
    paint.width = 0.4f;
    paint.dashLength = 2.0f;
    paint.gapLength = 2.0f;
    paint.color = kPaint;
    SceneObject& cones = engine.CreateObject("Cones", &park);
    for (const float side : {-1.0f, 1.0f}) {
        for (int k = 0; k < 8; ++k) {
            const float angle = std::numbers::pi_v<float> * static_cast<float>(k) / 4.0f;
            // Eight cones, 45 degrees apart, form a ring of radius 6 inside each loop of the
            // eight.
            Cone(engine, cones,
                 centre + Vec2{side * 30.0f + 6.0f * std::cos(angle), 6.0f * std::sin(angle)});
        }
    }
    // Eight cones from -70 to 70 make a row 12 short of the park's north wall.
    for (float x = -70.0f; x <= 70.0f; x += 20.0f) {
        Cone(engine, cones, {x, 318.0f});
    }
    root.AddBehaviour<world::Route>().path = ToWorld(eight, origin);
    // The spawn is a child of the root and so takes the local path, while the route above takes
    // the shifted one. atan2 of x over z gives a heading from north; at the crossing the curve
    // leaves along (55, 70), about 38 degrees.
    place.spawn = &Spawn(engine, root, eight.PointAt(0.0f),
                         std::atan2(eight.DirectionAt(0.0f).x, eight.DirectionAt(0.0f).y) * 180.0f /
                             std::numbers::pi_v<float>);
    return place;
}

// The parking poses are appended to `depot`, and what it already holds is kept.
Place BuildPoliceCity(engine::Engine& engine, std::string name, Vec3 origin,
                      std::vector<GroundPose>& depot) {
    SceneObject& root = engine.CreateObject(std::move(name));
    root.SetSwitchedOn(false);
    root.GetTransform().Position(origin);
    Place place{&root, nullptr, &root.AddBehaviour<world::LaneNetwork>()};
    const Grid grid{{-300, 0, 300}, {-300, 0, 300}, 28.0f, 2, 3.5f};
    Streets(engine, root, grid, *place.lanes);
    // The depot: a bay in the south-west block that opens onto the south street.
    const float south = -300.0f + 14.0f + kStreetKerb;
    Blocks(engine, root, grid,
           {{-250, south}, {-250, south + 30}, {-215, south + 30}, {-215, south}});
    // Parked in a row just inside its mouth, noses towards the spawn.
    for (const float x : {-229.0f, -237.0f, -245.0f}) {
        // World positions at z = -278 in the local frame, inside the bay's -285 to -255, and 8
        // apart. Heading 90 faces east, towards the spawn at x = -150.
        depot.push_back({origin + Vec3{x, 0.0f, south + 7.0f}, 90.0f});
    }
    // 315: the outer street's line, half its width and the kerb.
    const float edge = 300.0f + 14.0f + kStreetKerb;
    Wall(engine, root, "Boundary", Rect(-edge, -edge, edge, edge), true);

    // Round the outer ring, rounding each corner of the crossing.
    const world::Path ring = world::Path::Spline({{-150, -300},
                                                  {260, -300},
                                                  {292, -292},
                                                  {300, -260},
                                                  {300, 260},
                                                  {292, 292},
                                                  {260, 300},
                                                  {-260, 300},
                                                  {-292, 292},
                                                  {-300, 260},
                                                  {-300, -260},
                                                  {-292, -292},
                                                  {-260, -300}},
                                                 true, 3.0f);
    root.AddBehaviour<world::Route>().path = ToWorld(ring, origin);
    // Repeats the first point of the ring and the eastward direction of its first leg, so a car
    // starts on the route facing along it. Change them together.
    place.spawn = &Spawn(engine, root, {-150.0f, -300.0f}, 90.0f);
    return place;
}

}  // namespace scenes
