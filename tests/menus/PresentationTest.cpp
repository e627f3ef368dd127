#include "menus/CameraFit.h"
#include "menus/DrawPathAnimation.h"
#include "menus/OnEnableDisable.h"
#include "menus/RotateObject.h"
#include "menus/enableObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "menus/MenuFixture.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/storage/Log.h"

namespace {

using engine::SceneObject;
using menustest::MenuFixture;

TEST(Menus, RotateObjectTurnsAboutItsOwnAxesWithGameTime) {
    MenuFixture game;
    SceneObject& table = game.Object("Turntable");
    table.GetTransform().LocalEuler({0, 0, 90});
    table.AddBehaviour<RotateObject>().rotationVector = {0, 45, 0};
    game.Advance(2.0);
    // Turning about its own y axis keeps the tilt and sweeps its own forward by 90 degrees.
    const engine::Vec3 forward = table.GetTransform().Forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-3f);
    EXPECT_NEAR(std::abs(forward.y), 1.0f, 1e-3f);
    game.engine.TimeScale(0.0f);
    game.Advance(1.0);
    EXPECT_NEAR(table.GetTransform().Forward().x, forward.x, 1e-6f);
}

TEST(Menus, ObjectTogglesFollowTheirOwnObject) {
    MenuFixture game;
    SceneObject& model = game.Object("Model");
    SceneObject& shown = game.Inactive("Shown");
    SceneObject& panel = game.Inactive("Panel");
    panel.AddBehaviour<OnEnableDisable>().Model = model;
    panel.AddBehaviour<enableObject>().obj = shown;
    panel.SetSwitchedOn(true);
    EXPECT_FALSE(model.OwnActive());
    EXPECT_TRUE(shown.OwnActive());
    panel.SetSwitchedOn(false);
    EXPECT_TRUE(model.OwnActive());
}

/// A row of dot children, each with a sprite renderer one level down, on a paused game.
struct DotRow : MenuFixture {
    explicit DotRow(int dots) {
        for (int i = 0; i < dots; ++i) {
            SceneObject& dot = engine.CreateObject("Dot_" + std::to_string(i), &row);
            engine.CreateObject("Sprite", &dot).AddBehaviour<engine::SpriteRenderer>();
        }
        engine.CreateObject("Label", &row);  // no sprite: not a dot
        path = &row.AddBehaviour<DrawPathAnimation>();
        engine.TimeScale(0.0f);
    }
    /// The red dot, or -1 when there is not exactly one red dot and the rest white.
    int Lit() const {
        int lit = -1;
        for (std::size_t i = 0; i < path->sprites.size(); ++i) {
            const engine::Color c = path->sprites[i]->color;
            if (c == engine::Color{1, 0, 0, 1}) {
                if (lit >= 0) {
                    return -1;
                }
                lit = static_cast<int>(i);
            } else if (!(c == engine::Color::White())) {
                return -1;
            }
        }
        return lit;
    }

    SceneObject& row = Object("Dots");
    DrawPathAnimation* path = nullptr;
};

TEST(Menus, DotPathMovesOneDotPerStepOnRealTimeWhilePaused) {
    DotRow row(5);
    std::vector<int> lit;
    for (int frame = 0; frame < 28; ++frame) {
        row.engine.StepFrame(0.03);
        if (lit.empty() || lit.back() != row.Lit()) {
            lit.push_back(row.Lit());
        }
    }
    ASSERT_EQ(row.path->sprites.size(), 5u);
    // Nothing is lit until the first 0.1 s have passed, then dot 1 first.
    EXPECT_EQ(lit, (std::vector<int>{-1, 1, 2, 3, 4, 0, 1}));
}

TEST(Menus, DotPathWithoutDotsWritesReturningEveryFrame) {
    MenuFixture game;
    engine::LogCapture log;
    game.Object("Dots").AddBehaviour<DrawPathAnimation>();
    game.Advance(0.3, 0.03);
    EXPECT_EQ(log.Count("returning"), 10);
}

/// A camera of `width` x `height` pixels with a camera fit on it.
struct FittedCamera : MenuFixture {
    FittedCamera(int width, int height, CameraFit::Mode mode, bool orthographic = false) {
        camera.pixelWidth = width;
        camera.pixelHeight = height;
        camera.orthographic = orthographic;
        fit._adjustMode = mode;
        fit._mainAreaWidth = 16.0f;
        fit._mainAreaHeight = 9.0f;
        fit._verticalFOV = 60.0f;
        fit._horizontalFOV = CameraFit::AngleConversionByRatio(60.0f, 16.0f / 9.0f);
        fit._verticalSize = 5.0f;
        fit._horizontalSize = 5.0f * 16.0f / 9.0f;
        holder.SetSwitchedOn(true);
        engine.StepFrame(0.02);
    }

    SceneObject& holder = Inactive("Camera");
    engine::Camera& camera = holder.AddBehaviour<engine::Camera>();
    CameraFit& fit = holder.AddBehaviour<CameraFit>();
};

TEST(Menus, CameraFitInDynamicModeWidensTheViewOnlyOnNarrowerScreens) {
    struct Case {
        int width, height;
        float fov;
    };
    // 4:3 is 0.75 of 16:9 across: 2 atan(tan(30 degrees) / 0.75) up and down.
    for (const Case& c :
         {Case{1920, 1080, 60.0f}, Case{2560, 1080, 60.0f}, Case{1024, 768, 75.1782f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        FittedCamera view(c.width, c.height, CameraFit::Mode::Dynamic);
        EXPECT_NEAR(view.camera.viewAngle, c.fov, 1e-3f);
    }
}

TEST(Menus, CameraFitFollowsAResizedScreenAndAFieldOfViewSetElsewhere) {
    FittedCamera view(1920, 1080, CameraFit::Mode::Dynamic);
    view.camera.pixelWidth = 1024;
    view.camera.pixelHeight = 768;
    view.engine.StepFrame(0.02);
    EXPECT_NEAR(view.camera.viewAngle, 75.18f, 0.05f);
    view.camera.pixelWidth = 1920;
    view.camera.pixelHeight = 1080;
    view.engine.StepFrame(0.02);
    view.camera.viewAngle = 50.0f;
    view.engine.StepFrame(0.02);
    EXPECT_NEAR(view.fit.verticalFOV(), 50.0f, 1e-4f);
    EXPECT_NEAR(view.camera.viewAngle, 50.0f, 1e-4f);
}

TEST(Menus, CameraFitSettersKeepTheirBounds) {
    {
        FittedCamera view(1920, 1080, CameraFit::Mode::FixedHeight);
        view.fit.verticalFOV(200.0f);
        EXPECT_EQ(view.fit.verticalFOV(), 179.0f);
        EXPECT_EQ(view.camera.viewAngle, 179.0f);
        view.fit.mainAreaWidth(0.5f);
        EXPECT_EQ(view.fit.mainAreaWidth(), 1.0f);
        const float size = view.fit.verticalSize();
        view.fit.verticalSize(0.0f);
        EXPECT_EQ(view.fit.verticalSize(), size);
    }
    FittedCamera dynamic(1920, 1080, CameraFit::Mode::Dynamic);
    dynamic.fit.verticalFOV(200.0f);
    EXPECT_EQ(dynamic.fit.horizontalFOV(), 179.0f);
    // 179 degrees across a 16:9 screen: 2 atan(tan(89.5 degrees) * 9 / 16) up and down.
    EXPECT_NEAR(dynamic.fit.verticalFOV(), 178.2223f, 1e-3f);
}

TEST(Menus, CameraFitAspectRatioSetsTheAspectPairTheViewKeepsWhole) {
    struct Case {
        float ratio, width, height;
        float fov;  // on a screen half as wide as it is high, 60 degrees for a square area
    };
    // The view widens by the main area's aspect over the screen's: 2 atan(tan(30 degrees) * k)
    // for k = 4 (2:1), 1 (1:2), 2 (square) and 32/9 (16:9, the pair left as it was).
    for (const Case& c : {Case{2.0f, 2.0f, 1.0f, 133.1736f}, Case{0.5f, 1.0f, 2.0f, 60.0f},
                          Case{1.0f, 1.0f, 1.0f, 98.2132f}, Case{0.0f, 16.0f, 9.0f, 128.0549f},
                          Case{-3.0f, 16.0f, 9.0f, 128.0549f}}) {
        SCOPED_TRACE(c.ratio);
        FittedCamera view(540, 1080, CameraFit::Mode::Dynamic);
        view.fit.mainAreaAspectRatio(c.ratio);
        EXPECT_EQ(view.fit.mainAreaWidth(), c.width);
        EXPECT_EQ(view.fit.mainAreaHeight(), c.height);
        // The pair counts as applied: an edit keeps the 60 degrees up and down and fits the
        // new area, rather than taking the height for a fresh edit of its own.
        view.fit.SettingsEdited();
        EXPECT_NEAR(view.camera.viewAngle, c.fov, 1e-3f);
    }
}

TEST(Menus, CameraFitSizesAnOrthographicViewToKeepTheMainAreaWhole) {
    struct Case {
        CameraFit::Mode mode;
        int width, height;
        float size;
    };
    const float wide = 5.0f * 16.0f / 9.0f;
    for (const Case& c : {Case{CameraFit::Mode::Dynamic, 1920, 1080, 5.0f},
                          Case{CameraFit::Mode::Dynamic, 1024, 768, wide * 0.75f},
                          Case{CameraFit::Mode::FixedHeight, 1024, 768, 5.0f},
                          Case{CameraFit::Mode::FixedWidth, 1024, 768, wide * 0.75f}}) {
        FittedCamera view(c.width, c.height, c.mode, true);
        EXPECT_NEAR(view.camera.flatHalfHeight, c.size, 1e-4f);
    }
}

TEST(Menus, CameraFitAppliesTheFirstEditedSetting) {
    FittedCamera view(1920, 1080, CameraFit::Mode::FixedHeight);
    const auto resize = [&view](int width, int height) {
        view.camera.pixelWidth = width;
        view.camera.pixelHeight = height;
        view.engine.StepFrame(0.02);
    };
    view.fit._verticalFOV = 40.0f;
    view.fit.SettingsEdited();
    EXPECT_EQ(view.camera.viewAngle, 40.0f);
    // A fixed height keeps its 40 degrees on a narrower screen, and a second edit with
    // nothing changed leaves the view as it is.
    resize(1024, 768);
    EXPECT_EQ(view.camera.viewAngle, 40.0f);
    view.fit.SettingsEdited();
    EXPECT_EQ(view.camera.viewAngle, 40.0f);
    resize(1920, 1080);

    view.fit._adjustMode = CameraFit::Mode::Dynamic;
    view.fit.SettingsEdited();
    EXPECT_NEAR(view.fit.mainAreaAspectRatio(), 16.0f / 9.0f, 1e-4f);
    EXPECT_NEAR(view.camera.viewAngle, 40.0f, 1e-3f);
    // Now in the dynamic mode: 4:3 widens the view to keep the 16:9 area whole,
    // 2 atan(tan(20 degrees) * 4 / 3); the next edit keeps that mode and its 16:9 area, so
    // back on 16:9 the view is 40 degrees again.
    resize(1024, 768);
    EXPECT_NEAR(view.camera.viewAngle, 51.7740f, 1e-3f);
    view.fit.SettingsEdited();
    EXPECT_NEAR(view.camera.viewAngle, 51.7740f, 1e-3f);
    resize(1920, 1080);
    EXPECT_NEAR(view.camera.viewAngle, 40.0f, 1e-3f);
}

}  // namespace
