/*
 * Builds a road object from a layout: a spline centreline is sampled once, and surface, kerbs,
 * markings, barriers and lanes are all offsets of it, so they stay aligned. Shapes and colliders
 * are child objects given points in the road's own coordinates. The Road behaviour, added last,
 * receives the centreline and lanes converted to world coordinates for those that drive on it.
 * Positive offsets lie to the left of the centreline throughout.
 */
#include "platform/world/Road.h"

#include <algorithm>
#include <utility>

#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/ChainCollider.h"
#include "platform/engine/scene/SceneObject.h"

namespace world {

namespace {

using engine::SceneObject;
using engine::ShapeRenderer;

// Drawing orders below the cars: run-off, tarmac, kerbs, markings.
constexpr int kRunOffOrder = -40;
// The orders rise from run-off to markings because these layers overlap and the later ones must
// cover the earlier.
constexpr int kTarmacOrder = -30;
constexpr int kKerbOrder = -20;
constexpr int kMarkingOrder = -10;
constexpr float kKerbStripe = 2.0f;
constexpr float kDash = 3.0f;
constexpr float kDashGap = 4.0f;
constexpr float kLineWidth = 0.25f;
constexpr float kBarrierWidth = 0.6f;

// Each shape gets a child object of its own under the road. The reference returned lets callers
// set what differs, such as width and dashes.
ShapeRenderer& Shape(engine::Engine& engine, SceneObject& road, std::string name,
                     ShapeRenderer::Kind kind, std::vector<Vec2> points, engine::Color color,
                     int order, bool closed) {
    SceneObject& object = engine.CreateObject(std::move(name), &road);
    auto& shape = object.AddBehaviour<ShapeRenderer>();
    shape.kind = kind;
    shape.Points(std::move(points));
    shape.color = color;
    shape.drawOrder = order;
    shape.closed = closed;
    return shape;
}

void Line(engine::Engine& engine, SceneObject& road, std::string name, const Path& path,
          engine::Color color, float width, bool dashed) {
    auto& line = Shape(engine, road, std::move(name), ShapeRenderer::Kind::Polyline, path.Points(),
                       color, kMarkingOrder, path.Closed());
    line.width = width;
    if (dashed) {
        line.dashLength = kDash;
        line.gapLength = kDashGap;
    }
}

// The path is rebuilt rather than copied, so its distances are measured again between the
// transformed points.
Path ToWorld(const Path& local, const engine::Transform& at) {
    std::vector<Vec2> points;
    points.reserve(local.Points().size());
    for (Vec2 p : local.Points()) {
        points.push_back(Ground(at.ToWorld({p.x, 0.0f, p.y})));
    }
    return Path(std::move(points), local.Closed());
}

// Lane markings: solid edge lines, a solid divider between opposite directions and dashes
// between lanes that run the same way.
void Markings(engine::Engine& engine, SceneObject& road, const Path& centre,
              const RoadLayout& layout, const RoadLook& look) {
    const float half = layout.width / 2.0f;
    // Edge lines sit half a unit inside the tarmac: a road 10 wide has them at 4.5 and -4.5.
    Line(engine, road, "EdgeLeft", centre.Offset(half - 0.5f), look.marking, kLineWidth, false);
    Line(engine, road, "EdgeRight", centre.Offset(-half + 0.5f), look.marking, kLineWidth, false);
    // A sorted copy, since the layout may list lanes in any order and lines belong between
    // sideways neighbours.
    std::vector<LaneLayout> lanes = layout.lanes;
    std::sort(lanes.begin(), lanes.end(),
              [](const LaneLayout& a, const LaneLayout& b) { return a.offset < b.offset; });
    for (std::size_t i = 1; i < lanes.size(); ++i) {
        // Lanes at -2 and 2 get one line at 0: solid in the divider colour if they run opposite
        // ways, dashed in the marking colour if they run the same way. A single lane gets none.
        const bool opposite = lanes[i].withCentreline != lanes[i - 1].withCentreline;
        Line(engine, road, "LaneLine_" + std::to_string(i),
             centre.Offset((lanes[i].offset + lanes[i - 1].offset) / 2.0f),
             opposite ? look.divider : look.marking, kLineWidth, !opposite);
    }
}

}  // namespace

// Left and right points alternate, as a strip of triangles needs, which relies on Offset keeping
// the point count. A closed path repeats its first pair to fill the last gap; the strips are
// therefore passed to Shape as not closed.
std::vector<Vec2> StripPoints(const Path& path, float leftOffset, float rightOffset) {
    const Path left = path.Offset(leftOffset);
    const Path right = path.Offset(rightOffset);
    std::vector<Vec2> points;
    points.reserve(2 * path.Points().size() + 2);
    for (std::size_t i = 0; i < path.Points().size(); ++i) {
        points.push_back(left.Points()[i]);
        points.push_back(right.Points()[i]);
    }
    if (path.Closed() && !path.Points().empty()) {
        points.push_back(left.Points()[0]);
        points.push_back(right.Points()[0]);
    }
    return points;
}

Road& BuildRoad(engine::Engine& engine, SceneObject& parent, std::string name,
                const RoadLayout& layout, int barrierLayer, const RoadLook& look) {
    SceneObject& object = engine.CreateObject(std::move(name), &parent);
    const Path centre = Path::Spline(layout.centreline, layout.closed, layout.spacing);
    // Offsets add up outwards from the centre: width 10, kerb 1 and run-off 4 give a tarmac edge
    // at 5, a kerb edge at 6 and the wall at 10.
    const float half = layout.width / 2.0f;
    const float kerbOuter = half + layout.kerbWidth;
    const float wall = kerbOuter + layout.runOff;

    using Kind = ShapeRenderer::Kind;
    // Spans from wall to wall beneath the tarmac and kerbs, so no seam can open between them.
    Shape(engine, object, "RunOff", Kind::Strip, StripPoints(centre, wall, -wall), look.runOff,
          kRunOffOrder, false);
    Shape(engine, object, "Surface", Kind::Strip, StripPoints(centre, half, -half), look.tarmac,
          kTarmacOrder, false);
    // A kerb is a thick line along its own middle: with the tarmac edge at 5 and a kerb width of
    // 1, the line runs at 5.5 and covers 5 to 6.
    for (const auto& [side, offset] : {std::pair{"Left", half + layout.kerbWidth / 2},
                                       {"Right", -half - layout.kerbWidth / 2}}) {
        const Path kerb = centre.Offset(offset);
        auto& base = Shape(engine, object, std::string("Kerb") + side, Kind::Polyline,
                           kerb.Points(), look.kerbBase, kKerbOrder, centre.Closed());
        base.width = layout.kerbWidth;
        auto& stripes = Shape(engine, object, std::string("KerbStripes") + side, Kind::Polyline,
                              kerb.Points(), look.kerbStripe, kKerbOrder, centre.Closed());
        stripes.width = layout.kerbWidth;
        // Equal dash and gap lengths leave the base colour showing for half of the kerb.
        stripes.dashLength = kKerbStripe;
        stripes.gapLength = kKerbStripe;
    }
    Markings(engine, object, centre, layout, look);

    if (layout.barriers) {
        for (const auto& [side, offset] :
             {std::pair{"BarrierLeft", wall}, {"BarrierRight", -wall}}) {
            SceneObject& barrier = engine.CreateObject(side, &object);
            barrier.Tag("Barrier");
            barrier.Layer(barrierLayer);
            // A chain blocks on the right of its direction: the right barrier runs backwards.
            const Path line =
                offset > 0.0f ? centre.Offset(offset) : centre.Offset(offset).Reversed();
            auto& chain = barrier.AddBehaviour<engine::ChainCollider>();
            // The collider and the drawn line share the same points, so the visible wall is where
            // cars are stopped.
            chain.Points(line.Points());
            chain.Loop(line.Closed());
            auto& look3d = barrier.AddBehaviour<ShapeRenderer>();
            look3d.kind = Kind::Polyline;
            look3d.Points(line.Points());
            look3d.closed = line.Closed();
            look3d.width = kBarrierWidth;
            look3d.color = look.barrier;
        }
    }

    auto& road = object.AddBehaviour<Road>();
    // The conversion uses the road's transform as it is now; moving the object afterwards does not
    // move the stored centreline and lanes.
    const engine::Transform& at = object.GetTransform();
    road.centreline = ToWorld(centre, at);
    road.width = layout.width;
    for (const LaneLayout& lane : layout.lanes) {
        const Path path = ToWorld(centre.Offset(lane.offset), at);
        // Lanes are stored in layout order, each in its direction of travel: one running against
        // the centreline is offset first and then reversed, so its offset keeps the centreline's
        // left and right.
        road.lanes.push_back(lane.withCentreline ? path : path.Reversed());
    }
    return road;
}

}  // namespace world
