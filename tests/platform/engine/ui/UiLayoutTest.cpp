/*
 * Checks where rects end up in screen pixels once anchors, pivots, scales and the canvas's own
 * scale factor have been applied, and in which order objects are drawn. Sizes and offsets are set
 * in canvas units against a 1920 x 1080 reference, with y growing downwards, and read back through
 * `ScreenRect` or `PlacementOf`. The results follow later changes to a transform, so one test can
 * rescale a parent and measure its children again.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/engine/scene/Recorder.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiWidgets.h"

namespace enginetest {
namespace {

using engine::PixelRect;
using engine::UiRect;
using engine::Vec2;

// A thousandth of a pixel absorbs the float rounding of thirds, which the 1280 x 720 screen brings
// in, and is still far below a visible difference.
void ExpectRect(const PixelRect& actual, const PixelRect& expected) {
    constexpr float kPixel = 1e-3f;
    EXPECT_NEAR(actual.min.x, expected.min.x, kPixel);
    EXPECT_NEAR(actual.min.y, expected.min.y, kPixel);
    EXPECT_NEAR(actual.size.x, expected.size.x, kPixel);
    EXPECT_NEAR(actual.size.y, expected.size.y, kPixel);
}

class UiLayout : public EngineTest {
  protected:
    engine::SceneObject& canvas = engine.CreateObject("Canvas");

    UiLayout() { canvas.AddBehaviour<engine::Canvas>(); }

    UiRect& Rect(const std::string& name, engine::SceneObject& parent) {
        return engine.CreateObject(name, &parent).AddBehaviour<UiRect>();
    }
};

// `panel` and `button` are in screen pixels, `scale` is pixels per canvas unit.
struct ScreenCase {
    const char* name;
    Vec2 screen;
    float scale;
    PixelRect panel;
    PixelRect button;
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class UiLayoutOnScreens : public UiLayout, public ::testing::WithParamInterface<ScreenCase> {};

// A panel held to the top-right corner with a button stretched along its bottom edge.
TEST_P(UiLayoutOnScreens, NestedAnchoredRectFollowsTheScreen) {
    // Set before anything is measured, since the canvas derives its scale factor from it.
    engine::UiScreen::Of(engine).pixelSize = GetParam().screen;
    UiRect& panel = Rect("pnlLevelComplete", canvas);
    // At the reference size the pivot lands at 1920 - 20 = 1900, 20. The pivot is the panel's own
    // top-right corner, so the panel starts at 1900 - 400 = 1500, 20.
    panel.anchorFrom = panel.anchorTo = {1, 0};
    panel.pivot = {1, 0};
    panel.offset = {-20, 20};
    panel.size = {400, 300};
    UiRect& button = Rect("btnNext", panel.Object());
    button.anchorFrom = {0, 1};
    button.anchorTo = {1, 1};
    button.pivot = {0.5f, 1};
    button.offset = {0, -10};
    // Across stretched anchors the size is added to the parent's span: 400 - 40 = 360 wide. On y
    // the anchors coincide, so 80 is the height itself. The bottom edge lies 10 above the panel's,
    // at 310, which puts the top at 230.
    button.size = {-40, 80};

    EXPECT_FLOAT_EQ(canvas.GetBehaviour<engine::Canvas>()->ScaleFactor(), GetParam().scale);
    ExpectRect(panel.ScreenRect(), GetParam().panel);
    ExpectRect(button.ScreenRect(), GetParam().button);
    EXPECT_FLOAT_EQ(engine::PlacementOf(button.Object()).pixelsPerUnit.y, GetParam().scale);
}

// The scale is the smaller of the two screen to reference ratios. For 960 x 1080 these are 0.5 and
// 1, so it is 0.5, and the canvas becomes 1920 x 2160 units. For 2560 x 1080 it is 1 and the
// canvas is 2560 wide, so the panel starts at 2560 - 20 - 400 = 2140.
INSTANTIATE_TEST_SUITE_P(
    UiLayout, UiLayoutOnScreens,
    ::testing::Values(
        ScreenCase{
            "Reference", {1920, 1080}, 1.0f, {{1500, 20}, {400, 300}}, {{1520, 230}, {360, 80}}},
        ScreenCase{"Smaller",
                   {1280, 720},
                   2.0f / 3,
                   {{1000, 40.0f / 3}, {800.0f / 3, 200}},
                   {{3040.0f / 3, 460.0f / 3}, {240, 160.0f / 3}}},
        // The canvas grows on the spare axis: the corner panel stays in the corner.
        ScreenCase{"Wider", {2560, 1080}, 1.0f, {{2140, 20}, {400, 300}}, {{2160, 230}, {360, 80}}},
        ScreenCase{"Taller", {960, 1080}, 0.5f, {{750, 10}, {200, 150}}, {{760, 115}, {180, 40}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiLayout, ScaleShrinksARectAndItsChildrenAboutThePivot) {
    UiRect& panel = Rect("pnlStore", canvas);
    // Anchors and pivot are left at their defaults, the centre: 960 - 400 = 560 and 540 - 200 =
    // 340.
    panel.size = {800, 400};
    ExpectRect(panel.ScreenRect(), {{560, 340}, {800, 400}});
    panel.Object().GetTransform().LocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel.ScreenRect(), {{760, 440}, {400, 200}});

    // An object without a rect of its own takes its parent's; rects below it follow.
    engine::SceneObject& group = engine.CreateObject("group", &panel.Object());
    ExpectRect(engine::PlacementOf(group).rect, {{760, 440}, {400, 200}});
    UiRect& icon = Rect("icon", group);
    icon.anchorFrom = icon.anchorTo = icon.pivot = {0, 0};
    // The parent's scale applies to a child's offset as well as its size: 40, 20 becomes 20, 10
    // from the panel's corner at 760, 440.
    icon.offset = {40, 20};
    icon.size = {100, 60};
    ExpectRect(icon.ScreenRect(), {{780, 450}, {50, 30}});
    EXPECT_FLOAT_EQ(engine::PlacementOf(icon.Object()).pixelsPerUnit.x, 0.5f);
    UiRect& fill = Rect("fill", icon.Object());
    fill.FillParent();
    ExpectRect(fill.ScreenRect(), {{780, 450}, {50, 30}});

    // Mirrored on x about the pivot: the same area.
    panel.Object().GetTransform().LocalScale({-0.5f, 0.5f, 1});
    ExpectRect(panel.ScreenRect(), {{760, 440}, {400, 200}});
    panel.Object().GetTransform().LocalScale({0, 0, 1});
    EXPECT_EQ(panel.ScreenRect().size, (Vec2{0, 0}));
}

TEST_F(UiLayout, ImageTakesItsSpritesOwnSize) {
    engine::UiScreen::Of(engine).pixelSize = {960, 540};  // half the reference size
    UiRect& holder = Rect("PanelPrizeHolder", canvas);
    holder.offset = {100, 0};
    auto& image = holder.Object().AddBehaviour<engine::Image>();
    // The sprite's size counts in canvas units, so at a scale of 0.5 it covers 64 x 32 pixels. The
    // pivot is at (960 + 100) / 2 = 530, 270, and half the size back from there is 498, 254.
    image.sprite = {"prize_coins", {128, 64}};
    image.SizeToSprite();
    ExpectRect(holder.ScreenRect(), {{498, 254}, {64, 32}});  // about its pivot, where it was

    // A stretched image is held at its lower anchor, the parent's top-left corner.
    UiRect& backdrop = Rect("backdrop", canvas);
    // The anchors now span the parent. If they stayed apart, the sprite's 400 would be added to
    // the parent's width instead of being the width.
    backdrop.FillParent();
    backdrop.pivot = {0, 0};
    auto& picture = backdrop.Object().AddBehaviour<engine::Image>();
    picture.sprite = {"wheel_backdrop", {400, 200}};
    picture.SizeToSprite();
    ExpectRect(backdrop.ScreenRect(), {{0, 0}, {200, 100}});
}

TEST_F(UiLayout, DrawOrderIsDepthFirstOverActiveObjects) {
    engine::SceneObject& back = Rect("back", canvas).Object();
    engine::SceneObject& hidden = Rect("hidden", canvas).Object();
    Rect("inHidden", hidden);
    // Created after `hidden` and its child but expected right after `back`: the order follows the
    // tree, not the time of creation.
    Rect("inBack", back);
    Rect("front", canvas);
    hidden.SetSwitchedOn(false);
    engine::SceneObject& removed = engine.CreateObject("removed");
    // No frame is stepped after this, so a removed object has to drop out of the order at once.
    removed.Remove();
    // A root without a canvas or a rect is visited too, after the roots created before it.
    engine.CreateObject("World");

    std::string order;
    engine::VisitInDrawOrder(
        engine, [&](engine::SceneObject& object, const auto&) { order += object.Name() + " "; });
    EXPECT_EQ(order, "Canvas back inBack front World ");
}

}  // namespace
}  // namespace enginetest
