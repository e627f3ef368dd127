/*
 * Turns the engine's draw commands into triangles. DrawPicture looks up a drawing function by the
 * picture's id, in the table here or the menus' one, and calls it with the command's placement and
 * colour; a picture without one becomes a plain rect that can be partly filled. DrawShape passes
 * on polygons, lines and dots whose points the draw list already holds. The drawings use the same
 * centred coordinates as the menu art, from -0.5 to 0.5 with y down, and build up from back to
 * front.
 */
#include "app/front/SpriteArt.h"

#include "app/front/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace front {

using engine::Color;
using engine::PictureCommand;
using engine::Vec2;

namespace {

// Scales the colour and leaves alpha alone, so shading a fading car does not alter how far it has
// faded.
Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

constexpr Color kGlass{0.12f, 0.16f, 0.22f, 1};
constexpr Color kHeadlight{1.0f, 0.97f, 0.8f, 1};
constexpr Color kBrakeLight{0.75f, 0.05f, 0.05f, 1};

// A car seen from above, its nose at the top of its square, over its shadow (the light
// stands high in the top-left of the screen whichever way the car faces).
void Car(Triangles& out, const Placement& at, Color body) {
    Placement shadow = at;
    // The shift is made on the screen and not in the car's own turned square, so the shadow falls
    // to the lower right at any heading: 12 each way for a car 100 wide. The shadow still keeps
    // the car's rotation.
    shadow.center = at.center + engine::Vec2{1, 1} * (std::abs(at.size.x) * 0.12f);
    out.Rect(shadow, {-0.48f, -0.48f}, {0.96f, 0.96f}, {0, 0, 0, 0.28f * body.a});
    // The darker outline is drawn first and slightly larger, and the body over it leaves a rim.
    const Color edge = Shade(body, 0.7f);
    out.Polygon(at,
                {{-0.38f, -0.5f},
                 {0.38f, -0.5f},
                 {0.5f, -0.42f},
                 {0.5f, 0.44f},
                 {0.4f, 0.5f},
                 {-0.4f, 0.5f},
                 {-0.5f, 0.44f},
                 {-0.5f, -0.42f}},
                edge);
    out.Polygon(at,
                {{-0.34f, -0.47f},
                 {0.34f, -0.47f},
                 {0.44f, -0.4f},
                 {0.44f, 0.42f},
                 {0.36f, 0.47f},
                 {-0.36f, 0.47f},
                 {-0.44f, 0.42f},
                 {-0.44f, -0.4f}},
                body);
    // Bonnet line, windscreen, rear window: the roof between them shows the paint itself.
    out.Rect(at, {-0.02f, -0.46f}, {0.04f, 0.24f}, Shade(body, 0.85f));
    out.Polygon(at, {{-0.36f, -0.2f}, {0.36f, -0.2f}, {0.3f, -0.06f}, {-0.3f, -0.06f}}, kGlass);
    out.Polygon(at, {{-0.3f, 0.24f}, {0.3f, 0.24f}, {0.34f, 0.34f}, {-0.34f, 0.34f}}, kGlass);
    // Side windows.
    out.Rect(at, {-0.42f, -0.04f}, {0.06f, 0.26f}, kGlass);
    out.Rect(at, {0.36f, -0.04f}, {0.06f, 0.26f}, kGlass);
    // Head and brake lights.
    out.Rect(at, {-0.4f, -0.5f}, {0.22f, 0.04f}, kHeadlight);
    out.Rect(at, {0.18f, -0.5f}, {0.22f, 0.04f}, kHeadlight);
    out.Rect(at, {-0.38f, 0.46f}, {0.2f, 0.04f}, kBrakeLight);
    out.Rect(at, {0.18f, 0.46f}, {0.2f, 0.04f}, kBrakeLight);
}

void PoliceCar(Triangles& out, const Placement& at, Color tint) {
    // The ordinary car goes first in near-black paint; the doors and the roof bar only show
    // because they are drawn after it.
    Car(out, at, Times({0.1f, 0.1f, 0.14f, 1}, tint));
    // White doors and the roof bar between the lights.
    out.Rect(at, {-0.44f, -0.02f}, {0.1f, 0.3f}, Times(Color::White(), tint));
    out.Rect(at, {0.34f, -0.02f}, {0.1f, 0.3f}, Times(Color::White(), tint));
    // The bar lies on the roof, between the windscreen's end at -0.06 and the rear window's start
    // at 0.24. It takes only the tint's alpha, so its grey stays the same.
    out.Rect(at, {-0.32f, 0.04f}, {0.64f, 0.08f}, {0.85f, 0.85f, 0.85f, tint.a});
}

// The lit brake lights over a car's own, in a car's square.
void BrakeLights(Triangles& out, const Placement& at, Color tint) {
    // These are the middles of the two brake lights in Car, and the bright rects below cover those
    // lights exactly: -0.28 - 0.1 is the -0.38 used there. Moving the lights in one place means
    // moving them in the other.
    for (const float x : {-0.28f, 0.28f}) {
        // The halo reaches 0.22 past the car's tail, outside its square.
        out.Circle(at, {x, 0.5f}, 0.22f, Times({1.0f, 0.1f, 0.05f, 0.35f}, tint));
        out.Rect(at, {x - 0.1f, 0.46f}, {0.2f, 0.04f}, Times({1.0f, 0.25f, 0.2f, 1}, tint));
    }
}

// Two translucent discs of the colour, stronger towards the middle, around a white core that takes
// only the colour's alpha.
void Glow(Triangles& out, const Placement& at, Color color) {
    out.Circle(at, {0, 0}, 0.5f, WithAlpha(color, 0.3f));
    out.Circle(at, {0, 0}, 0.3f, WithAlpha(color, 0.6f));
    out.Circle(at, {0, 0}, 0.16f, Color{1, 1, 1, color.a});
}

void Coin(Triangles& out, const Placement& at, Color tint) {
    out.Circle(at, {0, 0}, 0.5f, Times({0.8f, 0.55f, 0.05f, 1}, tint));
    out.Circle(at, {0, 0}, 0.4f, Times({1.0f, 0.8f, 0.2f, 1}, tint));
    // The upright bar in the middle is the coin's mark.
    out.Rect(at, {-0.06f, -0.22f}, {0.12f, 0.44f}, Times({0.85f, 0.6f, 0.1f, 1}, tint));
}

void Cone(Triangles& out, const Placement& at, Color tint) {
    // Orange, white and orange discs of shrinking size, which read as rings.
    out.Circle(at, {0, 0}, 0.5f, Times({1.0f, 0.45f, 0.05f, 1}, tint));
    out.Circle(at, {0, 0}, 0.3f, Times(Color::White(), tint));
    out.Circle(at, {0, 0}, 0.16f, Times({1.0f, 0.45f, 0.05f, 1}, tint));
}

// A chequered band of two rows of square cells.
void FinishLine(Triangles& out, const Placement& at, Color tint) {
    // Two rows make a cell half the band's height, so square cells need twice the aspect in
    // columns: 200 by 20 gives 20 columns of 10 by 10. A band without height counts as square.
    const float aspect = at.size.y != 0.0f ? std::abs(at.size.x / at.size.y) : 1.0f;
    // The limits keep at least one cell of each colour in a row, and at most 128 cells in all; a
    // band over 32 times as wide as high gets stretched cells.
    const int columns = std::clamp(static_cast<int>(std::lround(2.0f * aspect)), 2, 64);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < columns; ++col) {
            // Adding row and column shifts the pattern by one cell in the second row, which makes
            // the chequers.
            const Color c = (row + col) % 2 == 0 ? Color::White() : Color{0.05f, 0.05f, 0.05f, 1};
            out.Rect(
                at,
                {-0.5f + static_cast<float>(col) / static_cast<float>(columns), -0.5f + row * 0.5f},
                {1.0f / static_cast<float>(columns), 0.5f}, Times(c, tint));
        }
    }
}

void Checkpoint(Triangles& out, const Placement& at, Color tint) {
    out.Rect(at, {-0.5f, -0.5f}, {1, 1}, Times({0.2f, 0.8f, 1.0f, 0.35f}, tint));
    // A more solid strip over the top fifth of the translucent sheet.
    out.Rect(at, {-0.5f, -0.5f}, {1, 0.2f}, Times({0.2f, 0.8f, 1.0f, 0.9f}, tint));
}

void Arrow(Triangles& out, const Placement& at, Color tint) {
    const Color c = Times({1.0f, 0.85f, 0.1f, 0.9f}, tint);
    out.Polygon(
        at, {{0, -0.5f}, {0.5f, 0}, {0.2f, 0}, {0.2f, 0.5f}, {-0.2f, 0.5f}, {-0.2f, 0}, {-0.5f, 0}},
        c);
}

void WinBurst(Triangles& out, const Placement& at, Color tint) {
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        // Rays start every 30 degrees, the first straight up, and each is 15 degrees wide, so the
        // gaps are as wide as the rays.
        const float a = 2 * std::numbers::pi_v<float> * i / kRays;
        const float b = a + std::numbers::pi_v<float> / kRays;
        out.Polygon(at,
                    {{0, 0},
                     {0.5f * std::sin(a), -0.5f * std::cos(a)},
                     {0.5f * std::sin(b), -0.5f * std::cos(b)}},
                    tint);
    }
    out.Circle(at, {0, 0}, 0.18f, Color{1, 1, 1, tint.a});
}

void Tyre(Triangles& out, const Placement& at, Color tint) {
    out.Rect(at, {-0.5f, -0.5f}, {1, 1}, Times({0.08f, 0.08f, 0.08f, 1}, tint));
    out.Rect(at, {-0.3f, -0.35f}, {0.6f, 0.7f}, Times({0.25f, 0.25f, 0.25f, 1}, tint));
}

// A rect showing `amount` of itself: from the left, from the bottom, or as a pie from the top.
void FilledRect(Triangles& out, const PictureCommand& command, Color color) {
    // Fills are measured from this top-left corner, while the command gives the middle.
    const Vec2 min = command.center - command.size * 0.5f;
    const float amount = command.fillAmount;
    // Leaves before any shape of zero or negative size is emitted.
    if (amount <= 0.0f) {
        return;
    }
    if (command.rotation != 0.0f) {
        out.Rect(Placement{command.center, command.size, command.rotation}, {-0.5f, -0.5f}, {1, 1},
                 color);
        return;
    }
    switch (command.fillDirection) {
        case engine::FillDirection::Horizontal:
            out.Rect(min, {command.size.x * amount, command.size.y}, color);
            break;
        case engine::FillDirection::Vertical:
            // The top moves down as the amount shrinks, so the bottom edge stays put: at 0.3 a
            // rect 100 high starts 70 below its top and is 30 high.
            out.Rect({min.x, min.y + command.size.y * (1 - amount)},
                     {command.size.x, command.size.y * amount}, color);
            break;
        case engine::FillDirection::Radial:
            // A full amount gives the whole rect. Below that the pie fits the shorter side: 0.25
            // in a 40 by 60 rect is a quarter turn with radius 20.
            if (amount >= 1.0f) {
                out.Rect(min, command.size, color);
            } else {
                out.Sector(command.center, std::min(command.size.x, command.size.y) * 0.5f, 0.0f,
                           2 * std::numbers::pi_v<float> * amount, color);
            }
            break;
    }
}

const std::unordered_map<std::string_view, Art>& Pictures() {
    // Several names may share one drawing, as the two car names and the two coin names do; the
    // command's colour then tells them apart. The lights are one glow in two base colours, each
    // multiplied by the tint.
    static const std::unordered_map<std::string_view, Art> pictures = {
        {"car", &Car},
        {"car_traffic", &Car},
        {"car_police", &PoliceCar},
        {"tyre", &Tyre},
        {"brake_lights", &BrakeLights},
        {"light_red",
         [](Triangles& o, const Placement& a, Color t) {
             Glow(o, a, Times({1.0f, 0.1f, 0.1f, 1}, t));
         }},
        {"light_blue",
         [](Triangles& o, const Placement& a, Color t) {
             Glow(o, a, Times({0.15f, 0.35f, 1.0f, 1}, t));
         }},
        {"coin", &Coin},
        {"icon_coin", &Coin},
        {"cone", &Cone},
        {"finish_line", &FinishLine},
        {"checkpoint", &Checkpoint},
        {"arrow", &Arrow},
        {"win_burst", &WinBurst},
    };
    return pictures;
}

// The art of a picture by its index, found by its name the first time the picture is drawn;
// nullptr for a plain rect.
Art ArtOf(engine::PictureId picture) {
    // Kept between calls and used without a lock, so pictures must be drawn from one thread.
    static std::vector<Art> byIndex;
    if (picture.Index() >= byIndex.size()) {
        const std::size_t known = byIndex.size();
        // Grows to cover every id known by now, not just the one asked for, so the names are
        // looked up once per id and later draws only index the table.
        byIndex.resize(engine::PictureId::Count(), nullptr);
        // Starts after the entries already resolved: with 10 known and 14 ids, only 10 to 13 are
        // looked up. Ids whose name is in neither table keep nullptr.
        for (std::size_t i = known; i < byIndex.size(); ++i) {
            const std::string& name =
                engine::PictureId::OfIndex(static_cast<std::uint32_t>(i)).Name();
            // The menu table comes second and the search does not stop at a match, so its entry
            // would win if a name stood in both; at present none does.
            for (const auto* pictures : {&Pictures(), &MenuPictures()}) {
                if (const auto found = pictures->find(name); found != pictures->end()) {
                    byIndex[i] = found->second;
                }
            }
        }
    }
    return byIndex[picture.Index()];
}

}  // namespace

void DrawPicture(Triangles& out, const PictureCommand& command) {
    if (const Art art = ArtOf(command.picture)) {
        // A drawing always appears whole: the fill amount and direction count only for plain
        // rects.
        art(out, Placement{command.center, command.size, command.rotation}, command.color);
        return;
    }
    FilledRect(out, command, command.color);
}

void DrawShape(Triangles& out, const engine::DrawList& list, const engine::ShapeCommand& shape) {
    // The points are used as they stand, with no placement applied.
    const Vec2* points = list.PointsOf(shape);
    switch (shape.kind) {
        case engine::ShapeCommand::Kind::Polygon:
            out.Polygon(points, shape.count, shape.color);
            break;
        case engine::ShapeCommand::Kind::Line:
            out.Line(points, shape.count, shape.width, shape.color);
            break;
        case engine::ShapeCommand::Kind::Dots:
            for (std::uint32_t i = 0; i < shape.count; ++i) {
                // For dots the width is the diameter, so a width of 6 gives a radius of 3.
                out.Circle(points[i], shape.width * 0.5f, shape.color);
            }
            break;
    }
}

}  // namespace front
