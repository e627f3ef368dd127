/*
 * Plays the menu scenes as a player would: buttons are pressed by their object path, the clock is
 * moved by hand, and the tests then look at the active scene, the preferences and the objects
 * shown. Apart from the prize wheel test, which needs a seeded engine of its own, the tests go
 * through Game, and those about ads or payouts have it record the ad calls. PlayFirstPath carries
 * two of the tests from the start-up screen into a run and lets each look in at chosen screens.
 * Scene changes take time on the manual clock, so a test has to advance past them before it reads
 * the next scene.
 */
#include "scenes/MenuScenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ads/RecordingFacade.h"
#include "gameplay/GamePlayManager.h"
#include "menus/InventorySystem.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "menus/TopBar.h"
#include "platform/compat/Platform.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiRect.h"
#include "scenes/CarPaints.h"
#include "scenes/Catalogue.h"
#include "scenes/Scenes.h"
#include "support/RegisteredGame.h"

namespace {

using engine::SceneObject;
using Strings = std::vector<std::string>;

/// The game's registered scenes in a fresh engine on the manual clock, with a recording ad
/// facade kept across loads when asked.
struct Game : testsupport::RegisteredGame {
    explicit Game(bool withFacade = false) {
        if (withFacade) {
            SceneObject& ads = engine.CreateObject("Ads");
            // Set before a test opens its first scene, so that the object, and with it the pointer
            // in `facade`, outlives the scene changes that follow.
            ads.KeepAcrossLoads();
            facade = &ads.AddBehaviour<RecordingFacade>();
        }
    }
    std::string Scene() const { return engine.ActiveSceneName(); }

    // Owned by the "Ads" object and null unless the game was made with `withFacade`; a test that
    // reads it has to ask for it.
    RecordingFacade* facade = nullptr;
};

/// Whether the live object at `upper` is drawn after (over) the one at `lower`.
bool DrawnOver(Game& game, const std::string& upper, const std::string& lower) {
    // -1 stands for an object that the walk has not met. The order counts the visited objects from
    // 0, so a higher number is drawn later.
    int order = 0, upperAt = -1, lowerAt = -1;
    engine::VisitInDrawOrder(game.engine, [&](SceneObject& object, const engine::UiPlacement&) {
        upperAt = object.Path() == upper ? order : upperAt;
        lowerAt = object.Path() == lower ? order : lowerAt;
        ++order;
    });
    // The first check is needed because a missing `lower` stays at -1, which any visited `upper`
    // would beat. A missing `upper` needs no check of its own: -1 is never above an order of 0 or
    // more.
    return lowerAt >= 0 && upperAt > lowerAt;
}

/// A new player's first path from the start-up screen into a level-mode run of level 0 with
/// car 0; `checkpoint` runs as each screen is reached.
void PlayFirstPath(Game& game, const std::function<void(const std::string&)>& checkpoint) {
    // A failed ASSERT in here leaves only this helper, not the test that called it, so the
    // caller's own checks still run and may fail as a consequence. Read the first failure first.
    game.engine.OpenScene(scenes::kStartScene);
    // The two steps bracket the start-up screen's length: it still shows after 3.9 s and has given
    // way to the main menu by 4.1 s.
    game.Advance(3.9);
    ASSERT_EQ(game.Scene(), scenes::kStartScene);
    game.Advance(0.2);
    ASSERT_EQ(game.Scene(), "MainMenu");
    checkpoint("MainMenu");
    game.Press("Canvas/MainMenuPanel/Buttons/btnPlay");
    ASSERT_EQ(game.Scene(), "CarSelection");
    game.engine.StepFrame(0.02);
    game.Press("Canvas/btnSelect");
    ASSERT_EQ(game.Scene(), "FakeLoading");
    // The default of -1 tells a stored car 0 from a preference that was never written.
    EXPECT_EQ(game.engine.Prefs().ReadInt("CAR_NAME", -1), 0);
    game.engine.StepFrame(0.02);
    checkpoint("FakeLoading");
    // Brackets the loading time in the same way: with the 0.02 s frame before it, the scene is
    // still loading at 4.82 s and has moved on by 5.02 s. Other tests here advance 5.1 s to be
    // just past that point.
    game.Advance(4.8);
    ASSERT_EQ(game.Scene(), "FakeLoading");
    game.Advance(0.2);
    ASSERT_EQ(game.Scene(), "ModeSelection");
    game.engine.StepFrame(0.02);
    game.Press("Canvas/Modes/btnLevelMode");
    // Half a second after the press the old scene is still there, and the loading screen has to
    // cover its buttons. By 1.1 s the level grid has replaced it.
    game.Advance(0.5);
    EXPECT_TRUE(game.At("SceneLoader/LoadingScreen").OwnActive());
    EXPECT_TRUE(DrawnOver(game, "SceneLoader/LoadingScreen", "Canvas/Modes/btnLevelMode"));
    game.Advance(0.6);
    ASSERT_EQ(game.Scene(), "LevelSelection");
    EXPECT_EQ(game.engine.Prefs().ReadInt("MD"), 1);
    game.engine.StepFrame(0.02);
    checkpoint("LevelSelection");
    game.Press("Canvas/LevelGrid/Level_1");
    game.Press("Canvas/LevelGrid/btnStart");
    ASSERT_EQ(game.Scene(), "FakeLoading");
    game.engine.StepFrame(0.02);
    checkpoint("FakeLoading");
    game.Advance(5.1);
    ASSERT_EQ(game.Scene(), "GamePlay");
}

// Expects a GamePlay scene that has already had a frame, which both callers step first. The
// preferences are checked beside the objects, so a failure shows whether the choice was stored
// wrongly or the scene set itself up wrongly from it.
void ExpectLevelModeRunOfLevel0WithCar0(Game& game) {
    EXPECT_EQ(game.engine.Prefs().ReadInt("MD"), 1);
    EXPECT_EQ(game.engine.Prefs().ReadInt("LEVEL_NUMBER", -1), 0);
    EXPECT_EQ(game.engine.Prefs().ReadInt("CAR_NAME", -1), 0);
    EXPECT_TRUE(game.At("Levels/Level_1").OwnActive());
    EXPECT_FALSE(game.At("Levels/Level_2").OwnActive());
    EXPECT_FALSE(game.At("Environment_FreeMode").OwnActive());
    EXPECT_TRUE(game.At("Vehicles/" + std::string(scenes::Cars()[0].name)).OwnActive());
    EXPECT_TRUE(game.At("Canvas/Objective_Panel").OwnActive());
}

TEST(Scenes, FirstPathFromStartUpIntoALevelModeRunWithTheDebugLogSilent) {
    Game game;
    // Created before the first scene opens, so it also catches lines logged by the start-up
    // screen.
    engine::LogCapture log;
    PlayFirstPath(game, [](const std::string&) {});
    game.engine.StepFrame(0.02);
    ExpectLevelModeRunOfLevel0WithCar0(game);
    // The message part runs only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.Sink().Lines().empty()) << log.Sink().Lines().front().text;
}

TEST(Scenes, FirstPathAsksForTheAdsOfEachScreen) {
    Game game(true);
    std::vector<Strings> requests;
    std::vector<int> showInt;
    PlayFirstPath(game, [&](const std::string&) {
        // Taking the calls and clearing them makes each entry hold just what was asked for since
        // the previous checkpoint. After the last checkpoint the list is empty again, so the count
        // further down sees the second loading scene alone.
        requests.push_back(game.facade->calls);
        game.facade->calls.clear();
        showInt.push_back(game.engine.Prefs().ReadInt("ShowInt"));
        // The reload trigger of the ad services stores 1 after each interstitial request.
        game.engine.Prefs().WriteInt("ShowInt", 1);
    });
    const Strings loadingEntry{"ShowInterstitialAd", "ShowMediumBanner(BottomLeft)"};
    const Strings loadingStay{"HideMediumBannerEvent", "HideMediumBannerEvent"};
    // No checkpoint runs on the mode screen, so the third entry covers everything between the
    // first loading scene and the level grid: both hide calls of the loading scene, then one load
    // request.
    Strings gridEntry = loadingStay;
    gridEntry.emplace_back("LoadInterstitialAd");
    EXPECT_EQ(requests, (std::vector<Strings>{
                            {"Show_SmallBanner1", "Show_SmallBanner2", "LoadInterstitialAd"},
                            loadingEntry,
                            gridEntry,
                            loadingEntry,
                        }));
    // Each checkpoint reads the value and then writes 1. The main menu shows 0, each loading scene
    // shows 5 in place of the 1 written before it, and the level grid still finds the 1 written in
    // the first loading scene.
    EXPECT_EQ(showInt, (std::vector<int>{0, 5, 1, 5}));
    // The second loading scene hid its banner at 85% and as it ended.
    EXPECT_EQ(game.facade->Count("HideMediumBannerEvent"), 2);
    game.engine.StepFrame(0.02);
    ExpectLevelModeRunOfLevel0WithCar0(game);
}

// Unlike level mode, these two buttons lead straight to the loading scene, with no level grid
// between. Each case gets its own game, so the mode stored by the first cannot help the second.
TEST(Scenes, FreeAndPoliceModeOpenTheirEnvironmentAfterTheLoadingScene) {
    struct Case {
        const char* button;
        int mode;
        const char* environment;
    };
    for (const Case& c : {Case{"btnFreeMode", 0, "Environment_FreeMode"},
                          Case{"btnPoliceMode", 2, "Environment_PoliceMode"}}) {
        SCOPED_TRACE(c.button);
        Game game;
        // CAR_NAME is an index into scenes::Cars(). Using 3 instead of the first car shows that
        // the run really takes the stored choice and does not just fall back to car 0.
        game.engine.Prefs().WriteInt("CAR_NAME", 3);
        game.Open("ModeSelection");
        game.Press(std::string("Canvas/Modes/") + c.button);
        EXPECT_EQ(game.Scene(), "FakeLoading");
        game.Advance(5.1);
        ASSERT_EQ(game.Scene(), "GamePlay");
        game.engine.StepFrame(0.02);
        EXPECT_EQ(game.engine.Prefs().ReadInt("MD"), c.mode);
        EXPECT_TRUE(game.At(c.environment).OwnActive());
        EXPECT_TRUE(game.At("Vehicles/" + std::string(scenes::Cars()[3].name)).OwnActive());
    }
}

TEST(Scenes, HomeFromAPausedRunGoesBackToTheMainMenuThroughTheLoadingScene) {
    Game game;
    game.engine.Prefs().WriteInt("MD", 0);
    game.Open("GamePlay");
    // The controls grow in once the count-in is over; before that they cannot be pressed.
    game.Advance(5.0);
    game.Press("Canvas/GameControls/btnPause");
    game.Press("Canvas/pnlLevelPause/btnHome");
    game.Advance(0.3);
    EXPECT_EQ(game.Scene(), "FakeLoading");
    // The run was left while paused, so this makes sure that no changed time scale is carried into
    // the next scene.
    EXPECT_EQ(game.engine.TimeScale(), 1.0f);
    game.Advance(5.0);
    EXPECT_EQ(game.Scene(), "MainMenu");
}

TEST(Scenes, MenuScreensPlayTheirMusicAndButtonsClick) {
    Game game;
    game.Open("MainMenu");
    game.engine.StepFrame(0.02);
    game.Press("Canvas/MainMenuPanel/Buttons/btnSettings");
    Strings heard;
    for (const engine::Sound& sound : engine::Audio::Of(game.engine).Sounding()) {
        heard.push_back(sound.clip.id + (sound.loop ? " (loop)" : ""));
    }
    // The list is compared as a whole, so a second music loop, a doubled click or another order
    // fails the test just as a missing sound does.
    EXPECT_EQ(heard, (Strings{"music_menu (loop)", "ui_click"}));
}

TEST(Scenes, BackButtonsLeadToThePreviousScreenThroughTheLoadingScene) {
    struct Case {
        const char* scene;
        const char* previous;
    };
    for (const Case& c : {Case{"CarSelection", "MainMenu"}, Case{"ModeSelection", "CarSelection"},
                          Case{"LevelSelection", "ModeSelection"}}) {
        SCOPED_TRACE(c.scene);
        Game game;
        // Each screen is opened directly in a fresh game, so the back button cannot rely on
        // screens visited earlier: its target belongs to the screen itself.
        game.Open(c.scene);
        game.Press("Canvas/TopBar/btnBack");
        EXPECT_EQ(game.Scene(), "FakeLoading");
        game.Advance(5.1);
        EXPECT_EQ(game.Scene(), c.previous);
    }
}

// Leaving the game asks first, from the back button and the exit button alike; the browser
// build leaves that to the browser and has no quit.
TEST(Scenes, MainMenuQuitAsksFirst) {
    for (const char* button : {"Canvas/TopBar/btnBack", "Canvas/MainMenuPanel/Buttons/btnExit"}) {
        SCOPED_TRACE(button);
        Game game;
        game.Open("MainMenu");
        // This function is not a template, so both branches are compiled on every platform. The
        // code after the `continue` has to build for the browser too, although it never runs
        // there.
        if constexpr (compat::kBrowser) {
            EXPECT_EQ(game.engine.FindObject("Canvas/QuitPanel"), nullptr);
            EXPECT_EQ(game.engine.FindObject("Canvas/MainMenuPanel/Buttons/btnExit"), nullptr);
            continue;
        }
        game.Press(button);
        EXPECT_FALSE(game.engine.GetDevice().QuitRequested());
        ASSERT_TRUE(game.At("Canvas/QuitPanel").IsLive());
        EXPECT_EQ(game.At("Canvas/QuitPanel/Title").GetBehaviour<engine::Text>()->Content(),
                  "Quit the game?");
        // The exit button sits under this group, so the group has to come back after "No" before
        // the same button can be pressed a second time.
        EXPECT_FALSE(game.At("Canvas/MainMenuPanel/Buttons").IsLive());
        game.Press("Canvas/QuitPanel/btnNo");
        EXPECT_FALSE(game.At("Canvas/QuitPanel").IsLive());
        EXPECT_TRUE(game.At("Canvas/MainMenuPanel/Buttons").IsLive());
        EXPECT_FALSE(game.engine.GetDevice().QuitRequested());
        // The second round shows that the panel opens again after a refusal, and that only "Yes"
        // asks the device to quit.
        game.Press(button);
        game.Press("Canvas/QuitPanel/btnYes");
        EXPECT_TRUE(game.engine.GetDevice().QuitRequested());
    }
}

TEST(Scenes, StoreOfEveryMenuScreenPaysForARewardedAd) {
    for (const char* scene : {"MainMenu", "CarSelection", "ModeSelection", "LevelSelection"}) {
        SCOPED_TRACE(scene);
        Game game(true);
        game.Open(scene);
        game.Press("Canvas/TopBar/btnStore");
        game.Press("Canvas/StorePanel/btnWatchAd");
        // Pressing the watch button only asks for the ad; the recording facade grants the reward
        // when the test calls PayOut, which is true if there was something to pay out.
        ASSERT_TRUE(game.facade->PayOut());
        EXPECT_EQ(game.engine.Prefs().ReadInt("GOLD"), 100);
        EXPECT_TRUE(game.At("Canvas/InfoPopup/popupPnl").OwnActive());
        // The gold is stored at once, but the counter in the top bar is read only after 0.6 s,
        // when it has to have caught up with the new amount.
        game.Advance(0.6);
        EXPECT_EQ(game.At("Canvas/TopBar/txtCoin").GetBehaviour<engine::Text>()->Content(), "100");
    }
}

TEST(Scenes, EveryMenuButtonIsBoundToAnOperation) {
    for (const char* scene : {scenes::kStartScene, "MainMenu", "CarSelection", "ModeSelection",
                              "LevelSelection", "FakeLoading"}) {
        SCOPED_TRACE(scene);
        Game game;
        game.Open(scene);
        std::vector<SceneObject*> pending;
        // Walks the whole object tree from the roots with a stack of its own. It does not ask
        // whether an object is active, so buttons on panels that are still closed are checked as
        // well.
        for (const auto& root : game.engine.Roots()) {
            pending.push_back(root.get());
        }
        while (!pending.empty()) {
            SceneObject* object = pending.back();
            pending.pop_back();
            for (std::size_t i = 0; i < object->ChildCount(); ++i) {
                pending.push_back(&object->Child(i));
            }
            // The prize wheel binds these itself each time its panel opens.
            static const std::set<std::string> kBoundWhenShown = {
                "Canvas/FortuneWheel/btnSpin", "Canvas/FortuneWheel/FinishPanel/btnTryAgain"};
            if (auto* button = object->GetBehaviour<engine::Button>();
                button != nullptr && !kBoundWhenShown.contains(object->Path())) {
                // Beside the click sound, one binding of the scene or one made at run time.
                EXPECT_TRUE(button->clicked.PersistentCount() >= 2 ||
                            button->clicked.ListenerCount() >= 1)
                    << object->Path();
            }
        }
    }
}

TEST(Scenes, EveryUsableMenuControlLiesOnTheScreenClearOfTheOthers) {
    // Each screen as it opens, and with its pop-up or shop open.
    const std::pair<const char*, const char*> views[] = {
        {"MainMenu", ""},      {"MainMenu", "Canvas/MainMenuPanel/Buttons/btnSettings"},
        {"CarSelection", ""},  {"CarSelection", "Canvas/btnPaint"},
        {"ModeSelection", ""}, {"LevelSelection", ""},
    };
    for (const auto& [scene, opener] : views) {
        SCOPED_TRACE(std::string(scene) + " " + opener);
        Game game;
        game.Open(scene);
        // An empty opener means the screen is checked just as it opens. Otherwise the 0.6 s lets
        // the pop-up or shop finish opening before positions are measured.
        if (*opener != '\0') {
            game.Press(opener);
            game.Advance(0.6);
        }
        const engine::Vec2 screen = engine::UiScreen::Of(game.engine).pixelSize;
        std::vector<std::pair<std::string, engine::PixelRect>> controls;
        engine::VisitInDrawOrder(
            game.engine, [&](SceneObject& object, const engine::UiPlacement& placement) {
                auto* control = object.GetBehaviour<engine::Control>();
                // Controls that cannot be used at the moment, such as those behind an open pop-up,
                // may lie under others, so they are left out, as are controls without any width.
                if (control != nullptr && control->CanBeUsed() && placement.rect.size.x > 0) {
                    controls.emplace_back(object.Path(), placement.rect);
                }
            });
        // Guards the loops below, which would pass without checking anything if no controls had
        // been found.
        EXPECT_GE(controls.size(), 3u);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const engine::PixelRect& r = controls[i].second;
            EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.Max().x <= screen.x &&
                        r.Max().y <= screen.y)
                << controls[i].first;
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const engine::PixelRect& o = controls[j].second;
                // Two rectangles are apart when one ends before the other begins on either axis.
                // Touching edges are allowed: a button ending at x = 100 and one starting at x =
                // 100 do not overlap.
                const bool apart = r.Max().x <= o.min.x || o.Max().x <= r.min.x ||
                                   r.Max().y <= o.min.y || o.Max().y <= r.min.y;
                EXPECT_TRUE(apart) << controls[i].first << " overlaps " << controls[j].first;
            }
        }
    }
}

TEST(Scenes, GarageOffersEveryCatalogueCarWithItsFiguresAndPaints) {
    Game game;
    game.Open("CarSelection");
    const auto* garage = game.At("Canvas/Garage").GetBehaviour<InventorySystem>();
    ASSERT_NE(garage, nullptr);
    ASSERT_GE(garage->items.size(), 5u);
    // The lists run in parallel, with one index for the same car in each. The sizes are asserted,
    // not just expected, because the loop below uses that index in both the garage and the
    // catalogue.
    ASSERT_EQ(garage->items.size(), scenes::Cars().size());
    ASSERT_EQ(garage->vahical.size(), garage->items.size());
    ASSERT_EQ(garage->paintPnl.size(), garage->items.size());
    for (std::size_t car = 0; car < garage->items.size(); ++car) {
        const ItemData& record = *garage->items[car];
        EXPECT_EQ(record.itemName, scenes::Cars()[car].name);
        EXPECT_GE(record.sliderValue.size(), 4u);
        EXPECT_EQ(record.VehicalSkin.size(), scenes::Cars()[car].paints.size());
        EXPECT_NE(record._bodyMat, nullptr);
        const std::string model = "Showroom/" + record.itemName;
        EXPECT_EQ(game.At(model).OwnActive(), car == 0);
        EXPECT_EQ(game.At(model + "/Name").GetBehaviour<engine::TextLabel>()->content,
                  record.itemName);
        // The showroom body and the garage record must share one material object. Repainting
        // changes the picture of that material, so a copy would leave the car on show in its old
        // paint.
        EXPECT_EQ(game.At(model + "/Body").GetBehaviour<engine::SpriteRenderer>()->material,
                  record._bodyMat);
    }
    // Browsing and repainting: car 1 is locked, its second paint shows on its body.
    game.Press("Canvas/btnNext");
    EXPECT_FALSE(game.At("Canvas/btnSelect").OwnActive());
    game.Press("Canvas/btnPaint");
    game.Advance(0.6);
    game.engine.Prefs().WriteInt("CAR_1_PAINTS", 2);
    // Calls the engine's Press directly because a refusal is the expected result here: it returns
    // false for a button that cannot be pressed.
    EXPECT_FALSE(engine::Press(game.engine, "Canvas/PaintShop/PaintPanel_1/btnPaint_1"));
    game.Press("Canvas/PaintShop/PaintPanel_1/btnPaint_0");
    EXPECT_EQ(garage->items[1]->_bodyMat->mainPicture, garage->items[1]->VehicalSkin[0]);
    game.Press("Canvas/TopBar/btnBack");
    EXPECT_EQ(game.Scene(), "FakeLoading");
    // The destination is read from the preferences, which saves waiting out the loading scene.
    EXPECT_EQ(game.engine.Prefs().ReadText("FakeLoading"), "MainMenu");
}

TEST(Scenes, LevelGridShipsOneButtonPerLevelOpenedByProgress) {
    Game game;
    game.engine.Prefs().WriteInt("CL", 3);
    game.Open("LevelSelection");
    const auto* grid = game.At("Canvas/LevelGrid").GetBehaviour<LevelSelection>();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->isTesting);
    ASSERT_EQ(grid->Level_List.size(), scenes::Levels().size());
    ASSERT_EQ(grid->Level_List.size(), 10u);
    std::string look;
    for (const auto& button : grid->Level_List) {
        const bool marked = button->Object().Child(0).OwnActive();
        // One letter a level: M is open and marked, O is open without the mark, - is closed. A ?
        // would be a closed level that carries the mark, which the expected text does not allow.
        // With CL at 3, levels 1 to 3 give M, level 4 gives O and the other six give -.
        look += button->interactable ? (marked ? 'M' : 'O') : (marked ? '?' : '-');
    }
    EXPECT_EQ(look, "MMMO------");
    // Every level still closed carries a lock mark.
    std::string locks;
    // Object names count the levels from 1, while Level_List counts from 0. With CL at 3, Level_1
    // to Level_4 have no lock and Level_5 to Level_10 have one.
    for (std::size_t level = 1; level <= grid->Level_List.size(); ++level) {
        locks += game.At("Canvas/LevelGrid/Level_" + std::to_string(level) + "/Lock").IsLive()
                     ? 'L'
                     : '-';
    }
    EXPECT_EQ(locks, "----LLLLLL");
}

// A locked car shows a lock and the unlock offer; both go once it is unlocked, and an open
// car shows neither. The paint chosen for a car is its paint in play.
TEST(Scenes, GarageMarksOnlyLockedCarsAndItsPaintIsThePaintInPlay) {
    Game game(true);
    game.engine.Prefs().WriteInt("CAR_0_PAINTS", 1);
    game.Open("CarSelection");
    // Two characters, U for the unlock offer and L for the lock, each - when hidden. One
    // comparison then shows whether the two appear and go together.
    auto offers = [&game] {
        return std::string(game.At("Canvas/btnUnlockCar").IsLive() ? "U" : "-") +
               (game.At("Canvas/CarLock").IsLive() ? "L" : "-");
    };
    EXPECT_EQ(offers(), "--");
    game.Press("Canvas/btnNext");
    EXPECT_EQ(offers(), "UL");
    game.Press("Canvas/btnUnlockCar");
    ASSERT_TRUE(game.facade->PayOut());
    EXPECT_EQ(offers(), "--");
    EXPECT_TRUE(game.At("Canvas/btnSelect").OwnActive());

    game.Press("Canvas/btnPrevious");
    game.Press("Canvas/btnPaint");
    game.Advance(0.6);
    game.Press("Canvas/PaintShop/PaintPanel_0/btnPaint_1");
    game.Press("Canvas/PaintShop/btnClose");
    game.Advance(0.6);
    game.Press("Canvas/btnSelect");
    // GamePlay is opened directly, past the mode screen that would have stored the mode, so the
    // test writes it first.
    game.engine.Prefs().WriteInt("MD", 0);
    game.Open("GamePlay");
    const auto* body = game.At("Vehicles/" + std::string(scenes::Cars()[0].name) + "/Body")
                           .GetBehaviour<engine::SpriteRenderer>();
    // Compares picture ids, which shows that the choice made in the garage reached the car object
    // of a different scene.
    EXPECT_EQ(body->Picture().id, scenes::PaintPicture(scenes::Cars()[0].paints[1]).id);
    // The next test's garage starts from the first paint again.
    game.Open("CarSelection");
    game.Press("Canvas/btnPaint");
    game.Advance(0.6);
    game.Press("Canvas/PaintShop/PaintPanel_0/btnPaint_0");
}

TEST(Scenes, MainMenuReachesSettingsSteeringAndTheRewardPanels) {
    Game game;
    game.Open("MainMenu");
    game.Press("Canvas/MainMenuPanel/Buttons/btnSettings");
    EXPECT_TRUE(game.At("Canvas/SettingsPopup").OwnActive());
    EXPECT_FALSE(game.At("Canvas/MainMenuPanel/Buttons").OwnActive());
    game.engine.StepFrame(0.02);
    game.Press("Canvas/SettingsPopup/Steering/btnGyro");
    EXPECT_EQ(game.engine.Prefs().ReadInt("lastSelectedType"), 2);
    ASSERT_TRUE(engine::SetSlider(game.engine, "Canvas/SettingsPopup/sldrMusic", 0.4f));
    // Read before the save button is pressed: moving the slider stores the volume right away.
    EXPECT_FLOAT_EQ(game.engine.Prefs().ReadFloat("MSIC"), 0.4f);
    game.Press("Canvas/SettingsPopup/btnSave");
    EXPECT_FALSE(game.At("Canvas/SettingsPopup").OwnActive());
    EXPECT_TRUE(game.At("Canvas/MainMenuPanel/Buttons").OwnActive());

    const auto* menu = game.At("Canvas/MainMenuPanel").GetBehaviour<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->DailyReward.Get(), &game.At("Canvas/DailyReward"));
    EXPECT_EQ(menu->FortuneWheel.Get(), &game.At("Canvas/FortuneWheel"));
    game.Press("Canvas/MainMenuPanel/Buttons/btnDailyReward");
    game.Press("Canvas/DailyReward/btnClose");
    // The reward panels form a chain: closing the daily reward opens the prize wheel in place of
    // the main menu, and closing the wheel brings the menu back.
    EXPECT_TRUE(game.At("Canvas/FortuneWheel").OwnActive());
    EXPECT_FALSE(game.At("Canvas/MainMenuPanel").OwnActive());
    game.Press("Canvas/FortuneWheel/btnClose");
    EXPECT_TRUE(game.At("Canvas/MainMenuPanel").OwnActive());
}

// The prize wheel's win shows in the top bar's counter once its count ends.
TEST(Scenes, PrizeWheelWinShowsInTheTopBar) {
    // A spin may win nothing, so three seeds are tried and at least one has to pay. Without that
    // check, the comparison of counter and gold could pass with nothing but zeros.
    int paid = 0;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        engine::Engine engine({.preferencesFile = {}, .randomSeed = seed});
        scenes::RegisterScenes(engine.Scenes());
        engine.OpenScene("MainMenu");
        engine.StepFrame(0.02);
        ASSERT_TRUE(engine::Press(engine, "Canvas/MainMenuPanel/Buttons/btnWheel"));
        ASSERT_TRUE(engine::Press(engine, "Canvas/FortuneWheel/btnSpin"));
        // 700 frames of 0.02 s are 14 s, which has to cover both the spin and the counting up of
        // the prize.
        for (int frame = 0; frame < 700; ++frame) {
            engine.StepFrame(0.02);
        }
        const std::int32_t gold = engine.Prefs().ReadInt("GOLD");
        paid += gold > 0 ? 1 : 0;
        EXPECT_EQ(
            engine.FindObject("Canvas/TopBar/txtCoin")->GetBehaviour<engine::Text>()->Content(),
            TopBar::GroupedThousands(gold));
    }
    EXPECT_GT(paid, 0);
}

}  // namespace

namespace {

// The loading scene stores the name of the scene it leads to, so a player's file may hold
// these texts from an earlier version: each still names a registered scene.
TEST(Scenes, SceneNamesAPlayersFileMayHoldAreRegistered) {
    Game game;
    // When a scene is renamed, its old name has to stay registered as well, and stay in this list.
    for (const char* name :
         {"MainMenu", "GamePlay", "CarSelection", "ModeSelection", "LevelSelection"}) {
        EXPECT_TRUE(game.engine.Scenes().Contains(name)) << name;
    }
}

}  // namespace
