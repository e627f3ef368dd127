/*
 * Draws the menus' icons, prizes and prize wheel out of circles, rects, polygons and lines, with
 * no image files. Coordinates run from -0.5 to 0.5 across the picture with y pointing down, and a
 * placement carries them to the screen. Most of the pictures first cut their placement to a
 * centred square, then emit shapes from back to front, so the order of calls decides what covers
 * what. Callers reach the functions by name through the table that MenuPictures returns.
 */
#include "app/front/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace front {

using engine::Color;
using engine::Vec2;

namespace {

constexpr Color kArtGold{1.0f, 0.8f, 0.2f, 1};
constexpr Color kGoldEdge{0.8f, 0.55f, 0.05f, 1};

// The largest square in the middle of a placement, so round art stays round in any rect.
Placement Square(const Placement& at) {
    // The absolute values turn a mirrored, negative size into a positive side: a 200 by -100
    // placement gives a square of 100.
    const float side = std::min(std::abs(at.size.x), std::abs(at.size.y));
    return {at.center, {side, side}, at.rotation};
}

// A line through points of the picture's square, `width` in units of its width.
void Stroke(Triangles& out, const Placement& at, std::initializer_list<Vec2> points, float width,
            Color color) {
    // Seven points are the most in use here, for the lock's shackle; beyond eight, further points
    // are dropped rather than written past the array.
    Vec2 mapped[8];
    std::size_t n = 0;
    for (const Vec2 p : points) {
        if (n < 8) {
            mapped[n++] = at(p);
        }
    }
    // The points are already on the screen at this stage, so the width has to be scaled by hand:
    // 0.12 on a picture 50 wide gives 6.
    out.Line(mapped, n, width * std::abs(at.size.x), color);
}

void Dot(Triangles& out, const Placement& at, Color tint) {
    out.Circle(Square(at), {0, 0}, 0.5f, tint);
}

void Check(Triangles& out, const Placement& box, Color tint) {
    const Placement at = Square(box);
    out.Circle(at, {0, 0}, 0.5f, tint);
    // The tick takes only the tint's alpha, so it stays white on a disc of any colour yet fades
    // with it.
    Stroke(out, at, {{-0.24f, 0.02f}, {-0.07f, 0.2f}, {0.26f, -0.18f}}, 0.12f,
           Color{1, 1, 1, tint.a});
}

void Lock(Triangles& out, const Placement& box, Color tint) {
    const Placement at = Square(box);
    const Color steel = Times({0.8f, 0.82f, 0.88f, 1}, tint);
    // The shackle: a half ring above the body.
    Stroke(out, at,
           {{-0.22f, 0.02f},
            {-0.22f, -0.18f},
            {-0.15f, -0.32f},
            {0, -0.38f},
            {0.15f, -0.32f},
            {0.22f, -0.18f},
            {0.22f, 0.02f}},
           0.1f, steel);
    // The body starts at -0.04 while the shackle's ends reach down to 0.02, so drawing the body
    // afterwards hides those ends.
    out.Rect(at, {-0.34f, -0.04f}, {0.68f, 0.5f}, Times(kArtGold, tint));
    // This darker strip ends at 0.46, exactly where the body ends (-0.04 + 0.5).
    out.Rect(at, {-0.34f, 0.36f}, {0.68f, 0.1f}, Times(kGoldEdge, tint));
    out.Circle(at, {0, 0.14f}, 0.07f, Times({0.25f, 0.18f, 0.05f, 1}, tint));
    out.Rect(at, {-0.03f, 0.16f}, {0.06f, 0.14f}, Times({0.25f, 0.18f, 0.05f, 1}, tint));
}

// The cover of a day not yet claimable: a plate with a lock in its middle.
void DayLocked(Triangles& out, const Placement& at, Color tint) {
    out.Rect(at, {-0.5f, -0.5f}, {1, 1}, tint);
    // The plate fills the whole placement, but the lock is sized from its square: a 60 by 100
    // plate gets a lock 42 wide. The lock is passed white, so the plate's tint does not reach it.
    Placement icon = Square(at);
    icon.size = icon.size * 0.7f;
    Lock(out, icon, Color::White());
}

void Video(Triangles& out, const Placement& box, Color tint) {
    const Placement at = Square(box);
    // The body ends at x = 0.16 and the wedge beside it starts at 0.18, which leaves a thin gap
    // between the two.
    out.Rect(at, {-0.46f, -0.3f}, {0.62f, 0.6f}, Times(Color::White(), tint));
    out.Polygon(at, {{0.18f, 0}, {0.48f, -0.26f}, {0.48f, 0.26f}}, Times(Color::White(), tint));
    out.Polygon(at, {{-0.26f, -0.16f}, {0.0f, 0}, {-0.26f, 0.16f}},
                Times({0.9f, 0.2f, 0.2f, 1}, tint));
}

// Segments centred on the directions 45 degrees apart, the first straight up, coin prizes and
// special prizes by turns; a rim of bulbs and a hub.
void PrizeWheel(Triangles& out, const Placement& box, Color tint) {
    constexpr int kSegments = 8;
    constexpr Color kColours[kSegments] = {{0.95f, 0.3f, 0.3f, 1},  {0.55f, 0.3f, 0.85f, 1},
                                           {1.0f, 0.62f, 0.15f, 1}, {0.2f, 0.65f, 0.9f, 1},
                                           {0.3f, 0.75f, 0.35f, 1}, {0.9f, 0.35f, 0.65f, 1},
                                           {0.95f, 0.8f, 0.2f, 1},  {0.25f, 0.45f, 0.9f, 1}};
    const Placement at = Square(box);
    // From here on the shapes are placed in screen units without a placement, so the radius is
    // taken from the square's width and the rotation has to be added to each angle by hand.
    const float radius = 0.5f * std::abs(at.size.x);
    out.Circle(at.center, radius, Times({0.35f, 0.12f, 0.1f, 1}, tint));
    out.Circle(at.center, radius * 0.9f, Times(kGoldEdge, tint));
    // Half a segment is 22.5 degrees, so segment 0 covers -22.5 to 22.5 and its middle points
    // straight up.
    const float half = std::numbers::pi_v<float> / kSegments;
    for (int i = 0; i < kSegments; ++i) {
        // Angles count from the top and grow clockwise, because a direction is (sin, -cos) with y
        // down: segment 2 has its middle at 90 degrees, on the right.
        const float middle =
            at.rotation + 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        out.Sector(at.center, radius * 0.86f, middle - half, middle + half,
                   Times(kColours[i], tint));
        const float edge = middle + half;
        const Vec2 line[2] = {at.center,
                              at.center + Vec2{std::sin(edge), -std::cos(edge)} * (radius * 0.86f)};
        // The width never falls below 2, so the dividers remain visible on a small wheel; the
        // share of the radius takes over once the radius passes about 133.
        out.Line(line, 2, std::max(2.0f, radius * 0.015f), Times(Color::White(), tint));
    }
    constexpr int kBulbs = 16;
    for (int i = 0; i < kBulbs; ++i) {
        // The half step puts bulbs at 11.25, 33.75 degrees and so on, two to a segment and none on
        // a divider, which lie at 22.5, 67.5 and onwards. At 0.95 of the radius with a size of
        // 0.03 they stay within the dark rim, which spans 0.9 to 1.
        const float a =
            at.rotation + 2 * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / kBulbs;
        out.Circle(at.center + Vec2{std::sin(a), -std::cos(a)} * (radius * 0.95f), radius * 0.03f,
                   Times(i % 2 == 0 ? Color{1, 0.97f, 0.8f, 1} : Color{1, 0.85f, 0.3f, 1}, tint));
    }
    out.Circle(at.center, radius * 0.14f, Times(kGoldEdge, tint));
    out.Circle(at.center, radius * 0.1f, Times(Color::White(), tint));
}

// The wheel's pointer above it, its tip down.
void Pointer(Triangles& out, const Placement& at, Color tint) {
    // The placement is used as it is, not squared, so the pointer stretches with its rect. The
    // smaller red triangle on top leaves a white border.
    out.Polygon(at, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, Times(Color::White(), tint));
    out.Polygon(at, {{-0.36f, -0.4f}, {0.36f, -0.4f}, {0, 0.3f}},
                Times({0.9f, 0.15f, 0.15f, 1}, tint));
}

// Draws one coin as a dark disc with a lighter one at 78% of its radius, which leaves the rim
// showing.
void CoinAt(Triangles& out, const Placement& at, Vec2 centre, float radius, Color tint) {
    out.Circle(at, centre, radius, Times(kGoldEdge, tint));
    out.Circle(at, centre, radius * 0.78f, Times(kArtGold, tint));
}

// A pile of `count` coins, lower ones first.
void Coins(Triangles& out, const Placement& box, Color tint, int count) {
    const Placement at = Square(box);
    // Two coins at the bottom, one over the place where they meet, one on top. `count` indexes
    // this table, so it must not exceed 4; the entries in MenuPictures pass 1 to 4.
    const Vec2 places[4] = {{-0.16f, 0.16f}, {0.16f, 0.16f}, {0, -0.02f}, {0, -0.24f}};
    for (int i = 0; i < count; ++i) {
        CoinAt(out, at, places[i], count == 1 ? 0.36f : 0.22f, tint);
    }
}

void Gift(Triangles& out, const Placement& box, Color tint) {
    const Placement at = Square(box);
    const Color box1 = Times({0.9f, 0.2f, 0.3f, 1}, tint);
    const Color ribbon = Times(kArtGold, tint);
    out.Rect(at, {-0.36f, -0.08f}, {0.72f, 0.52f}, box1);
    // The lid is wider than the box and overlaps its top edge, so it has to come after it. The
    // ribbon follows both, running from the lid's top at -0.24 to the box's bottom at 0.44.
    out.Rect(at, {-0.42f, -0.24f}, {0.84f, 0.18f}, Times({1.0f, 0.3f, 0.4f, 1}, tint));
    out.Rect(at, {-0.06f, -0.24f}, {0.12f, 0.68f}, ribbon);
    // The two halves of the bow meet at the middle of the lid's top edge.
    out.Polygon(at, {{0, -0.24f}, {-0.3f, -0.44f}, {-0.3f, -0.24f}}, ribbon);
    out.Polygon(at, {{0, -0.24f}, {0.3f, -0.24f}, {0.3f, -0.44f}}, ribbon);
}

void Duck(Triangles& out, const Placement& box, Color tint) {
    const Placement at = Square(box);
    const Color yellow = Times({1.0f, 0.85f, 0.15f, 1}, tint);
    out.Circle(at, {-0.04f, 0.14f}, 0.3f, yellow);
    out.Circle(at, {0.16f, -0.2f}, 0.18f, yellow);
    // The beak starts at x = 0.3, inside the head, whose right edge is at 0.34, so no gap shows
    // between them.
    out.Polygon(at, {{0.3f, -0.24f}, {0.46f, -0.18f}, {0.3f, -0.12f}},
                Times({1.0f, 0.45f, 0.1f, 1}, tint));
    out.Circle(at, {0.2f, -0.24f}, 0.035f, Times({0.1f, 0.1f, 0.1f, 1}, tint));
}

// A small wheel: the free spin.
void FreeSpin(Triangles& out, const Placement& box, Color tint) {
    Placement at = Square(box);
    // The wheel squares its placement again, which changes nothing here: only the 90% size and the
    // rotation carry through.
    at.size = at.size * 0.9f;
    PrizeWheel(out, at, tint);
}

// A star: ten times the coins.
void TenX(Triangles& out, const Placement& box, Color tint) {
    const Placement at = Square(box);
    Vec2 star[10];
    for (int i = 0; i < 10; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 10;
        // Even points are the tips and odd ones the notches between them; point 0 is the tip at
        // the top.
        const float r = i % 2 == 0 ? 0.48f : 0.2f;
        star[i] = at(Vec2{std::sin(a), -std::cos(a)} * r);
    }
    const Color c = Times(kArtGold, tint);
    for (int i = 0; i < 10; ++i) {
        // The star is filled as ten triangles around its centre. The modulo closes the ring: the
        // last triangle joins point 9 to point 0.
        const Vec2 tri[3] = {at.center, star[i], star[(i + 1) % 10]};
        out.Polygon(tri, 3, c);
    }
}

// Paper bits scattered over the picture, the same every frame.
void Confetti(Triangles& out, const Placement& at, Color tint) {
    constexpr Color kColours[] = {{0.95f, 0.3f, 0.3f, 1},
                                  {0.3f, 0.75f, 0.35f, 1},
                                  {0.3f, 0.55f, 0.95f, 1},
                                  {1.0f, 0.8f, 0.2f, 1}};
    // The seed starts afresh on every call, which is what keeps the bits in place from frame to
    // frame.
    std::uint32_t seed = 7;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 give a value from 0 up to but not including 1; a float
        // holds 24 bits exactly, so it cannot round up to 1.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 60; ++i) {
        // Braces evaluate from left to right, so x always takes the first number and y the second;
        // the pattern depends on that order.
        const Vec2 p{next() - 0.5f, next() - 0.5f};
        out.Rect(at, p, {0.012f, 0.025f}, Times(kColours[i % 4], tint));
    }
}

}  // namespace

const std::unordered_map<std::string_view, Art>& MenuPictures() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The keys view string literals, which live as long. Lambdas used as entries must
    // capture nothing, or they would not convert to the plain function pointer Art.
    static const std::unordered_map<std::string_view, Art> pictures = {
        {"dot", &Dot},
        {"icon_check", &Check},
        {"icon_lock", &Lock},
        {"icon_video", &Video},
        {"day_locked", &DayLocked},
        {"prize_wheel", &PrizeWheel},
        {"wheel_pointer", &Pointer},
        {"prize_coins_small", [](Triangles& o, const Placement& a, Color t) { Coins(o, a, t, 1); }},
        {"prize_coins", [](Triangles& o, const Placement& a, Color t) { Coins(o, a, t, 2); }},
        {"prize_coins_large", [](Triangles& o, const Placement& a, Color t) { Coins(o, a, t, 3); }},
        {"prize_coins_top", [](Triangles& o, const Placement& a, Color t) { Coins(o, a, t, 4); }},
        {"prize_free_spin", &FreeSpin},
        {"prize_ten_x", &TenX},
        {"prize_gift_box", &Gift},
        {"prize_duck", &Duck},
        {"confetti", &Confetti},
    };
    return pictures;
}

}  // namespace front
