#include "app/desktop/DesktopWindowFixture.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/engine/ui/UiWidgets.h"
#include "platform/input/InputActions.h"
#include "platform/world/Road.h"
#include "scenes/Catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;

/// Every kind of screen the player meets, as the player meets it (past the start-up screen,
/// with its ad services and their banners), written as PNGs that the README shows.
class SceneShots : public DesktopWindow {
  protected:
    SceneShots() {
        engine.OpenScene("Startup");
        Frames(150);
    }
    /// Writes a shot of what shows now; whether it is a picture rather than one flat colour.
    bool Shoot(const std::string& file) {
        const desktop::Pixels shot = game->Capture();
        std::string error;
        EXPECT_TRUE(desktop::WritePng(shot, std::string(DRIFTGAME_SHOTS_DIR "/") + file, error))
            << error;
        std::set<std::uint32_t> colours;
        for (int y = 0; y < shot.height; y += 8) {
            for (int x = 0; x < shot.width; x += 8) {
                colours.insert(shot.At(x, y));
            }
        }
        return colours.size() > 8;
    }
    void Open(const char* scene, int frames) {
        engine.OpenScene(scene);
        Frames(frames);
        ASSERT_EQ(engine.ActiveSceneName(), scene);
    }
    void Press(const std::string& path) {
        engine.FindObject(path)->GetBehaviour<engine::Button>()->clicked.Raise();
        Frames(60);
    }
};

TEST_F(SceneShots, EveryScreenShowsAPicture) {
    EXPECT_TRUE(Shoot("startup.png"));
    struct Case {
        const char* scene;
        const char* file;
    };
    for (const Case c : {Case{"MainMenu", "main-menu.png"}, Case{"CarSelection", "garage.png"},
                         Case{"ModeSelection", "mode-selection.png"},
                         Case{"LevelSelection", "level-selection.png"}}) {
        SCOPED_TRACE(c.scene);
        Open(c.scene, 90);
        EXPECT_TRUE(Shoot(c.file));
    }
    // The loading screen opens with an interstitial; the player closes it.
    Open("FakeLoading", 10);
    engine.Module<adnetwork::AdNetwork>().CloseShownAd();
    Frames(20);
    EXPECT_TRUE(Shoot("loading.png"));
}

TEST_F(SceneShots, RewardPanelsOfTheMainMenu) {
    Open("MainMenu", 90);
    Press("Canvas/MainMenuPanel/Buttons/btnDailyReward");
    EXPECT_TRUE(engine.FindObject("Canvas/DailyReward")->IsLive());
    EXPECT_TRUE(Shoot("daily-reward.png"));
    Open("MainMenu", 90);
    Press("Canvas/MainMenuPanel/Buttons/btnWheel");
    EXPECT_TRUE(engine.FindObject("Canvas/FortuneWheel")->IsLive());
    EXPECT_TRUE(Shoot("prize-wheel.png"));
}

/// A place of the game as the player drives it: the car stopped on its road at a stretch
/// with the place's scenery beside it.
struct PlaceShot {
    int mode, level;
    const char* file;
    float along;  // share of the lap where the car stands on a track
    Vec2 at;      // where it stands in a town, facing north
};

class PlaceShots : public SceneShots {
  protected:
    void ShootPlace(const PlaceShot& c) {
        SCOPED_TRACE(c.file);
        engine.Prefs().WriteInt("MD", c.mode);
        engine.Prefs().WriteInt("LEVEL_NUMBER", c.level);
        engine.Prefs().WriteInt("CAR_NAME", 2);
        engine.OpenScene("GamePlay");
        engine.StepFrame(kFrame);
        if (SceneObject* skip = engine.FindObject("Canvas/Objective_Panel/Skip_button");
            skip != nullptr && skip->IsLive()) {
            skip->GetBehaviour<engine::Button>()->clicked.Raise();
        }
        engine.Module<adnetwork::AdNetwork>().CloseShownAd();
        SceneObject& car = *engine.FindObject("Vehicles/" + std::string(scenes::Cars()[2].name));
        if (c.mode == 1) {
            const auto& road =
                *engine.FindObject("Levels/Level_" + std::to_string(c.level + 1) + "/Track")
                     ->GetBehaviour<world::Road>();
            const float s = road.centreline.Length() * c.along;
            const Vec2 p = road.centreline.PointAt(s);
            const Vec2 d = road.centreline.DirectionAt(s);
            car.GetTransform().Position({p.x, 0, p.y});
            car.GetTransform().Euler({0, std::atan2(d.x, d.y) * 57.2958f, 0});
        } else {
            car.GetTransform().Position({c.at.x, 0, c.at.y});
            car.GetTransform().Euler({0, 0, 0});
        }
        // Past the count-in in the longest frames (their fixed steps are as short as ever):
        // each frame is drawn.
        for (int frame = 0; frame < 16; ++frame) {
            engine.StepFrame(1.0 / 3.0);
        }
        engine.Module<adnetwork::AdNetwork>().CloseShownAd();
        Frames(2);
        EXPECT_TRUE(Shoot(c.file));
    }
};

TEST_F(PlaceShots, TheTownsShowTheirBlocksSidewalksAndCrossings) {
    ShootPlace({0, 0, "place-street-grid.png", 0.0f, {40, -56}});
    ShootPlace({2, 0, "place-police-city.png", 0.0f, {4, 2975}});
}

TEST_F(PlaceShots, TheFirstFiveTracksShowTheirPlaces) {
    ShootPlace({1, 0, "place-01-harbour.png", 0.2f, {}});
    ShootPlace({1, 1, "place-02-industrial.png", 0.2f, {}});
    ShootPlace({1, 2, "place-03-park.png", 0.2f, {}});
    ShootPlace({1, 3, "place-04-city.png", 0.2f, {}});
    ShootPlace({1, 4, "place-05-river.png", 0.2f, {}});
}

TEST_F(PlaceShots, TheLastFiveTracksShowTheirPlaces) {
    ShootPlace({1, 5, "place-06-hill.png", 0.2f, {}});
    ShootPlace({1, 6, "place-07-railyard.png", 0.2f, {}});
    ShootPlace({1, 7, "place-08-quarry.png", 0.2f, {}});
    ShootPlace({1, 8, "place-09-rooftops.png", 0.2f, {}});
    ShootPlace({1, 9, "place-10-night.png", 0.2f, {}});
}

// A moment of play for the top of the README: a slide down a street of the police city,
// smoke and skid marks behind the car, the police out of their depot behind it.
TEST_F(SceneShots, AMomentOfPlay) {
    engine.Prefs().WriteInt("MD", 2);
    engine.Prefs().WriteInt("LEVEL_NUMBER", 0);
    engine.Prefs().WriteInt("CAR_NAME", 2);
    engine.OpenScene("GamePlay");
    engine.StepFrame(kFrame);
    engine.FindObject("Canvas/Objective_Panel/Skip_button")
        ->GetBehaviour<engine::Button>()
        ->clicked.Raise();
    engine.Module<adnetwork::AdNetwork>().CloseShownAd();
    input::DrivingActions& bot = input::InputActions::Of(engine).From(input::Source::Bot);
    constexpr double kLongFrame = 1.0 / 20.0;
    for (int frame = 0; frame < 20 * 8; ++frame) {
        const double t = frame * kLongFrame;
        bot = {};
        bot.throttle = t > 3.0 ? 1.0f : 0.0f;
        bot.steer = t > 6.4 ? (t < 7.3 ? -1.0f : 0.6f) : 0.0f;
        bot.handbrake = t > 6.4 && t < 7.0;
        engine.StepFrame(kLongFrame);
    }
    engine.Module<adnetwork::AdNetwork>().CloseShownAd();
    Frames(2);
    EXPECT_TRUE(Shoot("play.png"));
}

}  // namespace
