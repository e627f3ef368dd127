#include "platform/engine/scene/Recorder.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/DrawList.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace enginetest {
namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::Vec2;

/// A camera 20 units above the origin looking down, on a 1000x500 screen, with the draw
/// list on.
class DrawListTest : public EngineTest {
  protected:
    DrawListTest() {
        engine::UiScreen::Of(engine).pixelSize = {1000, 500};
        engine::SceneObject& eye = engine.CreateObject("Eye");
        eye.GetTransform().Position({0, 20, 0});
        eye.GetTransform().Euler({90, 0, 0});
        camera = &eye.AddBehaviour<engine::Camera>();
        list.enabled = true;
        list.groundColor.a = 0;  // the cases below look at what the scene draws
    }

    std::vector<const DrawCommand*> Of(DrawCommand::Kind kind) const {
        std::vector<const DrawCommand*> found;
        for (const DrawCommand& c : list.Commands()) {
            if (c.kind == kind) {
                found.push_back(&c);
            }
        }
        return found;
    }

    DrawList& list = DrawList::Of(engine);
    engine::Camera* camera = nullptr;
};

TEST_F(DrawListTest, SpritesSitWhereTheCameraSeesThemAndTurnWithTheirHeading) {
    engine::SceneObject& car = engine.CreateObject("Car");
    car.GetTransform().Position({5, 0, 10});
    car.GetTransform().Euler({0, 90, 0});
    auto& sprite = car.AddBehaviour<engine::SpriteRenderer>();
    sprite.sprite = {"car", {200, 400}};
    engine.StepFrame(0.02);

    // 60 degrees of view over 500 pixels: 20 tan 30 = 11.55 units above the centre.
    const float scale = 250.0f / (20.0f * std::tan(3.14159265f / 6));
    EXPECT_NEAR(list.WorldScale(), scale, 1e-3f);
    const auto sprites = Of(DrawCommand::Kind::Sprite);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->text, "car");
    EXPECT_NEAR(sprites[0]->center.x, 500 + 5 * scale, 0.01f);
    EXPECT_NEAR(sprites[0]->center.y, 250 - 10 * scale, 0.01f);
    EXPECT_NEAR(sprites[0]->size.x, 2 * scale, 0.01f);
    EXPECT_NEAR(sprites[0]->size.y, 4 * scale, 0.01f);
    EXPECT_NEAR(sprites[0]->rotation, 3.14159265f / 2, 1e-4f);  // facing +x: right on screen
}

TEST_F(DrawListTest, GroundArtComesFirstThenMarksThenWhatStandsOnIt) {
    auto& sprite = engine.CreateObject("Cone").AddBehaviour<engine::SpriteRenderer>();
    sprite.sprite = {"cone", {50, 50}};
    sprite.drawOrder = -5;
    auto& road = engine.CreateObject("Road").AddBehaviour<engine::ShapeRenderer>();
    road.kind = engine::ShapeRenderer::Kind::Polygon;
    road.points = {{-1, -1}, {1, -1}, {1, 1}};
    road.drawOrder = 10;
    auto& marks = engine.CreateObject("Tyre").AddBehaviour<engine::TrailEmitter>();
    engine.StepFrame(0.02);
    marks.GetTransform().Position({0, 0, 2});
    engine.StepFrame(0.02);

    ASSERT_GE(list.Commands().size(), 3u);
    EXPECT_EQ(list.Commands()[0].kind, DrawCommand::Kind::Polygon);
    EXPECT_EQ(list.Commands()[1].kind, DrawCommand::Kind::Line);
    EXPECT_EQ(list.Commands()[2].text, "cone");
}

TEST_F(DrawListTest, GroundPatchesStayWithTheGroundAsTheCameraMoves) {
    list.groundColor = {0.2f, 0.4f, 0.2f, 1};
    engine.StepFrame(0.02);
    const auto polygons = [this] {
        std::vector<Vec2> firstPoints;
        for (const DrawCommand* c : Of(DrawCommand::Kind::Polygon)) {
            firstPoints.push_back(list.Points()[c->first]);
        }
        return firstPoints;
    };
    const std::vector<Vec2> before = polygons();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(list.ClearColor(), list.groundColor);
    camera->GetTransform().Position({1, 20, 0});
    engine.StepFrame(0.02);
    const std::vector<Vec2> after = polygons();
    ASSERT_EQ(after.size(), before.size());
    // One unit to the right: the ground moves left on the screen by one unit's pixels.
    EXPECT_NEAR(after[0].x, before[0].x - list.WorldScale(), 0.01f);
    EXPECT_NEAR(after[0].y, before[0].y, 0.01f);
}

TEST_F(DrawListTest, OnlyThePiecesOfALongRoadOnTheScreenAreDrawn) {
    auto& road = engine.CreateObject("Road").AddBehaviour<engine::ShapeRenderer>();
    road.kind = engine::ShapeRenderer::Kind::Strip;
    for (int z = -1000; z <= 1000; z += 10) {
        road.points.push_back({-5, static_cast<float>(z)});
        road.points.push_back({5, static_cast<float>(z)});
    }
    engine.StepFrame(0.02);
    // The screen shows 23 units of it, which touch four pieces of 10.
    EXPECT_EQ(Of(DrawCommand::Kind::Polygon).size(), 4u);
}

TEST_F(DrawListTest, DashedLinesLeaveGaps) {
    auto& line = engine.CreateObject("Lane").AddBehaviour<engine::ShapeRenderer>();
    line.kind = engine::ShapeRenderer::Kind::Polyline;
    line.points = {{0, -10}, {0, 10}};
    line.dashLength = 2.0f;
    line.gapLength = 3.0f;
    engine.StepFrame(0.02);
    // 20 units of 5-unit periods: four dashes.
    EXPECT_EQ(Of(DrawCommand::Kind::Line).size(), 4u);
}

TEST_F(DrawListTest, SkidMarksFadeAwayAndLowQualityDropsSmokeAndShortensMarks) {
    struct Case {
        engine::GraphicsQuality quality;
        bool smokeDrawn;
        double marksGoneAfter;  // seconds after the car stopped marking
    };
    for (const Case c : {Case{engine::GraphicsQuality::High, true, 6.0},
                         Case{engine::GraphicsQuality::Low, false, 1.8}}) {
        list.quality = c.quality;
        engine::SceneObject& tyre = engine.CreateObject("Tyre");
        auto& marks = tyre.AddBehaviour<engine::TrailEmitter>();
        marks.lifetime = 6.0f;
        auto& smoke = tyre.AddBehaviour<engine::TrailEmitter>();
        smoke.smoke = true;
        for (int i = 0; i < 10; ++i) {
            tyre.GetTransform().Position({0, 0, static_cast<float>(i)});
            engine.StepFrame(0.02);
        }
        EXPECT_FALSE(Of(DrawCommand::Kind::Line).empty());
        EXPECT_EQ(!Of(DrawCommand::Kind::Dots).empty(), c.smokeDrawn);
        marks.emitting = false;
        smoke.emitting = false;
        const double stopped = engine.GameTime();
        while (!Of(DrawCommand::Kind::Line).empty() && engine.GameTime() < stopped + 10) {
            engine.StepFrame(0.1);
        }
        EXPECT_NEAR(engine.GameTime() - stopped, c.marksGoneAfter, 0.25);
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
    list.AddOverlayPainter([](DrawList& l) {
        l.Rect(engine::DrawLayer::Overlay, {0, 0}, {10, 10}, engine::Color::Black());
    });
    engine.StepFrame(0.02);
    std::vector<engine::DrawLayer> layers;
    for (const DrawCommand& c : list.Commands()) {
        layers.push_back(c.layer);
    }
    EXPECT_EQ(layers, (std::vector{engine::DrawLayer::World, engine::DrawLayer::Ui,
                                   engine::DrawLayer::Overlay}));
    EXPECT_EQ(list.Commands()[1].color, image.color);

    button.interactable = false;
    engine.StepFrame(0.02);
    EXPECT_NE(list.Commands()[1].color, image.color);
}

TEST_F(DrawListTest, AWidgetTurnedAboutTheScreensNormalTurnsItsPicture) {
    engine::SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddBehaviour<engine::Canvas>();
    engine::SceneObject& wheel = engine.CreateObject("Wheel", &canvas);
    wheel.AddBehaviour<engine::UiRect>();
    wheel.AddBehaviour<engine::Image>().sprite = {"prize_wheel", {}};
    wheel.GetTransform().LocalEuler({0, 0, 90});
    engine.StepFrame(0.02);
    const auto sprites = Of(DrawCommand::Kind::Sprite);
    ASSERT_EQ(sprites.size(), 1u);
    // A quarter turn the other way round from the clock's hands.
    EXPECT_NEAR(sprites[0]->rotation, -3.14159265f / 2, 1e-4f);
}

TEST(Paint, ColourSurvivesItsPictureAndOtherPicturesAreNoPaint) {
    const engine::Color red{1.0f, 0.2f, 0.0f, 1.0f};
    const std::optional<engine::Color> back = engine::PaintColor(engine::PaintSprite(red).id);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->r, 1.0f, 1e-6f);
    EXPECT_NEAR(back->g, 51 / 255.0f, 1e-6f);
    for (const char* id : {"car", "paint#", "paint#12345", "paint#zz0000", ""}) {
        EXPECT_FALSE(engine::PaintColor(id).has_value()) << id;
    }
}

}  // namespace
}  // namespace enginetest
