/*
 * Checks the draw list that a stepped frame produces from the scene: which commands it holds, in
 * what order, and where they land in pixels. Each test builds objects in front of a fixed camera,
 * steps the engine so the list is filled anew, then picks out shapes or pictures and compares them
 * with positions worked out by hand. World x runs right on the screen and world z runs up, while
 * screen y grows downwards, hence the minus signs in the expected y values. Changes to the scene
 * show up in the list after the next step.
 */
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/media/SceneDrawing.h"
#include "platform/engine/scene/Recorder.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace enginetest {
namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::PictureCommand;
using engine::ShapeCommand;
using engine::Vec2;
using engine::Vec3;

/// A camera 20 units above the origin looking down, on a 1000x500 screen, with the draw
/// list on.
class DrawListTest : public EngineTest {
  protected:
    DrawListTest() {
        // The pixel size fixes the scale: 500 pixels of height cover about 23.1 units of ground,
        // so one unit is about 21.65 pixels and the 1000 pixels of width cover about 46.2 units.
        engine::UiScreen::Of(engine).pixelSize = {1000, 500};
        engine::SceneObject& eye = engine.CreateObject("Eye");
        eye.GetTransform().Position({0, 20, 0});
        // Pitched down by 90 degrees, the camera has world +z at the top of the screen. The
        // expected positions below depend on this.
        eye.GetTransform().Euler({90, 0, 0});
        camera = &eye.AddBehaviour<engine::Camera>();
        drawing.enabled = true;
        // An opaque ground colour would add polygons of its own and upset the tests that count
        // polygons or commands.
        drawing.groundColor.a = 0;  // the cases below look at what the scene draws
    }

    // Keeps the order of the commands, so tests can match results to objects by index. The
    // pointers refer to the list's own storage, so call this again after each StepFrame rather
    // than holding on to them.
    std::vector<const ShapeCommand*> Of(ShapeCommand::Kind kind) const {
        std::vector<const ShapeCommand*> found;
        for (const DrawCommand& c : list.Commands()) {
            if (c.kind == DrawCommand::Kind::Shape && list.ShapeOf(c).kind == kind) {
                found.push_back(&list.ShapeOf(c));
            }
        }
        return found;
    }
    std::vector<const PictureCommand*> Pictures() const {
        std::vector<const PictureCommand*> found;
        for (const DrawCommand& c : list.Commands()) {
            if (c.kind == DrawCommand::Kind::Picture) {
                found.push_back(&list.PictureOf(c));
            }
        }
        return found;
    }

    // Must stay above the list, which is initialised from it. Both are ready before the
    // constructor's body runs, which is where the camera is set.
    engine::SceneDrawing& drawing = engine::SceneDrawing::Of(engine);
    // A reference, so it shows the current frame's commands without being fetched again.
    const DrawList& list = drawing.List();
    engine::Camera* camera = nullptr;
};

TEST_F(DrawListTest, SpritesSitWhereTheCameraSeesThemAndTurnWithTheirHeading) {
    engine::SceneObject& car = engine.CreateObject("Car");
    car.GetTransform().Position({5, 0, 10});
    car.GetTransform().Euler({0, 90, 0});
    auto& sprite = car.AddBehaviour<engine::SpriteRenderer>();
    // 100 picture pixels make one world unit, so this car is 2 by 4 units, or about 43 by 87
    // pixels on the screen.
    sprite.sprite = {"car", {200, 400}};
    engine.StepFrame(0.02);

    // 60 degrees of view over 500 pixels: 20 tan 30 = 11.55 units above the centre.
    const float scale = 250.0f / (20.0f * std::tan(3.14159265f / 6));
    EXPECT_NEAR(drawing.WorldScale(), scale, 1e-3f);
    const auto sprites = Pictures();
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->picture, "car");
    // With about 21.65 pixels to a unit, the car at x 5, z 10 lands near (608, 33): right of the
    // middle and close to the top edge.
    EXPECT_NEAR(sprites[0]->center.x, 500 + 5 * scale, 0.01f);
    EXPECT_NEAR(sprites[0]->center.y, 250 - 10 * scale, 0.01f);
    // The size is that of the unturned picture. The heading goes into the rotation alone, so width
    // and height are not swapped at 90 degrees.
    EXPECT_NEAR(sprites[0]->size.x, 2 * scale, 0.01f);
    EXPECT_NEAR(sprites[0]->size.y, 4 * scale, 0.01f);
    EXPECT_NEAR(sprites[0]->rotation, 3.14159265f / 2, 1e-4f);  // facing +x: right on screen
}

TEST_F(DrawListTest, GroundArtComesFirstThenMarksThenWhatStandsOnIt) {
    auto& sprite = engine.CreateObject("Cone").AddBehaviour<engine::SpriteRenderer>();
    sprite.sprite = {"cone", {50, 50}};
    // The drawing orders are set against the expected result: the cone's -5 would put it before
    // the road's 10 if order alone decided. Ground shapes come first whatever their number.
    sprite.drawOrder = -5;
    auto& road = engine.CreateObject("Road").AddBehaviour<engine::ShapeRenderer>();
    road.kind = engine::ShapeRenderer::Kind::Polygon;
    road.Points({{-1, -1}, {1, -1}, {1, 1}});
    road.drawOrder = 10;
    auto& marks = engine.CreateObject("Tyre").AddBehaviour<engine::TrailEmitter>();
    engine.StepFrame(0.02);
    // A mark needs two places to join: the first step records the tyre at the origin, and the
    // second, 2 units on, gives the line.
    marks.GetTransform().Position({0, 0, 2});
    engine.StepFrame(0.02);

    ASSERT_GE(list.Commands().size(), 3u);
    ASSERT_EQ(list.Commands()[0].kind, DrawCommand::Kind::Shape);
    EXPECT_EQ(list.ShapeOf(list.Commands()[0]).kind, ShapeCommand::Kind::Polygon);
    ASSERT_EQ(list.Commands()[1].kind, DrawCommand::Kind::Shape);
    EXPECT_EQ(list.ShapeOf(list.Commands()[1]).kind, ShapeCommand::Kind::Line);
    ASSERT_EQ(list.Commands()[2].kind, DrawCommand::Kind::Picture);
    EXPECT_EQ(list.PictureOf(list.Commands()[2]).picture, "cone");
}

TEST_F(DrawListTest, GroundPatchesStayWithTheGroundAsTheCameraMoves) {
    // Undoes the transparent ground of the fixture, so that the patches are drawn.
    drawing.groundColor = {0.2f, 0.4f, 0.2f, 1};
    engine.StepFrame(0.02);
    // Reads the first corner of each polygon on the screen, by value, so the result of one frame
    // can be kept and compared with the next.
    const auto polygons = [this] {
        std::vector<Vec2> firstPoints;
        for (const ShapeCommand* c : Of(ShapeCommand::Kind::Polygon)) {
            firstPoints.push_back(list.Points()[c->first]);
        }
        return firstPoints;
    };
    const std::vector<Vec2> before = polygons();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(list.ClearColor(), drawing.groundColor);
    camera->GetTransform().Position({1, 20, 0});
    engine.StepFrame(0.02);
    const std::vector<Vec2> after = polygons();
    // The move of one unit is small enough to leave the same patches in view, so equal indexes
    // mean the same patch.
    ASSERT_EQ(after.size(), before.size());
    // One unit to the right: the ground moves left on the screen by one unit's pixels.
    EXPECT_NEAR(after[0].x, before[0].x - drawing.WorldScale(), 0.01f);
    EXPECT_NEAR(after[0].y, before[0].y, 0.01f);
}

TEST_F(DrawListTest, OnlyThePiecesOfALongRoadOnTheScreenAreDrawn) {
    auto& road = engine.CreateObject("Road").AddBehaviour<engine::ShapeRenderer>();
    road.kind = engine::ShapeRenderer::Kind::Strip;
    // 201 pairs of edge points make 200 pieces, each 10 units long. In view is z from about -11.5
    // to 11.5, which touches the pieces starting at -20, -10, 0 and 10.
    for (int z = -1000; z <= 1000; z += 10) {
        road.AddPoint({-5, static_cast<float>(z)});
        road.AddPoint({5, static_cast<float>(z)});
    }
    engine.StepFrame(0.02);
    // The screen shows 23 units of it, which touch four pieces of 10.
    EXPECT_EQ(Of(ShapeCommand::Kind::Polygon).size(), 4u);
}

TEST_F(DrawListTest, AShapeOffTheScreenOrOutOfItsLayersReachIsSkippedAndFollowsItsObject) {
    // The screen shows 23 units either side of the middle and 11.5 above and below it.
    engine::SceneObject& parent = engine.CreateObject("Block");
    engine::SceneObject& piece = engine.CreateObject("Piece", &parent);
    piece.Layer(3);
    auto& shape = piece.AddBehaviour<engine::ShapeRenderer>();
    // Points are x and z in the object's own space, so moving or turning the parent has to carry
    // them along.
    shape.Points({{-1, -1}, {1, -1}, {1, 1}});
    struct Case {
        const char* where;
        Vec3 at;
        float turn;   // degrees about the vertical, of the parent
        float reach;  // the layer's cull distance, 0 for the far clip
        bool drawn;
    };
    // The edge cases follow from the triangle reaching 1 unit from its centre: at x 23.5 it starts
    // at 22.5, inside the edge at 23.1, while at z 13 it starts at 12, past the edge at 11.5. The
    // camera is 20 units up, so a reach of 19 misses even the nearest point, and the corners are
    // sqrt(400 + 1 + 1) = 20.05 away.
    for (const Case c :
         {Case{"in the middle", {0, 0, 0}, 0, 0, true},
          Case{"far off to the right", {100, 0, 0}, 0, 0, false},
          Case{"reaching in from the right edge", {23.5f, 0, 0}, 0, 0, true},
          Case{"past the top edge", {0, 0, 13}, 0, 0, false},
          Case{"turned with its parent", {3, 0, 2}, 45, 0, true},
          Case{"beyond its layer's reach", {0, 0, 0}, 0, 19.0f, false},
          // Its box comes within reach, its corners (20.05 away) do not.
          Case{"its corners just beyond its layer's reach", {0, 0, 0}, 0, 20.03f, false},
          Case{"its corners within reach", {0, 0, 0}, 0, 21.0f, true}}) {
        SCOPED_TRACE(c.where);
        // The parent is moved, not the piece, so a piece that ignored its parent would stay in the
        // middle and fail.
        parent.GetTransform().Position(c.at);
        parent.GetTransform().Euler({0, c.turn, 0});
        engine::Camera::LayerDistances reach{};
        reach[3] = c.reach;
        camera->SetLayerCullDistances(reach);
        engine.StepFrame(0.02);
        const auto polygons = Of(ShapeCommand::Kind::Polygon);
        ASSERT_EQ(polygons.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            // Its first corner, (-1, -1) of the piece turned with its parent, on the screen.
            const float t = c.turn * 3.14159265f / 180.0f;
            // The corner (-1, -1) turned by t about the vertical. For 45 degrees at (3, 2) it is
            // (3 - 1.414, 2) = (1.586, 2).
            const Vec2 corner{c.at.x - std::cos(t) - std::sin(t),
                              c.at.z - std::cos(t) + std::sin(t)};
            const Vec2 shown = list.Points()[polygons[0]->first];
            EXPECT_NEAR(shown.x, 500 + corner.x * drawing.WorldScale(), 0.01f);
            EXPECT_NEAR(shown.y, 250 - corner.y * drawing.WorldScale(), 0.01f);
        }
    }
}

// A shape's place in the world is kept from frame to frame: each way its object or one
// above it can move is drawn at the new place, the one that comes after another move in the
// same frame too, and a copy is drawn where the copy stands.
TEST_F(DrawListTest, AKeptShapeIsDrawnWhereverItsObjectOrOneAboveItMoves) {
    engine::SceneObject& top = engine.CreateObject("Top");
    engine::SceneObject& middle = engine.CreateObject("Middle", &top);
    engine::SceneObject& piece = engine.CreateObject("Piece", &middle);
    engine::SceneObject& elsewhere = engine.CreateObject("Elsewhere");
    elsewhere.GetTransform().Position({-6, 0, 2});
    piece.AddBehaviour<engine::ShapeRenderer>().Points({{-1, -1}, {1, -1}, {1, 1}});
    // Each polygon's first point against its object's corner (-1, -1) read afresh.
    const auto expectDrawnWhereTheyStand = [&](const std::vector<engine::SceneObject*>& shown) {
        engine.StepFrame(0.02);
        const auto polygons = Of(ShapeCommand::Kind::Polygon);
        ASSERT_EQ(polygons.size(), shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const Vec3 corner = shown[i]->GetTransform().ToWorld({-1, 0, -1});
            const Vec2 at = list.Points()[polygons[i]->first];
            EXPECT_NEAR(at.x, 500 + corner.x * drawing.WorldScale(), 0.01f);
            EXPECT_NEAR(at.y, 250 - corner.z * drawing.WorldScale(), 0.01f);
        }
    };
    struct Case {
        const char* move;
        std::function<void()> apply;
    };
    // The cases build on one another and must run in this order: each starts from where the last
    // one left the objects. The two that move nothing check that a kept place stays right when it
    // is used again.
    const Case cases[] = {
        {"nothing moved yet", [] {}},
        {"the top moved twice",
         [&] {
             top.GetTransform().Position({4, 0, 1});
             top.GetTransform().Euler({0, 30, 0});
         }},
        {"its own object moved after the middle did",
         [&] {
             // The scale of the parent changes before the piece's own position, so the piece is
             // moved twice over in one frame and both moves have to show.
             middle.GetTransform().LocalScale({2, 1, 0.5f});
             piece.GetTransform().LocalPosition({1, 0, -2});
         }},
        {"nothing moved since", [] {}},
        {"its object moved under another parent", [&] { piece.SetParent(&elsewhere, false); }},
        {"the old parents moved",
         [&] {
             // The piece no longer hangs under these, so it must stay where it is.
             top.GetTransform().Position({-9, 0, -3});
         }},
        {"the new parent turned",
         [&] {
             elsewhere.GetTransform().Euler({0, -60, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        c.apply();
        expectDrawnWhereTheyStand({&piece});
    }
    SCOPED_TRACE("a copy of its object, moved off");
    // The copy is made from a piece that has already been drawn, so a kept place taken over from
    // the piece would show it in the wrong spot once it is moved.
    engine::SceneObject& copy = engine.Copy(piece, &elsewhere);
    copy.GetTransform().LocalPosition({5, 0, 3});
    expectDrawnWhereTheyStand({&piece, &copy});
}

TEST_F(DrawListTest, DashedLinesLeaveGaps) {
    auto& line = engine.CreateObject("Lane").AddBehaviour<engine::ShapeRenderer>();
    line.kind = engine::ShapeRenderer::Kind::Polyline;
    line.Points({{0, -10}, {0, 10}});
    // Dash and gap together are one period of 5 units, and each dash becomes a line command of its
    // own, starting at z -10, -5, 0 and 5.
    line.dashLength = 2.0f;
    line.gapLength = 3.0f;
    engine.StepFrame(0.02);
    // 20 units of 5-unit periods: four dashes.
    EXPECT_EQ(Of(ShapeCommand::Kind::Line).size(), 4u);
}

TEST_F(DrawListTest, SkidMarksFadeAwayAndLowQualityDropsSmokeAndShortensMarks) {
    struct Case {
        engine::GraphicsQuality quality;
        bool smokeDrawn;
        double marksGoneAfter;  // seconds after the car stopped marking
    };
    // Low quality cuts the 6 s lifetime of the marks to 1.8 s, three tenths of it.
    for (const Case c : {Case{engine::GraphicsQuality::High, true, 6.0},
                         Case{engine::GraphicsQuality::Low, false, 1.8}}) {
        drawing.quality = c.quality;
        engine::SceneObject& tyre = engine.CreateObject("Tyre");
        auto& marks = tyre.AddBehaviour<engine::TrailEmitter>();
        marks.lifetime = 6.0f;
        auto& smoke = tyre.AddBehaviour<engine::TrailEmitter>();
        smoke.smoke = true;
        // One unit a frame, up to z 9, keeps the whole trail on the screen, so a line missing
        // later has faded and not merely gone out of view.
        for (int i = 0; i < 10; ++i) {
            tyre.GetTransform().Position({0, 0, static_cast<float>(i)});
            engine.StepFrame(0.02);
        }
        EXPECT_FALSE(Of(ShapeCommand::Kind::Line).empty());
        EXPECT_EQ(!Of(ShapeCommand::Kind::Dots).empty(), c.smokeDrawn);
        marks.emitting = false;
        smoke.emitting = false;
        const double stopped = engine.GameTime();
        // The last mark laid is the last to go, so the time is counted from the moment emitting
        // stopped. The limit of 10 s ends the loop if the marks fail to fade.
        while (!Of(ShapeCommand::Kind::Line).empty() && engine.GameTime() < stopped + 10) {
            engine.StepFrame(0.1);
        }
        EXPECT_NEAR(engine.GameTime() - stopped, c.marksGoneAfter, 0.25);
        // Clears the tyre away before the next quality is tried, so its trails are not counted
        // there.
        tyre.Remove();
        engine.StepFrame(0.02);
    }
}

TEST_F(DrawListTest, WidgetsAfterTheWorldThenOverlaysAndUnusableButtonsLookDimmed) {
    engine::SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddBehaviour<engine::Canvas>();
    engine::SceneObject& widget = engine.CreateObject("Button", &canvas);
    widget.AddBehaviour<engine::UiRect>();
    auto& image = widget.AddBehaviour<engine::Image>();
    image.color = {1, 0, 0, 1};
    auto& button = widget.AddBehaviour<engine::Button>();
    button.faceImage = image;
    auto& cone = engine.CreateObject("Cone").AddBehaviour<engine::SpriteRenderer>();
    cone.sprite = {"cone", {}};
    // The cone was made after the button and the painter was added last, yet the result is sorted
    // by layer: world, widgets, overlay.
    drawing.AddOverlayPainter([](DrawList& l) {
        l.Rect(engine::DrawLayer::Overlay, {0, 0}, {10, 10}, engine::Color::Black());
    });
    engine.StepFrame(0.02);
    std::vector<engine::DrawLayer> layers;
    for (const DrawCommand& c : list.Commands()) {
        layers.push_back(c.layer);
    }
    EXPECT_EQ(layers, (std::vector{engine::DrawLayer::World, engine::DrawLayer::Ui,
                                   engine::DrawLayer::Overlay}));
    EXPECT_EQ(list.PictureOf(list.Commands()[1]).color, image.color);

    // The image keeps its colour and the command gets another one, so the dimming happens in the
    // drawing.
    button.interactable = false;
    engine.StepFrame(0.02);
    EXPECT_NE(list.PictureOf(list.Commands()[1]).color, image.color);
}

TEST_F(DrawListTest, AWidgetTurnedAboutTheScreensNormalTurnsItsPicture) {
    engine::SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddBehaviour<engine::Canvas>();
    engine::SceneObject& wheel = engine.CreateObject("Wheel", &canvas);
    wheel.AddBehaviour<engine::UiRect>();
    wheel.AddBehaviour<engine::Image>().sprite = {"prize_wheel", {}};
    // Positive rotation in the list is clockwise on the screen, but a positive turn about z is
    // anticlockwise, so 90 degrees must come out negative.
    wheel.GetTransform().LocalEuler({0, 0, 90});
    engine.StepFrame(0.02);
    const auto sprites = Pictures();
    ASSERT_EQ(sprites.size(), 1u);
    // A quarter turn the other way round from the clock's hands.
    EXPECT_NEAR(sprites[0]->rotation, -3.14159265f / 2, 1e-4f);
}

TEST_F(DrawListTest, APaintShowsTheRenderersOwnPictureInItsColour) {
    engine::SceneObject& car = engine.CreateObject("Car");
    auto& body = car.AddBehaviour<engine::SpriteRenderer>();
    body.sprite = {"car", {200, 400}};
    body.color = {1, 1, 1, 0.5f};
    const engine::Color red{1.0f, 0.2f, 0.0f, 1.0f};
    // A material that holds just a paint gives no picture of its own: the car's sprite stays and
    // takes the paint's colour, with the renderer's alpha of 0.5 kept.
    body.material = std::make_shared<engine::Material>(engine::Material{engine::PaintSprite(red)});
    engine.StepFrame(0.02);
    ASSERT_EQ(Pictures().size(), 1u);
    EXPECT_EQ(Pictures()[0]->picture, "car");
    EXPECT_EQ(Pictures()[0]->color, (engine::Color{1.0f, 0.2f, 0.0f, 0.5f}));

    // Repainted with a picture of its own, the body shows that picture in its own colour.
    body.material->mainPicture = {"car_police", {}};
    engine.StepFrame(0.02);
    ASSERT_EQ(Pictures().size(), 1u);
    EXPECT_EQ(Pictures()[0]->picture, "car_police");
    EXPECT_EQ(Pictures()[0]->color, body.color);
}

TEST(PictureIdTest, OneNameIsOneIdAndKeepsItsName) {
    const engine::PictureId cone{"cone"};
    EXPECT_EQ(cone, engine::PictureId(std::string("cone")));
    EXPECT_NE(cone, engine::PictureId("car"));
    EXPECT_EQ(cone.Name(), "cone");
    EXPECT_EQ(engine::PictureId::OfIndex(cone.Index()), cone);
    EXPECT_LT(cone.Index(), engine::PictureId::Count());
    EXPECT_TRUE(engine::PictureId("").IsNone());
    // Valid indexes end one below the count, so the count itself is the first one out of range and
    // gives no picture.
    EXPECT_TRUE(engine::PictureId::OfIndex(engine::PictureId::Count()).IsNone());
}

}  // namespace
}  // namespace enginetest
