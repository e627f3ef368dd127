#include "app/PlayerFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/media/DrawList.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/timing/WallClock.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/input/InputActions.h"
#include "profile/UserData.h"
#include "scenes/Catalogue.h"
#include "scenes/Scenes.h"
#include "support/Files.h"
#include "support/RegisteredGame.h"

// The player's progress file through the game itself: what the file held is never lowered by
// a run that could not read it, and its faults show on screen without stopping play.
namespace {

namespace fs = std::filesystem;
using engine::Preferences;
using engine::SceneObject;

/// Opens the file as ::open does, except that it fails with EIO while the fault stands.
struct UnreadableFile {
    engine::preferences_file::OpenFunction Open() const {
        return [stands = stands](const char* path, int flags) {
            if (*stands) {
                errno = EIO;
                return -1;
            }
            return ::open(path, flags);
        };
    }
    std::shared_ptr<std::atomic<bool>> stands = std::make_shared<std::atomic<bool>>(true);
};

/// The game's registered scenes on the manual clock, its preferences in `file`.
struct Game : testsupport::RegisteredGame {
    Game(const fs::path& file, const UnreadableFile& fault)
        : RegisteredGame({.preferencesFile = file, .openPreferences = fault.Open()}) {
        engine.SetClock(std::make_unique<engine::ManualWallClock>(
            *engine::DateTime::FromParts(2026, 3, 2, 10, 0, 0)));
    }
    /// Whether the notice about the player's files is drawn now.
    bool NoticeShown(std::string_view text) {
        for (const engine::DrawCommand& command : engine::DrawList::Of(engine).Commands()) {
            if (command.kind == engine::DrawCommand::Kind::Text &&
                command.layer == engine::DrawLayer::Overlay && command.text == text) {
                return true;
            }
        }
        return false;
    }
};

void ClaimTheDailyReward(Game& game) {
    game.Open("MainMenu");
    game.Press("Canvas/MainMenuPanel/Buttons/btnDailyReward");
    game.Press("Canvas/DailyReward/Days/Day1/btnClaim");
    game.Advance(0.6);
    game.Press("Canvas/DailyReward/nextPanel/btnCollect");
}

void WinLevelOne(Game& game) {
    game.engine.Prefs().WriteInt("MD", 1);
    game.engine.Prefs().WriteInt("LEVEL_NUMBER", 0);
    game.engine.Prefs().WriteInt("CAR_NAME", 0);
    game.Open("GamePlay");
    game.Advance(8.1);
    game.Press("Canvas/Objective_Panel/Cancel_Objective");
    game.Advance(4.1);
    SceneObject& car = game.At("Vehicles/" + std::string(scenes::Cars()[0].name));
    SceneObject& gates = game.At("Levels/Level_1/Checkpoints");
    for (std::size_t i = 0; i < gates.ChildCount(); ++i) {
        engine::Physics::Of(game.engine).InjectTrigger(gates.Child(i), car);
    }
    input::InputActions::Of(game.engine).From(input::Source::Bot).throttle = 1.0f;
    for (int frame = 0; frame < 1000 && !game.At("Canvas/pnlLevelComplete").OwnActive(); ++frame) {
        game.engine.StepFrame(0.02);
    }
    ASSERT_TRUE(game.At("Canvas/pnlLevelComplete").OwnActive());
}

// 5,000 coins and 7 levels in a file that cannot be read when the game starts: the run shows
// 0 and 0, claims 250 coins and wins level 1, and the file, readable again before the next
// save, keeps 5,000 coins and 7 levels.
TEST(PlayerFiles, ARunThatCouldNotReadTheProgressNeverLowersItOnceItReads) {
    testsupport::TempFolder folder;
    const fs::path file = folder.Path() / "preferences.dat";
    {
        Preferences earlier(file);
        earlier.WriteInt("GOLD", 5000);
        earlier.WriteInt("CL", 7);
    }
    UnreadableFile fault;
    {
        Game game(file, fault);
        UserData& profile = UserData::GetUserData();
        EXPECT_EQ(profile.GetUserGold(), 0);
        ASSERT_TRUE(game.engine.Prefs().LatestNotice());
        EXPECT_EQ(game.engine.Prefs().LatestNotice()->text, Preferences::kUnreadableNotice);

        ClaimTheDailyReward(game);
        EXPECT_EQ(profile.GetUserGold(), 250);
        WinLevelOne(game);
        EXPECT_EQ(profile.GetCompletedLevel(), 1);
        game.Advance(2.0);  // saves are tried, and fail, while the file cannot be read
        EXPECT_TRUE(game.engine.Prefs().HasUnsavedChanges());

        *fault.stands = false;
        game.engine.Prefs().Save();
        EXPECT_TRUE(game.engine.Prefs().WaitForWrites());
        EXPECT_EQ(profile.GetUserGold(), 5000);
        EXPECT_EQ(profile.GetCompletedLevel(), 7);
        game.engine.QuitApplication();
    }
    Preferences after(file);
    EXPECT_EQ(after.ReadInt("GOLD"), 5000);
    EXPECT_EQ(after.ReadInt("CL"), 7);
    EXPECT_TRUE(after.Holds("Day0")) << "what the file did not hold is kept from the run";
}

// The notice comes over the start-up screen and stays a few seconds while the game goes on
// underneath, to the main menu, whose buttons still take presses.
TEST(PlayerFiles, AFileFaultShowsAShortNoticeOverAGameThatGoesOn) {
    testsupport::TempFolder folder;
    UnreadableFile fault;
    engine::LogCapture log;
    Game game(folder.Path() / "preferences.dat", fault);
    engine::DrawList::Of(game.engine).enabled = true;
    game.Open(scenes::kStartScene);
    EXPECT_TRUE(game.NoticeShown(Preferences::kUnreadableNotice));
    game.Advance(4.2);
    ASSERT_EQ(game.engine.ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(game.NoticeShown(Preferences::kUnreadableNotice));
    game.Press("Canvas/MainMenuPanel/Buttons/btnSettings");
    EXPECT_TRUE(game.At("Canvas/SettingsPopup").OwnActive());
    game.Advance(engine::DrawList::kNoticeSeconds - 4.2);
    EXPECT_FALSE(game.NoticeShown(Preferences::kUnreadableNotice));
    // The start-up screen switched the log off; the fault was heard once all the same.
    game.Advance(3.0);
    int errors = 0;
    for (const engine::LogLine& line : log.Sink().Lines()) {
        errors += line.level == engine::LogLevel::Error ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
}

}  // namespace
