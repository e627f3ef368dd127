/*
 * Checks the mode chooser and the level grid by driving them in a small engine and reading back
 * what they leave behind: stored preferences, the active scene, sent events, log lines and ad
 * calls. Preferences are both input and output here: a test seeds progress under "CL" or a mode
 * under "MD", acts, then reads the keys that hold the choice. LevelGrid builds its screen switched
 * off, so preferences and grid fields have to be set before Open(), which switches the root on and
 * runs one frame.
 */
#include "menus/LevelSelection.h"
#include "menus/ModeSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MenuFixture.h"
#include "platform/analytics_service/AnalyticsService.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/loader/SceneLoader.h"

namespace {

using engine::SceneObject;
using menustest::MenuFixture;
using menustest::Strings;

TEST(Menus, FreeAndPoliceModeStoreTheModeAndGoThroughTheLoadingScene) {
    struct Case {
        int mode;
        const char* event;
    };
    for (const Case& c : {Case{0, "_Free_Mode_Selected"}, Case{2, "_Police_Mode_Mode"}}) {
        SCOPED_TRACE(c.mode);
        MenuFixture game;
        // The fixture does not register this scene, and the chooser goes to it during the call
        // below, so it has to exist first.
        game.engine.Scenes().Register("FakeLoading", [](engine::Engine&) {});
        analytics_service::EventCapture events;
        // Choosing a mode must leave the chosen level alone; 7 is a value that neither mode number
        // could be mistaken for.
        game.engine.Prefs().WriteInt("LEVEL_NUMBER", 7);
        auto& modes = game.Object("Modes").AddBehaviour<ModeSelection>();
        modes.SelectedMode(c.mode);
        EXPECT_EQ(game.engine.Prefs().ReadInt("MD"), c.mode);
        EXPECT_EQ(game.engine.Prefs().ReadText("FakeLoading"), "GamePlay");
        // No frame is stepped before this check, so modes 0 and 2 change scene within the call
        // itself.
        EXPECT_EQ(game.Scene(), "FakeLoading");
        EXPECT_EQ(events.Names(), (Strings{c.event}));
        EXPECT_EQ(game.engine.Prefs().ReadInt("LEVEL_NUMBER"), 7);
    }
}

TEST(Menus, LevelModeAsksForTheGridFirstThenStoresTheMode) {
    MenuFixture game;
    analytics_service::EventCapture events;
    // Starting from 2 means the 1 read later can only come from the choice, and -1 below would
    // show that the scene's builder never ran.
    game.engine.Prefs().WriteInt("MD", 2);
    int modeWhenGridBuilt = -1;
    // Takes the place of the fixture's empty builder of the same name, to catch the stored mode at
    // the moment the scene is built.
    game.engine.Scenes().Register(
        "LevelSelection", [&](engine::Engine& e) { modeWhenGridBuilt = e.Prefs().ReadInt("MD"); });
    game.Object("SceneLoader").AddBehaviour<loader::SceneLoader>();
    auto& modes = game.Object("Modes").AddBehaviour<ModeSelection>();
    game.engine.StepFrame(0.02);
    modes.SelectedMode(1);
    EXPECT_EQ(game.engine.Prefs().ReadInt("MD"), 1);
    EXPECT_EQ(events.Names(), (Strings{"_Carrer_Mode"}));
    // This mode goes through the scene loader, which needs time: 1.1 s is 55 frames of 0.02 s.
    game.Advance(1.1);
    EXPECT_EQ(game.Scene(), "LevelSelection");
    EXPECT_EQ(modeWhenGridBuilt, 1);
}

TEST(Menus, AnyOtherModeChangesNothingAndSendsNothing) {
    // The values just outside the handled range of 0 to 2, one on each side.
    for (int mode : {3, -1}) {
        MenuFixture game;
        analytics_service::EventCapture events;
        game.engine.Prefs().WriteInt("MD", 2);
        game.Object("Modes").AddBehaviour<ModeSelection>().SelectedMode(mode);
        EXPECT_EQ(game.engine.Prefs().ReadInt("MD"), 2);
        EXPECT_FALSE(game.engine.Prefs().Holds("FakeLoading"));
        EXPECT_TRUE(events.Names().empty());
        // The fixture only registers scenes and loads none, so an empty name means that no scene
        // change took place.
        EXPECT_EQ(game.Scene(), "");
    }
}

/// A level grid of `levels` locked buttons (each with its completion mark as first child)
/// and a start button, built inactive and opened by Open().
struct LevelGrid : MenuFixture {
    explicit LevelGrid(int levels = 10, bool withFacade = false) : MenuFixture(withFacade) {
        engine.Scenes().Register("FakeLoading", [](engine::Engine&) {});
        grid.isTesting = false;
        for (int i = 0; i < levels; ++i) {
            // Names count from 1 and indices from 0, so pressing "Level_3" calls LevelSelect(2).
            SceneObject& level = Object("Level_" + std::to_string(i + 1), &root);
            Object("Done", &level).SetSwitchedOn(false);
            auto& button = level.AddBehaviour<engine::Button>();
            button.interactable = false;
            // The binding holds this object's address, so a LevelGrid must stay where it was
            // built.
            button.clicked.AddPersistent([this, i] { grid.LevelSelect(i); });
            grid.Level_List.emplace_back(button);
        }
        grid.btnStart = start;
    }
    void Open() {
        root.SetSwitchedOn(true);
        engine.StepFrame(0.02);
    }
    /// Per level: 'M' open and marked, 'O' open without a mark, '-' untouched.
    std::string Look() const {
        std::string look;
        for (const auto& level : grid.Level_List) {
            const bool marked = level->Object().Child(0).OwnActive();
            // A locked button that still shows its mark gives '?', which no expected string
            // contains, so that state fails every comparison.
            look += !level->interactable ? (marked ? '?' : '-') : marked ? 'M' : 'O';
        }
        return look;
    }

    // Members are built in this order, and the two below need the root. It starts inactive so that
    // the constructor can fill the grid's list and start button before the grid first opens.
    SceneObject& root = Inactive("LevelGrid");
    LevelSelection& grid = root.AddBehaviour<LevelSelection>();
    engine::Button& start = Object("btnStart", &root).AddBehaviour<engine::Button>();
};

TEST(Menus, LevelGridOpensLevelsByProgress) {
    struct Case {
        bool testing;
        int testLevel;
        int completed;  // -1: "CL" never written
        std::string look;
    };
    // With 3 levels completed, indices 0 to 2 are marked and index 3 is open; at 10 or more there
    // is no next level to open. In testing, testlevel replaces the stored progress, so 5 gives the
    // same grid for 0 and 9 completed, and a negative one opens not even the first level.
    const Case cases[] = {
        {false, 0, -1, "O---------"}, {false, 0, 3, "MMMO------"},  {false, 0, 9, "MMMMMMMMMO"},
        {false, 0, 10, "MMMMMMMMMM"}, {false, 0, 25, "MMMMMMMMMM"}, {true, 5, 0, "MMMMMO----"},
        {true, 5, 9, "MMMMMO----"},   {true, -2, 3, "----------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        LevelGrid level;
        if (c.completed >= 0) {
            level.engine.Prefs().WriteInt("CL", c.completed);
        }
        level.grid.isTesting = c.testing;
        level.grid.testlevel = c.testLevel;
        level.Open();
        EXPECT_EQ(level.Look(), c.look);
        EXPECT_FALSE(level.start.interactable);
    }
}

TEST(Menus, LevelGridStartsTheLastChosenLevelThroughTheLoadingScene) {
    LevelGrid level(10, true);
    // Five completed levels open the first six, so both levels pressed below can be chosen.
    level.engine.Prefs().WriteInt("CL", 5);
    engine::LogCapture log;
    level.Open();
    EXPECT_EQ(level.facade->calls, (Strings{"LoadInterstitialAd"}));
    EXPECT_FALSE(engine::Press(level.engine, "LevelGrid/btnStart"));
    ASSERT_TRUE(engine::Press(level.engine, "LevelGrid/Level_5"));
    // The second choice replaces the first: index 2 is what start must store, not the 4 of
    // "Level_5".
    ASSERT_TRUE(engine::Press(level.engine, "LevelGrid/Level_3"));
    EXPECT_TRUE(log.Contains(" Level Selected Number 2"));
    ASSERT_TRUE(engine::Press(level.engine, "LevelGrid/btnStart"));
    EXPECT_EQ(level.engine.Prefs().ReadInt("LEVEL_NUMBER"), 2);
    EXPECT_EQ(level.engine.Prefs().ReadText("FakeLoading"), "GamePlay");
    EXPECT_EQ(level.Scene(), "FakeLoading");
}

TEST(Menus, LevelGridReleasesItsStartBindingWhenItCloses) {
    LevelGrid level;
    level.Open();
    // The fixture binds nothing to the start button, so this one listener is the grid's own.
    EXPECT_EQ(level.start.clicked.ListenerCount(), 1u);
    level.root.SetSwitchedOn(false);
    EXPECT_EQ(level.start.clicked.ListenerCount(), 0u);
}

}  // namespace
