/*
 * Runs the game in a desktop window, feeds it SDL events and checks the captured pixels, the
 * engine's state and the log. Most tests share one pattern: build or open a scene, step frames so
 * that it is laid out and drawn, then capture the picture or push input and step again, since
 * pushed events are taken in by the next frame. Positions come from the engine's own placement of
 * an object, so that pixels and clicks are checked against the layout and not against copied
 * numbers. Two more fixtures serve special needs: a road seen from above for the drawing of the
 * world, and a setup without a ready window for the choice of sound device.
 */
#include "app/desktop/DesktopWindowFixture.h"

#include "app/desktop/DesktopGame.h"
#include "gameplay/DriftController.h"
#include "menus/SceneFlow.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/media/SceneDrawing.h"
#include "platform/engine/media/TextLayout.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSelection.h"
#include "platform/input/InputActions.h"
#include "platform/vehicle/CarController.h"
#include "profile/SettingsFeed.h"
#include "scenes/Catalogue.h"
#include "scenes/Scenes.h"
#include "support/ManualFrameClock.h"
#include "support/PlayerPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace desktop_test;

TEST_F(DesktopWindow, GamePlayShowsTheSelectedCarsPaintAtTheCentre) {
    ASSERT_TRUE(game->IsOpen());
    OpenGamePlay(1);
    const desktop::Pixels shot = game->Capture();
    // The point sampled below is the centre only at this size, so a wrong size ends the test here.
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    EXPECT_EQ(shot.At(640, 360), Rgb(scenes::Cars()[1].paints.front()));
    std::string error;
    EXPECT_TRUE(desktop::WritePng(shot, DRIFTGAME_SHOTS_DIR "/gameplay.png", error)) << error;
}

// The same text shown for 30 frames has to stay one texture. After the change the old texture is
// still held 30 frames later, and it is gone after 120 more.
TEST_F(DesktopWindow, TextTexturesAreMadeOnceAndGivenBackWhenNoLongerShown) {
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddBehaviour<engine::Canvas>();
    SceneObject& label = engine.CreateObject("Label", &canvas);
    label.AddBehaviour<engine::UiRect>().size = {800, 100};
    auto& text = label.AddBehaviour<engine::Text>();
    text.Content("DRIFT");
    Frames(30);
    // Without a font there would be no text textures to count, so this is checked first.
    ASSERT_TRUE(game->Painter().HasFont());
    EXPECT_EQ(game->Painter().CachedTexts(), 1u);
    text.Content("DRIFT!");
    Frames(30);
    EXPECT_EQ(game->Painter().CachedTexts(), 2u);
    Frames(120);
    EXPECT_EQ(game->Painter().CachedTexts(), 1u);
}

// The same text at the same size goes into a tall and a low rect. The height of the white pixels
// then tells whether it was broken into lines or made smaller.
TEST_F(DesktopWindow, LongTextTakesMoreLinesWhereItsRectHasRoomElseShrinks) {
    struct Case {
        float rectHeight;  // canvas units
        bool lines;
    };
    for (const Case c : {Case{300, true}, Case{60, false}}) {
        SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddBehaviour<engine::Canvas>();
        SceneObject& label = engine.CreateObject("Label", &canvas);
        label.AddBehaviour<engine::UiRect>().size = {600, c.rectHeight};
        auto& text = label.AddBehaviour<engine::Text>();
        text.size = 40;
        text.Content("Keep away from the police cars and drift through the traffic");
        Frames(1);
        const engine::PixelRect rect = engine::PlacementOf(label).rect;
        const desktop::Pixels shot = game->Capture();
        // The box starts inside out, so the first white pixel sets all four edges. Only pure white
        // counts, which leaves out the blended edges of the letters.
        int top = shot.height, bottom = -1, left = shot.width, right = -1;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                if (shot.At(x, y) == 0xffffff) {
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    left = std::min(left, x), right = std::max(right, x);
                }
            }
        }
        // Turns the text size from canvas units into pixels by the scale the rect itself got. At
        // two thirds of a pixel a unit, size 40 is about 27 pixels, and the limit of one and a
        // half lines is 40 pixels, the full height of the low rect.
        const float lineHeight = 40 * rect.size.y / c.rectHeight;
        EXPECT_GE(left, static_cast<int>(rect.min.x)) << c.rectHeight;
        EXPECT_LE(right, static_cast<int>(rect.Max().x)) << c.rectHeight;
        EXPECT_EQ(bottom - top > 1.5f * lineHeight, c.lines) << c.rectHeight;
        // The next case makes objects with the same names, so these go first.
        label.Remove();
        canvas.Remove();
        Frames(1);
    }
}

/// The rows of light pixels (text on a dark panel) inside `rect` of `shot`: each row's first
/// and last line.
std::vector<std::pair<int, int>> InkRows(const desktop::Pixels& shot,
                                         const engine::PixelRect& rect) {
    std::vector<std::pair<int, int>> rows;
    bool inRow = false;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.Max().y); ++y) {
        bool ink = false;
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.Max().x) && !ink;
             ++x) {
            const std::uint32_t c = shot.At(x, y);
            // Light means above 160 in red, green and blue alike, so a strongly coloured pixel is
            // not taken for text. One such pixel settles the line and stops the scan.
            ink = (c >> 16 & 0xff) > 160 && (c >> 8 & 0xff) > 160 && (c & 0xff) > 160;
        }
        if (ink && !inRow) {
            rows.emplace_back(y, y);
        } else if (ink) {
            rows.back().second = y;
        }
        inRow = ink;
    }
    return rows;
}

TEST_F(DesktopWindow, ALongMessageIsPaintedInTheRowsTheEngineLaysItOutIn) {
    // All capitals, which matters to InkRows: a letter with a separate dot could leave a blank
    // line and split its row in two.
    constexpr const char* kMessage = "YOU CAR IS READY FOR DRIVE AND UNLOCKED SUCCESSFULY";
    engine.OpenScene("MainMenu");
    Frames(60);
    menus::ShowInfo(kMessage);
    Frames(30);
    const engine::SceneObject* label = engine.FindObject("Canvas/InfoPopup/popupPnl/inftoText");
    ASSERT_NE(label, nullptr);
    const engine::PixelRect rect = engine::PlacementOf(*label).rect;
    const engine::DrawList& list = engine::SceneDrawing::Of(engine).List();
    const engine::TextCommand* message = nullptr;
    // Looks the message up by its whole text, so that the layout below starts from the very
    // command the scene drew.
    for (const engine::DrawCommand& c : list.Commands()) {
        if (c.kind == engine::DrawCommand::Kind::Text && list.TextOf(c).text == kMessage) {
            message = &list.TextOf(c);
        }
    }
    ASSERT_NE(message, nullptr);
    // Laid out with the window's own painter, so the rows should be those it paints.
    const std::vector<engine::TextRow> rows =
        engine::LayOutText(engine::TextBoxOf(*message), game->Painter());
    // The browser test finds the same rows in the page.
    std::vector<std::string> texts;
    for (const engine::TextRow& row : rows) {
        texts.push_back(row.text);
    }
    ASSERT_EQ(texts,
              (std::vector<std::string>{"YOU CAR IS READY FOR DRIVE AND", "UNLOCKED SUCCESSFULY"}));
    const desktop::Pixels shot = game->Capture();
    const auto painted = InkRows(shot, rect);
    // The loop below pairs rows by index, so the counts must agree first.
    ASSERT_EQ(painted.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Ink may fill less than the row's height, but it must not reach above or below it.
        EXPECT_GE(painted[i].first, rows[i].center.y - rows[i].size.y / 2) << rows[i].text;
        EXPECT_LE(painted[i].second, rows[i].center.y + rows[i].size.y / 2) << rows[i].text;
    }
    std::string error;
    EXPECT_TRUE(desktop::WritePng(shot, DRIFTGAME_SHOTS_DIR "/long-message.png", error)) << error;
}

/// A camera over a straight road along z, a painted car on it and grass beyond.
class RoadFixture : public DesktopWindow {
  protected:
    static constexpr Color kRoad{0.3f, 0.3f, 0.32f, 1};
    static constexpr Color kPaint{0.1f, 0.7f, 0.2f, 1};

    // `carLayer` is the layer the car is put on, and `cullDistance` is set for that layer alone;
    // the other layers keep 0, which sets no limit.
    void Build(int carLayer, float cullDistance) {
        // The player's settings reach the drawing as they do in every scene of the game.
        SettingsFeed::Of(engine);
        SceneObject& eye = engine.CreateObject("Eye");
        // Twenty units up and turned to look straight down, so the origin, where the car stands,
        // falls on the centre of the picture.
        eye.GetTransform().Position({0, 20, 0});
        eye.GetTransform().Euler({90, 0, 0});
        auto& camera = eye.AddBehaviour<engine::Camera>();
        engine::Camera::LayerDistances distances{};
        distances[static_cast<std::size_t>(carLayer)] = cullDistance;
        camera.SetLayerCullDistances(distances);

        auto& road = engine.CreateObject("Road").AddBehaviour<engine::ShapeRenderer>();
        road.kind = engine::ShapeRenderer::Kind::Strip;
        road.color = kRoad;
        // Points go in as left and right pairs, giving a strip 12 units wide from x = -6 to 6 and
        // 200 units long.
        for (const float z : {-100.0f, 0.0f, 100.0f}) {
            road.AddPoint({-6, z});
            road.AddPoint({6, z});
        }
        SceneObject& car = engine.CreateObject("Car");
        car.Layer(carLayer);
        auto& body = car.AddBehaviour<engine::SpriteRenderer>();
        body.sprite = {"car", {200, 440}};
        body.material =
            std::make_shared<engine::Material>(engine::Material{engine::PaintSprite(kPaint)});
        Frames(1);
    }
};

TEST_F(RoadFixture, PaintAtTheCentreRoadAroundItGrassBeyond) {
    // Low quality draws at a lower resolution; the picture is the same.
    for (const int quality : {2, 0}) {
        // Written before Build, whose frame brings the setting to the drawing.
        engine.Prefs().WriteInt("QLTY", quality);
        Build(0, 0.0f);
        // Pixels for one world unit. The points at 3.5 units lie beside the car on the road, and
        // those at 9 lie beyond its edge at 6.
        const float scale = engine::SceneDrawing::Of(engine).WorldScale();
        ASSERT_GT(scale, 0.0f);
        const desktop::Pixels shot = game->Capture();
        EXPECT_EQ(shot.At(640, 360), Rgb(kPaint));
        for (const float x : {-3.5f, 3.5f}) {
            EXPECT_EQ(shot.At(640 + static_cast<int>(x * scale), 360), Rgb(kRoad))
                << x << " " << quality;
        }
        for (const float x : {-9.0f, 9.0f}) {
            EXPECT_NE(shot.At(640 + static_cast<int>(x * scale), 360), Rgb(kRoad)) << x;
        }
        EXPECT_EQ(engine::SceneDrawing::Of(engine).quality,
                  quality == 0 ? engine::GraphicsQuality::Low : engine::GraphicsQuality::High);
        // Walks over a copy of the list, because removing a root changes the list itself.
        for (const auto& root : std::vector(engine.Roots())) {
            root->Remove();
        }
    }
}

TEST_F(RoadFixture, LayerCullDistanceHidesTheCarBeyondIt) {
    struct Case {
        float cull;
        bool shown;
    };
    // The camera stands 20 units above the car.
    for (const Case c : {Case{0.0f, true}, Case{25.0f, true}, Case{15.0f, false}}) {
        for (const auto& root : std::vector(engine.Roots())) {
            root->Remove();
        }
        Frames(1);
        // A layer other than 0, so the distance has to be looked up by the car's own layer.
        Build(13, c.cull);
        EXPECT_EQ(game->Capture().At(640, 360) == Rgb(kPaint), c.shown) << c.cull;
    }
}

TEST_F(DesktopWindow, DriftMeterFillShowsAsItsShareOfTheBar) {
    OpenGamePlay(0);
    DriftController* meter = DriftController::Instance();
    ASSERT_NE(meter, nullptr);
    // Each drift step fills a tenth of a unit of the target of 10.
    for (int i = 0; i < 40; ++i) {
        meter->StartDrifting();
    }
    Frames(120);
    const engine::Image& fill = *meter->filler;
    const engine::PixelRect bar = engine::PlacementOf(fill.Object()).rect;
    const desktop::Pixels shot = game->Capture();
    int filled = 0;
    const int y = static_cast<int>(bar.Center().y);
    // Counts the pixels in the exact fill colour along the bar's middle line. On a bar 300 pixels
    // wide a fill of 0.4 should give 120; two pixels either way are allowed for the ends.
    for (int x = static_cast<int>(bar.min.x); x < static_cast<int>(bar.Max().x); ++x) {
        filled += shot.At(x, y) == Rgb(fill.color) ? 1 : 0;
    }
    EXPECT_NEAR(fill.FillAmount(), 0.4f, 1e-4f);
    EXPECT_NEAR(filled, fill.FillAmount() * bar.size.x, 2.0f);
}

// Opaque and translucent rects drawn in turn, each over the last: every one lands in its
// place in the order, opaque ones exactly their colour, translucent ones blended over what
// was drawn before them.
TEST_F(DesktopWindow, OpaqueAndTranslucentShapesStackInTheirDrawOrder) {
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddBehaviour<engine::Canvas>();
    // Each rect is smaller than the one before it and they share a centre, so a ring of every
    // layer stays in view.
    const struct Layer {
        const char* name;
        float size;
        Color color;
    } layers[] = {
        {"Under", 600, {0.9f, 0.1f, 0.1f, 0.5f}},
        {"Solid", 400, {0.1f, 0.2f, 0.9f, 1.0f}},
        {"Over", 200, {1.0f, 1.0f, 1.0f, 0.5f}},
        {"Top", 100, {0.2f, 0.8f, 0.3f, 1.0f}},
    };
    for (const Layer& layer : layers) {
        SceneObject& object = engine.CreateObject(layer.name, &canvas);
        object.AddBehaviour<engine::UiRect>().size = {layer.size, layer.size};
        object.AddBehaviour<engine::Image>().color = layer.color;
    }
    Frames(1);
    const desktop::Pixels shot = game->Capture();
    // A point inside each rect and outside the next, on the way out from the centre.
    auto sample = [&](const char* name, const char* next) {
        auto placed = [&](const char* n) { return engine::PlacementOf(*canvas.FindChild(n)).rect; };
        const engine::PixelRect rect = placed(name);
        // Halfway between the next rect's right edge and this one's. For "Under" the edges are at
        // about 773 and 840, so the point is at 806; the last rect has nothing on it and is
        // measured from its centre.
        const float inner = next != nullptr ? placed(next).Max().x : rect.Center().x;
        const auto x = static_cast<int>((inner + rect.Max().x) / 2);
        return shot.At(x, static_cast<int>(rect.Center().y));
    };
    // The usual blend, colour * alpha + below * (1 - alpha), for each channel of a 0xRRGGBB value.
    // White at 0.5 over a channel of 51 gives (0.5 + 0.1) * 255 = 153.
    auto over = [](std::uint32_t below, Color c) {
        std::uint32_t out = 0;
        const float src[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i) {
            const float dst = static_cast<float>((below >> (16 - 8 * i)) & 0xff) / 255.0f;
            out |= static_cast<std::uint32_t>(std::lround((src[i] * c.a + dst * (1 - c.a)) * 255))
                   << (16 - 8 * i);
        }
        return out;
    };
    // Allows a difference of 2 in each channel, since the painter may round a blend differently
    // from `over`.
    auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16}) {
            if (std::abs(static_cast<int>((a >> shift) & 0xff) -
                         static_cast<int>((b >> shift) & 0xff)) > 2) {
                return false;
            }
        }
        return true;
    };
    // Near the window's corner, outside all the rects, so this is what "Under" was blended with.
    const std::uint32_t background = shot.At(2, 2);
    EXPECT_TRUE(near(sample("Under", "Solid"), over(background, layers[0].color)));
    EXPECT_EQ(sample("Solid", "Over"), Rgb(layers[1].color));
    // "Solid" is opaque and hides "Under", so its plain colour is all that lies below here.
    EXPECT_TRUE(near(sample("Over", "Top"), over(Rgb(layers[1].color), layers[2].color)));
    EXPECT_EQ(sample("Top", nullptr), Rgb(layers[3].color));
}

TEST_F(DesktopWindow, ClickAtThePauseButtonPauses) {
    OpenGamePlay(0);
    ASSERT_EQ(engine.TimeScale(), 1.0f);
    MouseClick(CenterOf("Canvas/GameControls/btnPause"));
    Frames(1);
    EXPECT_EQ(engine.TimeScale(), 0.0f);
    EXPECT_TRUE(engine.FindObject("Canvas/pnlLevelPause")->IsLive());
    std::string error;
    EXPECT_TRUE(desktop::WritePng(game->Capture(), DRIFTGAME_SHOTS_DIR "/pause.png", error))
        << error;
}

TEST_F(DesktopWindow, TabAndArrowsMoveTheSelectionAndEnterPressesIt) {
    OpenGamePlay(0);
    MouseClick(CenterOf("Canvas/GameControls/btnPause"));
    Frames(1);
    // Both key events go in before a single frame, so this is one short tap. The path returned is
    // the selection after that frame.
    const auto press = [this](SDL_Scancode code) {
        Key(code, true);
        Key(code, false);
        Frames(1);
        const SceneObject* selected = engine::Selection::Of(engine).Selected();
        return selected != nullptr ? selected->Path() : std::string("nothing");
    };
    // The pause button took the focus; the panel's buttons follow it in drawing order.
    EXPECT_EQ(press(SDL_SCANCODE_TAB), std::string("Canvas/pnlLevelPause/btnResume"));
    EXPECT_EQ(press(SDL_SCANCODE_DOWN), std::string("Canvas/pnlLevelPause/btnRestart"));
    EXPECT_EQ(press(SDL_SCANCODE_RIGHT), std::string("Canvas/pnlLevelPause/btnHome"));
    EXPECT_EQ(press(SDL_SCANCODE_UP), std::string("Canvas/pnlLevelPause/btnResume"));
    // Moving the selection must not press anything: the game is still paused until Enter is
    // pressed on the resume button.
    EXPECT_EQ(engine.TimeScale(), 0.0f);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(engine.TimeScale(), 1.0f);
}

TEST_F(DesktopWindow, PanelBackgroundStopsClicksToTheButtonBehindIt) {
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddBehaviour<engine::Canvas>();
    int behindClicks = 0, panelClicks = 0;
    SceneObject& behind = engine.CreateObject("Behind", &canvas);
    behind.AddBehaviour<engine::UiRect>().size = {300, 300};
    behind.AddBehaviour<engine::Button>().clicked.AddPersistent([&] { ++behindClicks; });
    SceneObject& panel = engine.CreateObject("Panel", &canvas);
    panel.AddBehaviour<engine::UiRect>().size = {900, 600};
    panel.AddBehaviour<engine::Image>().blocksClicks = true;
    SceneObject& onPanel = engine.CreateObject("OnPanel", &panel);
    auto& rect = onPanel.AddBehaviour<engine::UiRect>();
    rect.size = {200, 100};
    // Moves the button off the centre: it spans 170 to 270 units from it, while the one behind
    // ends at 150. Each click below therefore has one button under it.
    rect.offset = {0, 220};
    onPanel.AddBehaviour<engine::Button>().clicked.AddPersistent([&] { ++panelClicks; });
    Frames(1);

    MouseClick(CenterOf("Canvas/Behind"));
    MouseClick(CenterOf("Canvas/Panel/OnPanel"));
    Frames(1);
    EXPECT_EQ(behindClicks, 0);
    EXPECT_EQ(panelClicks, 1);

    // The panel is still drawn over the button, so this flag alone decides whether the click goes
    // through.
    panel.GetBehaviour<engine::Image>()->blocksClicks = false;
    MouseClick(CenterOf("Canvas/Behind"));
    Frames(1);
    EXPECT_EQ(behindClicks, 1);
}

// This and the next three tests run steps kept in testsupport, which reach the window through the
// driver the fixture hands them. A change to those steps belongs there.
TEST_F(DesktopWindow, SlidersAndSteeringWheelsFollowTheHeldPointer) {
    testsupport::SliderAndWheelFollowTheDrag(engine, Driver());
}

TEST_F(DesktopWindow, SpaceDuringTheStartUpTextShowsItWhole) {
    testsupport::SpaceShowsTheWholeStartUpText(engine, Driver());
}

TEST_F(DesktopWindow, TabArrowsAndEnterWalkTheMainMenuAndTheGarageAndEscapeGoesBack) {
    testsupport::KeysWalkTheMainMenuAndTheGarage(engine, Driver());
}

TEST_F(DesktopWindow, APressLetGoOffAButtonDoesNotClick) {
    testsupport::ReleaseOffAButtonDoesNotClick(engine, Driver());
}

TEST_F(DesktopWindow, KeysAndGamepadMoveTheCar) {
    OpenGamePlay(0);
    auto& actions = input::InputActions::Of(engine);
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_D, true);
    PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
    PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    Frames(1);
    // Copies, so the values of this frame stay as they were while later frames go on. Each source
    // is read apart, which lets the keyboard steer right while the pad steers left.
    const input::DrivingActions keyboard = actions.From(input::Source::Keyboard);
    const input::DrivingActions pad = actions.From(input::Source::Gamepad);
    EXPECT_EQ(keyboard.throttle, 1.0f);
    EXPECT_EQ(keyboard.steer, 1.0f);
    EXPECT_EQ(pad.steer, -1.0f);
    EXPECT_EQ(pad.brake, 1.0f);

    // The car reads the actions: it drives off.
    SceneObject& car = *engine.FindObject("Vehicles/Street Kid");
    const engine::Vec3 start = car.GetTransform().Position();
    // The opposing steering and the brake are let go so that W alone drives the car.
    Key(SDL_SCANCODE_D, false);
    PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    Frames(60);
    EXPECT_GT((car.GetTransform().Position() - start).Length(), 2.0f);
    Key(SDL_SCANCODE_W, false);
    Frames(1);
    EXPECT_EQ(actions.Driving().throttle, 0.0f);
}

TEST_F(DesktopWindow, HitTestFindsEveryButtonAfterAResize) {
    OpenGamePlay(0);
    MouseClick(CenterOf("Canvas/GameControls/btnPause"));
    Frames(1);
    SDL_SetWindowSize(game->Window(), 800, 600);
    // The new size reaches the UI with the next frame; positions taken before it would be those of
    // the old window.
    Frames(1);
    EXPECT_EQ(engine::UiScreen::Of(engine).pixelSize, (Vec2{800, 600}));
    // The control hit must be the very object at the path, not a parent or something drawn over
    // it. Its centre must also lie in the window, even for a button that is expected to be
    // covered.
    const auto hits = [this](const char* path) {
        const Vec2 at = CenterOf(path);
        EXPECT_TRUE(at.x > 0 && at.x < 800 && at.y > 0 && at.y < 600) << path;
        const engine::Control* hit = engine::HitTest(engine, at);
        return hit != nullptr && &hit->Object() == engine.FindObject(path);
    };
    for (const char* path : {"Canvas/pnlLevelPause/btnResume", "Canvas/pnlLevelPause/btnRestart",
                             "Canvas/pnlLevelPause/btnHome"}) {
        EXPECT_TRUE(hits(path)) << path;
    }
    // The open panel covers the screen, the pause button included.
    EXPECT_FALSE(hits("Canvas/GameControls/btnPause"));
    MouseClick(CenterOf("Canvas/pnlLevelPause/btnResume"));
    Frames(1);
    EXPECT_EQ(engine.TimeScale(), 1.0f);
    // With the panel closed the same point finds the pause button again.
    EXPECT_TRUE(hits("Canvas/GameControls/btnPause"));
}

/// A window with sound: the dummy audio driver plays in real time without a sound card, and
/// a driver that does not exist stands for a machine with none.
class SoundDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv("DISPLAY");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Added before a test makes its window, so that a message written while the device is
        // opened is caught too.
        engine::Log::AddSink(log);
    }
    void TearDown() override {
        engine::Log::RemoveSink(log);
        // The environment belongs to the whole process, and the last case leaves a driver that
        // does not exist. Tests that run later get the dummy one back.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    int SilentLines() const {
        int count = 0;
        for (const engine::LogLine& line : log->Lines()) {
            count += line.text.starts_with("No audio device, the game runs silent") ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
};

TEST_F(SoundDevice, PlaysThroughTheDeviceOrSaysOnceThatItIsSilent) {
    struct Case {
        const char* driver;
        bool device;
    };
    for (const Case c : {Case{"dummy", true}, Case{"no_such_sound_system", false}}) {
        // Set before the window is made, since SDL reads the variable when it opens its audio.
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        log->Clear();
        engine::Engine engine;
        auto& source = engine.CreateObject("Siren").AddBehaviour<engine::AudioSource>();
        source.clip = engine::AudioClip{"police_siren", 1.5};
        source.loop = true;
        desktop::WindowSettings settings;
        settings.software = true;
        desktop::DesktopGame game(engine, settings);
        source.Play();
        // The looping source plays through all 30 frames, so a message repeated for each frame or
        // sound would show in the count.
        for (int i = 0; i < 30; ++i) {
            ASSERT_TRUE(game.Frame(kFrame));
        }
        EXPECT_EQ(game.HasAudioDevice(), c.device) << c.driver;
        EXPECT_EQ(SilentLines(), c.device ? 0 : 1) << c.driver;
    }
}

/// Notes the application paused steps it receives.
class PauseNotes : public engine::Behaviour {
  public:
    std::vector<bool> steps;

  protected:
    void OnApplicationPaused(bool paused) override { steps.push_back(paused); }
};

TEST_F(DesktopWindow, FocusLossPausesLetsGoOfKeysAndClosingEndsTheRun) {
    auto& notes = engine.CreateObject("Notes").AddBehaviour<PauseNotes>();
    Key(SDL_SCANCODE_W, true);
    Frames(1);
    EXPECT_EQ(input::InputActions::Of(engine).Driving().throttle, 1.0f);
    // Both changes are queued before one frame, which must pass them on in order and not cancel
    // them out.
    for (const Uint8 change : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.event = change;
        e.window.windowID = SDL_GetWindowID(game->Window());
        Push(e);
    }
    Frames(1);
    EXPECT_EQ(notes.steps, (std::vector<bool>{true, false}));
    // W was not released, yet the throttle is 0: losing the focus lets go of held keys, and its
    // return does not press them again.
    EXPECT_EQ(input::InputActions::Of(engine).Driving().throttle, 0.0f);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // A frame that meets the quit event returns false, which tells the caller to stop.
    EXPECT_FALSE(game->Frame(kFrame));
}

TEST_F(DesktopWindow, TheFrameAfterTheFocusLeftOrCameBackStepsOneFrameAStallATenthAtMost) {
    // The desktop runner's frames on the manual clock; the first frame takes the window's
    // `focus` event (lost, gained, or none), then `away` ms pass before the second starts.
    struct Case {
        const char* name;
        Uint8 focus;  // 0 none
        double away;
        // Two seconds away would be a step of 2.0. A plain stall is cut to 0.1, while a change of
        // focus starts the timing afresh with one normal frame.
        double step;  // of the second frame, in seconds
    };
    const Case cases[] = {
        {"a stall of two seconds", 0, 2000, 0.1},
        {"the focus lost (the window minimised)", SDL_WINDOWEVENT_FOCUS_LOST, 2000, kFrame},
        {"the focus back", SDL_WINDOWEVENT_FOCUS_GAINED, 2000, kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::RunOptions options;
        options.frames = 2;
        std::atomic<bool> stop{false};
        testsupport::ManualFrameClock clock;
        std::vector<double> steps;
        // Steps are measured on the manual clock, not fixed, so the time spent in the callback
        // decides the next step.
        app::RunFrames(engine, options, stop, {.fixedSteps = false, .sleep = true}, clock,
                       [&](double step) {
                           steps.push_back(step);
                           // Pushed before game->Frame below, so the first frame itself takes the
                           // event and the time away falls in the same frame.
                           if (steps.size() == 1 && c.focus != 0) {
                               SDL_Event e{};
                               e.window.type = SDL_WINDOWEVENT;
                               e.window.event = c.focus;
                               e.window.windowID = SDL_GetWindowID(game->Window());
                               Push(e);
                           }
                           // Passes time on the manual clock without real waiting: the case's time
                           // in the first frame, 5 ms in the second.
                           clock.Work(steps.size() == 1 ? c.away : 5.0);
                           return game->Frame(step);
                       });
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_NEAR(steps[0], kFrame, 1e-9);
        EXPECT_NEAR(steps[1], c.step, 1e-9);
    }
}

}  // namespace
