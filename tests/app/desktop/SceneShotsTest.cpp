#include "app/desktop/DesktopWindowFixture.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/engine/ui/UiWidgets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace desktop_test;

/// Every kind of screen the player meets, as the player meets it (past the start-up screen,
/// with its ad services and their banners), written as PNGs that the README shows.
class SceneShots : public DesktopWindow {
  protected:
    SceneShots() {
        engine.LoadScene("Startup");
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
        engine.LoadScene(scene);
        Frames(frames);
        ASSERT_EQ(engine.ActiveSceneName(), scene);
    }
    void Press(const std::string& path) {
        engine.FindObject(path)->GetBehaviour<engine::Button>()->clicked.Invoke();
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

}  // namespace
