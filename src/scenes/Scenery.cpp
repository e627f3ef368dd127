/*
 * Decorates the ground around a race track or a city's streets with flat shapes, the same ones for
 * the same input. LayOutScenery only computes: it samples the road's centreline, tries pieces in
 * rows on both sides and keeps those clear of road, water and one another. BuildScenery turns such
 * a layout into engine objects, while BuildCrossings and BuildCityBlock work straight from
 * coordinates. Except for the crossings, shapes are gathered in a Painter and appear only once its
 * Build is called. A Vec2's y stands for world z, and headings are degrees from +z towards +x.
 */
#include "scenes/Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/Collider.h"
#include "platform/world/Path.h"
#include "scenes/SceneLayers.h"

namespace scenes {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::ShapeRenderer;
using engine::Vec2;

// Drawing orders: the place's ground under everything of the road (its run-off is -40), the
// pieces over the road's markings and under the cars.
constexpr int kGroundOrder = -60;
// Quay edges and track beds are drawn one step lower, at -56, so this has to stay more than one
// step above the ground's -60 for them to show.
constexpr int kFeatureOrder = -55;
constexpr int kPieceOrder = -8;
// Roof boxes and lit windows go one higher, at -6, so the pieces take up three levels in all.
constexpr int kPieceTopOrder = -7;
// How far the ground reaches past the centreline's bounding box on each side. Generated pieces
// that do not fit on it are dropped, so a smaller margin thins out the outer rows.
constexpr float kGroundMargin = 70.0f;
constexpr float kClearance = 1.5f;

/// A small deterministic generator, so a track's scenery never touches the game's random
/// numbers.
class Dice {
  public:
    // The added 1 gives seed 0 a non-zero state. The shifts and xors below need one, as from zero
    // they produce only zero.
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    // Advances the state once per call, so an extra or missing draw changes every value after it.
    // The remainder gives 10000 even steps from low up to just under high: with a remainder of
    // 5000, the range 10 to 22 gives 16.
    float Between(float low, float high) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return low + (high - low) * static_cast<float>(state_ % 10000u) / 10000.0f;
    }
    // Returns an index below count, which must be at least 1 because count - 1 would wrap around
    // at 0. A draw of 0.5 with five entries gives 2.5, cut to index 2.
    std::size_t Pick(std::size_t count) {
        return std::min(count - 1, static_cast<std::size_t>(Between(0.0f, 1.0f) * count));
    }

  private:
    std::uint32_t state_;
};

// The 32-bit FNV-1a hash. Unlike std::hash, its result is fixed by the algorithm, so a name leads
// to the same scenery with every standard library; the cast keeps bytes above 127 equal whether
// char is signed or not.
std::uint32_t Seed(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

constexpr Color Shade(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

// Exact comparison is enough for batching, since equal colours come from the same constants and
// the same arithmetic. A colour that differs in the last bit simply gets a batch of its own.
bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// Shapes gathered by colour and drawn as one renderer each: rectangles as one strip (with
/// zero-area joins between them), circles of one size as one set of dots.
class Painter {
  public:
    // size.y runs along the heading and size.x across it. At heading 0 forward is +z and right is
    // +x; at 90 forward is +x and right is -z.
    void Rect(Vec2 centre, Vec2 size, float heading, Color color, int order = kPieceOrder) {
        const float turn = heading * std::numbers::pi_v<float> / 180.0f;
        const Vec2 forward{std::sin(turn) * size.y / 2.0f, std::cos(turn) * size.y / 2.0f};
        const Vec2 right{std::cos(turn) * size.x / 2.0f, -std::sin(turn) * size.x / 2.0f};
        std::vector<Vec2>& strip = Batch(color, order, 0.0f).points;
        if (!strip.empty()) {
            const Vec2 last = strip.back();
            const Vec2 first = centre - forward - right;
            // Repeating the old end and the new start makes each triangle between two rectangles
            // degenerate, so nothing is drawn there. Four extra points, an even number, also leave
            // the winding of the next rectangle unchanged.
            strip.insert(strip.end(), {last, last, first, first});
        }
        strip.insert(strip.end(), {centre - forward - right, centre - forward + right,
                                   centre + forward - right, centre + forward + right});
    }
    void Dot(Vec2 at, float diameter, Color color, int order = kPieceOrder) {
        // Sizes rounded to a quarter metre keep the batches few.
        const float width = std::max(0.25f, std::round(diameter * 4.0f) / 4.0f);
        // A diameter of 1.9 becomes 2.0. The lower limit of 0.25 also keeps the width above 0, the
        // value that marks a batch of rectangles.
        Batch(color, order, width).points.push_back(at);
    }
    // Creates one child object per batch, whatever the number of shapes in it. Nothing is cleared,
    // so a second call would create the same objects again.
    void Build(engine::Engine& engine, SceneObject& parent) const {
        for (const Shapes& shapes : batches_) {
            auto& shape = engine.CreateObject(shapes.width > 0.0f ? "Dots" : "Rects", &parent)
                              .AddBehaviour<ShapeRenderer>();
            shape.kind =
                shapes.width > 0.0f ? ShapeRenderer::Kind::Dots : ShapeRenderer::Kind::Strip;
            shape.Points(shapes.points);
            shape.width = shapes.width;
            shape.color = shapes.color;
            shape.drawOrder = shapes.order;
        }
    }

  private:
    struct Shapes {
        Color color;
        int order;
        float width;  // 0 for rectangles
        std::vector<Vec2> points;
    };
    // Finds the batch by a linear search or adds one. The reference holds only until the next
    // call, because adding a batch may move the vector's elements.
    Shapes& Batch(Color color, int order, float width) {
        for (Shapes& shapes : batches_) {
            if (Same(shapes.color, color) && shapes.order == order && shapes.width == width) {
                return shapes;
            }
        }
        return batches_.emplace_back(Shapes{color, order, width, {}});
    }
    std::vector<Shapes> batches_;
};

/// What a place is made of: its ground colour and the pieces its rows are drawn from.
struct Choice {
    // Has to be a kind that Piece knows; others are laid out but draw nothing.
    const char* kind;
    // Width and length are drawn separately between these. Round pieces use only the width as
    // their diameter, while the length still counts towards the space kept around them.
    Vec2 smallest, largest;
    // Relative to the sum of the style's weights, which need not be 1: with 5, 3 and 1 the first
    // choice comes up five times in nine.
    float weight;
};
struct Style {
    Color ground;
    std::vector<Choice> choices;
    // Rows on each side of the road, counted outwards.
    int rows;
    // The basic step along a row; rows lie this distance plus 4 apart.
    float spacing;
};

// Returns a reference to a static style, so callers may keep it. A place not in the table gets the
// park's style.
const Style& StyleOf(const std::string& place) {
    static const Style harbour{Shade(0.56f, 0.55f, 0.52f),
                               {{"container", {2.6f, 12.0f}, {2.6f, 12.0f}, 5},
                                {"container", {2.6f, 6.0f}, {2.6f, 6.0f}, 3},
                                {"building", {14, 18}, {22, 30}, 1}},
                               3,
                               9.0f};
    static const Style industrial{Shade(0.42f, 0.42f, 0.44f),
                                  {{"building", {18, 24}, {30, 40}, 3},
                                   {"tank", {8, 8}, {12, 12}, 2},
                                   {"container", {2.6f, 6.0f}, {2.6f, 12.0f}, 2}},
                                  2,
                                  16.0f};
    static const Style park{Shade(0.33f, 0.56f, 0.3f),
                            {{"tree", {4, 4}, {7, 7}, 6}, {"rock", {1.5f, 1.5f}, {2.5f, 2.5f}, 1}},
                            4,
                            8.0f};
    static const Style city{Shade(0.62f, 0.62f, 0.6f),
                            {{"building", {12, 12}, {20, 24}, 4},
                             {"tree", {3.5f, 3.5f}, {5, 5}, 2},
                             {"car", {2, 4.4f}, {2, 4.6f}, 2}},
                            2,
                            12.0f};
    static const Style river{Shade(0.36f, 0.58f, 0.32f),
                             {{"tree", {4, 4}, {8, 8}, 5}, {"building", {8, 10}, {12, 14}, 1}},
                             3,
                             10.0f};
    static const Style hill{Shade(0.47f, 0.52f, 0.33f),
                            {{"tree", {3, 3}, {5, 5}, 4}, {"rock", {2, 2}, {5, 5}, 3}},
                            4,
                            8.0f};
    static const Style railyard{
        Shade(0.46f, 0.43f, 0.39f),
        {{"container", {3.0f, 14.0f}, {3.0f, 16.0f}, 4}, {"building", {12, 20}, {16, 30}, 1}},
        2,
        10.0f};
    static const Style quarry{Shade(0.76f, 0.66f, 0.47f),
                              {{"rock", {3, 3}, {8, 8}, 4}, {"car", {3, 7}, {3.4f, 8}, 1}},
                              3,
                              11.0f};
    static const Style rooftops{Shade(0.36f, 0.34f, 0.37f),
                                {{"building", {3, 4}, {6, 8}, 3}, {"tank", {4, 4}, {6, 6}, 1}},
                                3,
                                9.0f};
    static const Style night{Shade(0.13f, 0.14f, 0.18f),
                             {{"building", {12, 12}, {20, 24}, 4},
                              {"tree", {3.5f, 3.5f}, {5, 5}, 1},
                              {"car", {2, 4.4f}, {2, 4.6f}, 1}},
                             2,
                             12.0f};
    static const std::pair<const char*, const Style*> styles[] = {
        {"harbour", &harbour},   {"industrial", &industrial}, {"park", &park},
        {"city", &city},         {"river", &river},           {"hill", &hill},
        {"railyard", &railyard}, {"quarry", &quarry},         {"rooftops", &rooftops},
        {"night", &night}};
    for (const auto& [name, style] : styles) {
        if (place == name) {
            return *style;
        }
    }
    return park;
}

const Choice& Draw(const Style& style, Dice& dice) {
    float total = 0.0f;
    for (const Choice& choice : style.choices) {
        total += choice.weight;
    }
    float pick = dice.Between(0.0f, total);
    for (const Choice& choice : style.choices) {
        if ((pick -= choice.weight) <= 0.0f) {
            return choice;
        }
    }
    // Reached only if rounding leaves a small remainder after the last weight.
    return style.choices.back();
}

// Half the diagonal: the circle that holds the rectangle at any heading, so the spacing tests can
// ignore rotation. A 2.6 by 12 container gets about 6.1.
float Radius(Vec2 size) {
    return 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
}

// A positive margin widens the rectangle and a negative one shrinks it. With a piece's radius as
// margin, this tells whether its circle may touch the rectangle, erring on the near side at the
// corners.
bool Inside(Vec2 p, float x0, float z0, float x1, float z1, float margin) {
    return p.x > x0 - margin && p.x < x1 + margin && p.y > z0 - margin && p.y < z1 + margin;
}

// ---- drawing the pieces

void Building(Painter& paint, const SceneryPiece& piece, const std::string& place, Dice& dice) {
    static const Color roofs[] = {Shade(0.55f, 0.3f, 0.25f), Shade(0.45f, 0.47f, 0.52f),
                                  Shade(0.7f, 0.66f, 0.58f), Shade(0.32f, 0.38f, 0.45f),
                                  Shade(0.6f, 0.52f, 0.4f)};
    const bool dark = place == "night";
    // Night roofs share one colour and take no draw from the dice; elsewhere each building takes
    // exactly one.
    const Color roof = dark ? Shade(0.2f, 0.21f, 0.26f) : roofs[dice.Pick(std::size(roofs))];
    paint.Rect(piece.at, piece.size, piece.heading,
               Shade(roof.r * 0.7f, roof.g * 0.7f, roof.b * 0.7f));
    // The roof is 0.6 smaller on each side, so the darker rectangle beneath shows as a rim.
    paint.Rect(piece.at, {piece.size.x - 1.2f, piece.size.y - 1.2f}, piece.heading, roof,
               kPieceTopOrder);
    if (dark) {
        // Lit windows along the long side.
        const float turn = piece.heading * std::numbers::pi_v<float> / 180.0f;
        const Vec2 forward{std::sin(turn), std::cos(turn)};
        // Windows stand 3 apart, starting 2 from one end and stopping before the last metre. A
        // building 12 long gets them at -4, -1 and 2 from its middle.
        for (float d = -piece.size.y / 2.0f + 2.0f; d < piece.size.y / 2.0f - 1.0f; d += 3.0f) {
            paint.Rect(piece.at + forward * d, {1.0f, 1.2f}, piece.heading,
                       Shade(0.95f, 0.85f, 0.4f), kPieceTopOrder + 1);
        }
    } else if (piece.size.x > 6.0f) {
        // A box on the roof.
        paint.Rect(piece.at, {piece.size.x / 4.0f, piece.size.y / 5.0f}, piece.heading,
                   Shade(0.8f, 0.8f, 0.78f), kPieceTopOrder + 1);
    }
}

// Draws one piece in one or more layers, with colours that may depend on the place. Where the
// place fixes the colour, no draw is taken, and an unknown kind draws nothing.
void Piece(Painter& paint, const SceneryPiece& piece, const std::string& place, Dice& dice) {
    const std::string& kind = piece.kind;
    if (kind == "building") {
        Building(paint, piece, place, dice);
    } else if (kind == "container") {
        static const Color paints[] = {Shade(0.75f, 0.2f, 0.15f), Shade(0.15f, 0.35f, 0.65f),
                                       Shade(0.2f, 0.55f, 0.3f), Shade(0.9f, 0.55f, 0.1f),
                                       Shade(0.55f, 0.55f, 0.58f)};
        const Color color =
            place == "railyard" ? Shade(0.45f, 0.25f, 0.15f) : paints[dice.Pick(std::size(paints))];
        paint.Rect(piece.at, piece.size, piece.heading, color);
        paint.Rect(piece.at, {piece.size.x * 0.25f, piece.size.y - 0.6f}, piece.heading,
                   Shade(color.r * 0.8f, color.g * 0.8f, color.b * 0.8f), kPieceTopOrder);
    } else if (kind == "tree") {
        const bool pine = place == "hill";
        const Color leaves = pine ? Shade(0.12f, 0.32f, 0.16f) : Shade(0.16f, 0.42f, 0.18f);
        paint.Dot(piece.at, piece.size.x, leaves);
        // The lighter dot is offset towards -x and +z by 0.15 of the diameter: on a tree 4 wide it
        // sits 0.6 off in each direction, 2.25 wide after rounding.
        paint.Dot(piece.at + Vec2{-0.15f, 0.15f} * piece.size.x, piece.size.x * 0.55f,
                  Shade(leaves.r * 1.5f, leaves.g * 1.35f, leaves.b * 1.4f), kPieceTopOrder);
    } else if (kind == "car") {
        static const Color paints[] = {Shade(0.8f, 0.8f, 0.82f), Shade(0.2f, 0.3f, 0.6f),
                                       Shade(0.65f, 0.15f, 0.15f), Shade(0.15f, 0.15f, 0.17f),
                                       Shade(0.9f, 0.75f, 0.2f)};
        const Color color =
            place == "quarry" ? Shade(0.95f, 0.7f, 0.1f) : paints[dice.Pick(std::size(paints))];
        paint.Rect(piece.at, piece.size, piece.heading, color);
        paint.Rect(piece.at, {piece.size.x * 0.8f, piece.size.y * 0.35f}, piece.heading,
                   Shade(0.25f, 0.3f, 0.38f), kPieceTopOrder);
    } else if (kind == "tank") {
        paint.Dot(piece.at, piece.size.x, Shade(0.72f, 0.72f, 0.74f));
        paint.Dot(piece.at, piece.size.x * 0.6f, Shade(0.82f, 0.82f, 0.84f), kPieceTopOrder);
    } else if (kind == "rock") {
        const Color stone = place == "quarry" ? Shade(0.6f, 0.52f, 0.4f) : Shade(0.5f, 0.5f, 0.5f);
        paint.Dot(piece.at, piece.size.x, stone);
        paint.Dot(piece.at + Vec2{-0.12f, 0.12f} * piece.size.x, piece.size.x * 0.5f,
                  Shade(stone.r * 1.2f, stone.g * 1.2f, stone.b * 1.2f), kPieceTopOrder);
    } else if (kind == "wall") {
        paint.Rect(piece.at, piece.size, piece.heading, Shade(0.62f, 0.6f, 0.58f));
    }
}

// A wall of the file blocks the way: a static box where it is drawn.
void WallBody(engine::Engine& engine, SceneObject& parent, const SceneryPiece& piece) {
    SceneObject& wall = engine.CreateObject("Wall", &parent);
    wall.Tag("Barrier");
    wall.Layer(kBarrierLayer);
    // The piece's y becomes world z here, and its heading turns the body about the vertical axis,
    // so that the box matches the rectangle Painter draws.
    wall.GetTransform().LocalPosition({piece.at.x, 0.0f, piece.at.y});
    wall.GetTransform().LocalEuler({0.0f, piece.heading, 0.0f});
    wall.AddBehaviour<engine::BoxCollider>().Size({piece.size.x, 2.0f, piece.size.y});
}

}  // namespace

// Depends on the record alone: its name seeds the dice, so renaming a level rearranges its
// scenery. No engine object is touched, and the result is read-only and can be shared.
std::shared_ptr<const SceneryLayout> LayOutScenery(const LevelRecord& record) {
    auto layout = std::make_shared<SceneryLayout>();
    const world::Path centre = world::Path::Spline(record.centreline, true, 3.0f);
    // Distance from the centreline to the outer edge of the run-off. A road 12 wide with a kerb of
    // 1 and a run-off of 5 gives 12.
    const float wall = record.width / 2.0f + record.kerb + record.runOff;
    // The bounds start inside out, so the first point sets all four.
    float x0 = 1e9f, z0 = 1e9f, x1 = -1e9f, z1 = -1e9f;
    for (const Vec2 p : centre.Points()) {
        x0 = std::min(x0, p.x);
        z0 = std::min(z0, p.y);
        x1 = std::max(x1, p.x);
        z1 = std::max(z1, p.y);
    }
    layout->x0 = x0 - kGroundMargin;
    layout->z0 = z0 - kGroundMargin;
    layout->x1 = x1 + kGroundMargin;
    layout->z1 = z1 + kGroundMargin;
    if (record.place == "harbour") {
        // Water on the +x side only, from 18 beyond the run-off at the track's furthest point to
        // the edge of the ground. With the margin of 70 it is 52 - wall wide, so wall must stay
        // below 52.
        layout->features.push_back(
            {GroundFeature::Kind::Water, x1 + wall + 18.0f, layout->z0, layout->x1, layout->z1});
    } else if (record.place == "river") {
        const float middle = (z0 + z1) / 2.0f;
        // A band 28 wide across the whole ground, through the middle of the track's z range. Where
        // the road meets it, the road's higher drawing order puts it on top.
        layout->features.push_back(
            {GroundFeature::Kind::Water, layout->x0, middle - 14.0f, layout->x1, middle + 14.0f});
    } else if (record.place == "railyard") {
        // Six tracks near the low-x edge, at 8, 14, 20, 26, 32 and 38 from it, each 1.5 wide over
        // the full depth of the ground.
        for (float x = layout->x0 + 8.0f; x < layout->x0 + 40.0f; x += 6.0f) {
            layout->features.push_back(
                {GroundFeature::Kind::Rails, x - 0.75f, layout->z0, x + 0.75f, layout->z1});
        }
    }

    const Style& style = StyleOf(record.place);
    Dice dice(Seed(record.name));
    // Against every fourth point of the centreline (12 m apart), with half that gap added to
    // the distance needed: a point between two of them is no nearer than that.
    std::vector<Vec2> samples;
    for (std::size_t i = 0; i < centre.Points().size(); i += 4) {
        samples.push_back(centre.Points()[i]);
    }
    const float sampleGap = 6.0f;
    // Compares squared distances to avoid a square root for each sample. With wall at 12 and a
    // radius of 6, every sample must be at least 25.5 away.
    const auto clearOfRoad = [&samples, wall, sampleGap](Vec2 p, float radius) {
        const float needed = wall + radius + kClearance + sampleGap;
        const Vec2* q = samples.data();
        for (const Vec2* end = q + samples.size(); q != end; ++q) {
            const float dx = p.x - q->x, dz = p.y - q->y;
            if (dx * dx + dz * dz < needed * needed) {
                return false;
            }
        }
        return true;
    };
    // Where the pieces so far stand, as plain numbers: the check runs for every candidate.
    std::vector<float> placed;  // x, z and radius of each
    // Each piece counts as a circle, and two of them need 0.5 between their edges. Every accepted
    // piece must therefore add exactly three numbers to placed, or the steps of three go wrong.
    const auto clearOfOthers = [&placed](Vec2 p, float radius) {
        const float* at = placed.data();
        for (const float* end = at + placed.size(); at != end; at += 3) {
            const float dx = p.x - at[0], dz = p.y - at[1], apart = radius + at[2] + 0.5f;
            if (dx * dx + dz * dz < apart * apart) {
                return false;
            }
        }
        return true;
    };
    // Only water keeps pieces away, by 2 beyond their circle; rails do not, so containers may
    // stand on the tracks.
    const auto offWater = [&layout](Vec2 p, float radius) {
        for (const GroundFeature& feature : layout->features) {
            if (feature.kind == GroundFeature::Kind::Water &&
                Inside(p, feature.x0, feature.z0, feature.x1, feature.z1, radius + 2.0f)) {
                return false;
            }
        }
        return true;
    };
    // The innermost row goes first and claims its space, and later rows fit around it. On each
    // side the start is random within one spacing, so that the rows do not line up.
    for (int row = 0; row < style.rows; ++row) {
        for (const float side : {1.0f, -1.0f}) {
            // Every candidate takes four draws, kept or not: the choice, two sizes and this step.
            // Changing a rejection test therefore alters which candidates survive, but not what
            // the later ones are.
            for (float along = dice.Between(0.0f, style.spacing); along < centre.Length();
                 along += style.spacing * dice.Between(0.8f, 1.3f)) {
                const Choice& choice = Draw(style, dice);
                // Braces evaluate from left to right, so the width is always drawn before the
                // length. As arguments of an ordinary call the order would be open, and the layout
                // could differ between compilers.
                const Vec2 size{dice.Between(choice.smallest.x, choice.largest.x),
                                dice.Between(choice.smallest.y, choice.largest.y)};
                const float radius = Radius(size);
                // In the first row this is just the distance clearOfRoad asks for, so a piece
                // passes beside its own stretch and is refused where a bend or another part of the
                // track comes nearer. With a spacing of 9, each further row lies 13 out.
                const float out = wall + kClearance + sampleGap + radius +
                                  static_cast<float>(row) * (style.spacing + 4.0f);
                const Vec2 at = centre.PointAt(along) + centre.LeftAt(along) * (side * out);
                const Vec2 direction = centre.DirectionAt(along);
                // Taking x before y measures the angle from +z, as Painter does, so the piece's
                // length follows the road: a direction of (1, 0) gives 90.
                const float heading =
                    std::atan2(direction.x, direction.y) * 180.0f / std::numbers::pi_v<float>;
                // The negative margin keeps the piece's whole circle on the ground. The test
                // against the road comes last because it goes through all samples.
                if (!Inside(at, layout->x0, layout->z0, layout->x1, layout->z1, -radius) ||
                    !offWater(at, radius) || !clearOfOthers(at, radius) ||
                    !clearOfRoad(at, radius)) {
                    continue;
                }
                placed.insert(placed.end(), {at.x, at.y, radius});
                layout->pieces.push_back({choice.kind, at, size, heading});
                layout->radii.push_back(radius);
            }
        }
    }
    // Pieces listed in the record are taken as they stand, with none of the tests above. They too
    // add a radius, since radii has to match pieces index by index.
    for (const SceneryPiece& piece : record.scenery) {
        layout->pieces.push_back(piece);
        layout->radii.push_back(Radius(piece.size));
    }
    return layout;
}

// Turns a layout into objects under one "Scenery" parent. The place should be the one the layout
// was made for, as it selects the ground colour and the colours of the pieces.
void BuildScenery(engine::Engine& engine, SceneObject& parent, const std::string& place,
                  const SceneryLayout& layout) {
    SceneObject& scenery = engine.CreateObject("Scenery", &parent);
    Painter paint;
    const Style& style = StyleOf(place);
    paint.Rect({(layout.x0 + layout.x1) / 2.0f, (layout.z0 + layout.z1) / 2.0f},
               {layout.x1 - layout.x0, layout.z1 - layout.z0}, 0.0f, style.ground, kGroundOrder);
    for (const GroundFeature& feature : layout.features) {
        const Vec2 centre{(feature.x0 + feature.x1) / 2.0f, (feature.z0 + feature.z1) / 2.0f};
        const Vec2 size{feature.x1 - feature.x0, feature.z1 - feature.z0};
        if (feature.kind == GroundFeature::Kind::Water) {
            // The edge below is 1 larger on every side and drawn one order lower, so only a rim of
            // it shows around the water.
            paint.Rect(centre, size, 0.0f, Shade(0.16f, 0.36f, 0.55f), kFeatureOrder);
            // The quay's or the bank's edge.
            paint.Rect(centre, {size.x + 2.0f, size.y + 2.0f}, 0.0f, Shade(0.75f, 0.72f, 0.65f),
                       kFeatureOrder - 1);
        } else {
            // The track bed reaches 0.8 past the feature on both sides, 3.1 wide in all.
            paint.Rect(centre, {size.x + 1.6f, size.y}, 0.0f, Shade(0.36f, 0.3f, 0.25f),
                       kFeatureOrder - 1);
            paint.Rect(centre, {0.25f, size.y}, 0.0f, Shade(0.75f, 0.75f, 0.78f), kFeatureOrder);
            paint.Rect(centre + Vec2{-0.7f, 0.0f}, {0.2f, size.y}, 0.0f, Shade(0.7f, 0.7f, 0.72f),
                       kFeatureOrder);
        }
    }
    // Seeded by the place, not the level's name, and used only for colours. They are drawn in the
    // order of the pieces, so inserting a piece can recolour those after it.
    Dice dice(Seed(place));
    for (const SceneryPiece& piece : layout.pieces) {
        Piece(paint, piece, place, dice);
        // Walls are the only pieces with a collider; the rest are just drawn.
        if (piece.kind == "wall") {
            WallBody(engine, scenery, piece);
        }
    }
    paint.Build(engine, scenery);
}

// Takes every pair of an x and a z as a junction and puts a crossing on each of its four arms. If
// either list is empty, only the empty parent object is made.
void BuildCrossings(engine::Engine& engine, SceneObject& parent, const std::vector<float>& xs,
                    const std::vector<float>& zs, float roadWidth) {
    SceneObject& crossings = engine.CreateObject("Crossings", &parent);
    // A crossing stops 0.5 short of both road edges. On a road 12 wide it reaches 5.5 to each side
    // of the middle, 11 in all.
    const float half = roadWidth / 2.0f - 0.5f;
    // The line is 3 wide, so this centre puts its inner edge exactly at the junction's border:
    // with a 12 wide road it lies at 7.5 and covers 6 to 9.
    const float from = roadWidth / 2.0f + 1.5f;
    // Each crossing is one dashed line across its street: the dashes are the stripes.
    const auto stripes = [&](Vec2 a, Vec2 b) {
        auto& line = engine.CreateObject("Crossing", &crossings).AddBehaviour<ShapeRenderer>();
        line.kind = ShapeRenderer::Kind::Polyline;
        line.Points({a, b});
        line.width = 3.0f;
        line.dashLength = 0.7f;
        line.gapLength = 0.7f;
        line.color = Shade(0.93f, 0.93f, 0.9f);
        line.drawOrder = -9;
    };
    for (const float x : xs) {
        for (const float z : zs) {
            for (const float side : {-1.0f, 1.0f}) {
                stripes({x + side * from, z - half}, {x + side * from, z + half});
                stripes({x - half, z + side * from}, {x + half, z + side * from});
            }
        }
    }
}

// Draws a block from the outside in: sidewalk, yard, trees, then a ring of buildings. The same
// seed and arguments give the same block. The corner (x0, z0) must be the lower one, as widths are
// taken as x1 - x0.
void BuildCityBlock(engine::Engine& engine, SceneObject& parent, const std::string& name, float x0,
                    float z0, float x1, float z1, unsigned seed,
                    const std::vector<float>& keepClear) {
    SceneObject& block = engine.CreateObject(name, &parent);
    Painter paint;
    Dice dice(seed);
    constexpr float kSidewalk = 3.5f;
    const Vec2 middle{(x0 + x1) / 2.0f, (z0 + z1) / 2.0f};
    paint.Rect(middle, {x1 - x0, z1 - z0}, 0.0f, Shade(0.66f, 0.66f, 0.64f), -46);
    paint.Rect(middle, {x1 - x0 - 2.0f * kSidewalk, z1 - z0 - 2.0f * kSidewalk}, 0.0f,
               Shade(0.3f, 0.42f, 0.3f), -45);
    // Four values mean a rectangle x0, z0, x1, z1 that is paved and kept free of buildings; a list
    // of another length is ignored.
    if (keepClear.size() == 4) {
        paint.Rect({(keepClear[0] + keepClear[2]) / 2.0f, (keepClear[1] + keepClear[3]) / 2.0f},
                   {keepClear[2] - keepClear[0], keepClear[3] - keepClear[1]}, 0.0f,
                   Shade(0.22f, 0.22f, 0.24f), -44);
    }
    // Trees along the sidewalk, a row of buildings behind them on every side.
    const float inner = kSidewalk + 1.0f;
    // Trees stand on the middle of the sidewalk, 11 apart. A side from 0 to 60 gets them at 6, 17,
    // 28, 39 and 50.
    for (float x = x0 + 6.0f; x < x1 - 4.0f; x += 11.0f) {
        for (const float z : {z0 + kSidewalk / 2.0f, z1 - kSidewalk / 2.0f}) {
            paint.Dot({x, z}, 3.2f, Shade(0.16f, 0.42f, 0.18f));
        }
    }
    for (float z = z0 + 6.0f; z < z1 - 4.0f; z += 11.0f) {
        for (const float x : {x0 + kSidewalk / 2.0f, x1 - kSidewalk / 2.0f}) {
            paint.Dot({x, z}, 3.2f, Shade(0.16f, 0.42f, 0.18f));
        }
    }
    // Two facing rows must fit across the shorter side with at least 4 between them. A shorter
    // side of 40 gives (40 - 9) / 2 - 2 = 13.5, and from 49 upwards the limit of 18 applies.
    const float depth = std::min(18.0f, (std::min(x1 - x0, z1 - z0) - 2.0f * inner) / 2.0f - 2.0f);
    // Happens when the shorter side is under 25. The shapes gathered so far still have to be built
    // before returning.
    if (depth < 6.0f) {
        paint.Build(engine, block);
        return;
    }
    const auto row = [&](Vec2 from, Vec2 to, float heading) {
        const float length = world::Length(to - from);
        const Vec2 direction = world::Normalized(to - from);
        // Cuts the row into lots of 10 to 22, the last one trimmed to what is left, and stops once
        // 8 or less remains. With a length of 30, draws of 16 and 20 give lots of 16 and 14.
        for (float s = 0.0f; s < length - 8.0f;) {
            const float width = std::min(dice.Between(10.0f, 22.0f), length - s);
            // The building's length runs along the row and is 1.5 shorter than its lot, which
            // leaves a gap to its neighbour. The heading passed in must therefore match the
            // direction from one end to the other.
            SceneryPiece piece{
                "building", from + direction * (s + width / 2.0f), {depth, width - 1.5f}, heading};
            // A building that would reach the kept-clear area is left out, but its lot is still
            // used up, leaving an opening. It also takes no roof colour from the dice, so the lots
            // after it come out differently.
            if (keepClear.size() != 4 || !Inside(piece.at, keepClear[0], keepClear[1], keepClear[2],
                                                 keepClear[3], Radius(piece.size))) {
                Building(paint, piece, "city", dice);
            }
            s += width;
        }
    };
    // Distance from the block's edge to the middle line of a row of buildings.
    const float d = inner + depth / 2.0f;
    // The two rows along x begin and end one building depth further in, because the rows along z
    // below take the corners. Without that, buildings would overlap there.
    row({x0 + inner + depth, z0 + d}, {x1 - inner - depth, z0 + d}, 90.0f);
    row({x0 + inner + depth, z1 - d}, {x1 - inner - depth, z1 - d}, 90.0f);
    row({x0 + d, z0 + inner}, {x0 + d, z1 - inner}, 0.0f);
    row({x1 - d, z0 + inner}, {x1 - d, z1 - inner}, 0.0f);
    // A car parked in the yard.
    paint.Rect(middle + Vec2{dice.Between(-5.0f, 5.0f), 0.0f}, {2.0f, 4.4f}, 0.0f,
               Shade(0.2f, 0.3f, 0.6f));
    // Everything above was only gathered; this creates the objects.
    paint.Build(engine, block);
}

}  // namespace scenes
