/*
 * Checks the home screen: the menu with its reward and wheel panels, the top bar with its coin
 * label, the store, the sound manager and the ways out to other scenes. The HomeScreen fixture
 * builds it all under one canvas that is switched on last, and Start() runs the first frame. Coins
 * travel from a button through a rewarded ad to the user's gold and from there to the label, so
 * tests request an ad, call PayOut() and then step frames until the label has counted up.
 */
#include "menus/MainMenu.h"
#include "menus/SoundManager.h"
#include "menus/Store.h"
#include "menus/TopBar.h"
#include "menus/showRew.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/InfoPopup.h"
#include "menus/FakeLoading.h"
#include "menus/MenuFixture.h"
#include "platform/analytics_service/AnalyticsService.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/ui/UiInput.h"
#include "profile/UserData.h"

namespace {

using engine::SceneObject;
using menustest::MenuFixture;
using menustest::Strings;

/// The home screen in miniature: the menu panel with the daily reward and prize wheel panels
/// beside it, a top bar with its store panel, and the info pop-up.
struct HomeScreen : MenuFixture {
    explicit HomeScreen(bool withFacade = true, std::int32_t gold = 0) : MenuFixture(withFacade) {
        // Stored before the canvas comes on, so that the label's first count already runs to this
        // balance.
        engine.Prefs().WriteInt("GOLD", gold);
        menu.DailyReward = dailyReward;
        menu.FortuneWheel = fortuneWheel;
        dailyReward.SetSwitchedOn(false);
        fortuneWheel.SetSwitchedOn(false);
        store.SetSwitchedOn(false);
        bar.btnBack = back;
        bar.btnStore = storeButton;
        bar.txtMenuName = title;
        bar.txtCoin = coins;
        bar.Store = store;
        bar.menuName = "MAIN MENU";
        bar.btnBackSprite = {"icon_back", {96, 96}};
        back.faceImage = backPicture;
        popupPanel.SetSwitchedOn(false);
        popup.popupPnl = popupPanel;
        popup.inftoText = popupText;
        canvas.SetSwitchedOn(true);
    }
    void Start() { engine.StepFrame(0.02); }

    // Built inactive, so that the behaviours see their settings when they are created.
    SceneObject& canvas = Inactive("Canvas");
    // The members are built in the order they are declared, so each parent has to stay above the
    // objects created under it.
    SceneObject& panel = Object("MainMenuPanel", &canvas);
    MainMenu& menu = panel.AddBehaviour<MainMenu>();
    SceneObject& dailyReward = Object("DailyReward", &canvas);
    SceneObject& fortuneWheel = Object("FortuneWheel", &canvas);
    SceneObject& barObject = Object("TopBar", &canvas);
    TopBar& bar = barObject.AddBehaviour<TopBar>();
    SceneObject& backObject = Object("btnBack", &barObject);
    engine::Image& backPicture = backObject.AddBehaviour<engine::Image>();
    engine::Button& back = backObject.AddBehaviour<engine::Button>();
    engine::Button& storeButton = Object("btnStore", &barObject).AddBehaviour<engine::Button>();
    engine::Text& title = Object("txtMenuName", &barObject).AddBehaviour<engine::Text>();
    engine::Text& coins = Object("txtCoin", &barObject).AddBehaviour<engine::Text>();
    SceneObject& store = Object("StorePanel", &canvas);
    Store& offer = store.AddBehaviour<Store>();
    SceneObject& popupHolder = Object("InfoPopup", &canvas);
    InfoPopup& popup = popupHolder.AddBehaviour<InfoPopup>();
    SceneObject& popupPanel = Object("popupPnl", &popupHolder);
    engine::Text& popupText = Object("inftoText", &popupPanel).AddBehaviour<engine::Text>();
};

TEST(Menus, CoinLabelCountsFromZeroToTheBalanceWithGroupedThousands) {
    struct Case {
        std::int32_t gold;
        std::string shown;
    };
    // The balances lie on both sides of the first separator, and the negative one shows that the
    // sign is kept apart from the grouping.
    for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1250, "1,250"},
                          Case{1234567, "1,234,567"}, Case{-4321, "-4,321"}}) {
        SCOPED_TRACE(c.shown);
        HomeScreen home(false, c.gold);
        // One frame of 0.02 s shows 4% of the count.
        const std::string firstFrame = TopBar::GroupedThousands(std::llround(c.gold * 0.04));
        home.Start();
        EXPECT_EQ(home.coins.Content(), firstFrame);
        // Now 0.26 s in, about halfway through the 0.5 s count. The large balance must show a
        // whole number with separators here, and not yet its final value.
        home.Advance(0.24);
        if (c.gold == 1234567) {
            EXPECT_EQ(home.coins.Content().find('.'), std::string::npos);
            EXPECT_NE(home.coins.Content().find(','), std::string::npos);
            EXPECT_NE(home.coins.Content(), c.shown);
        }
        home.Advance(0.3);
        EXPECT_EQ(home.coins.Content(), c.shown);
        // Every refresh counts again from 0.
        home.bar.UpdateCoins();
        // The count restarts although the balance is the same, so the label is back at its
        // first-frame value.
        home.engine.StepFrame(0.02);
        EXPECT_EQ(home.coins.Content(), firstFrame);
    }
}

TEST(Menus, MainMenuAsksForBothSmallBannersAndAnInterstitialAsItStarts) {
    HomeScreen home;
    home.Start();
    // The whole list is compared, so the order counts and a further call in the first frame would
    // fail.
    EXPECT_EQ(home.facade->calls,
              (Strings{"Show_SmallBanner1", "Show_SmallBanner2", "LoadInterstitialAd"}));
}

TEST(Menus, PrizeWheelOpensByItselfOnlyOnTheFirstCloseOfTheDailyReward) {
    HomeScreen home;
    home.Start();
    home.menu.OnDailyRewardClicked();
    EXPECT_TRUE(home.dailyReward.OwnActive());
    home.menu.OnCrossDailyReward();
    EXPECT_FALSE(home.dailyReward.OwnActive());
    EXPECT_TRUE(home.fortuneWheel.OwnActive());
    EXPECT_FALSE(home.panel.OwnActive());
    // This stored mark is what separates the first close from later ones; the second close below
    // leaves the menu on show.
    EXPECT_EQ(home.engine.Prefs().ReadInt("SpinWheel"), 1);

    home.menu.OncrossClicked_wheel();
    EXPECT_TRUE(home.panel.OwnActive());
    EXPECT_FALSE(home.fortuneWheel.OwnActive());
    home.menu.OnDailyRewardClicked();
    home.menu.OnCrossDailyReward();
    EXPECT_TRUE(home.panel.OwnActive());
    EXPECT_FALSE(home.fortuneWheel.OwnActive());
    EXPECT_EQ(home.facade->Count("ShowInterstitialAd"), 3);
}

TEST(Menus, WithoutAPrizeWheelTheMenuStaysShown) {
    HomeScreen home;
    // Cleared before the first frame, so the menu runs without a wheel from the start.
    home.menu.FortuneWheel = nullptr;
    engine::LogCapture log;
    home.Start();
    home.menu.OnWheelClicked();
    home.menu.OnDailyRewardClicked();
    home.menu.OnCrossDailyReward();
    EXPECT_TRUE(home.panel.OwnActive());
    // The mark stays unset, so the one automatic opening is not used up while there is no wheel to
    // show.
    EXPECT_FALSE(home.engine.Prefs().Holds("SpinWheel"));
    // Both the wheel button and the close of the daily reward need the wheel, yet the missing
    // reference is reported once.
    EXPECT_EQ(log.Count("\"Canvas/MainMenuPanel\": scene reference \"FortuneWheel\" is not set; "
                        "what needs it is skipped"),
              1);
}

TEST(Menus, ClosingARewardPanelStoresShowIntOnlyWithAFacade) {
    using Close = void (MainMenu::*)();
    for (Close close :
         {Close{&MainMenu::OnCrossDailyReward}, Close{&MainMenu::OncrossClicked_wheel}}) {
        for (bool withFacade : {true, false}) {
            HomeScreen home(withFacade);
            // Starts at 1 so that the 5 can only have been stored by the close, and an untouched
            // value stays recognisable.
            home.engine.Prefs().WriteInt("ShowInt", 1);
            home.Start();
            (home.menu.*close)();
            EXPECT_EQ(home.engine.Prefs().ReadInt("ShowInt"), withFacade ? 5 : 1);
        }
    }
}

TEST(Menus, PlayReportsTheMainMenuAndOpensTheGarageDirectly) {
    HomeScreen home;
    // Capturing starts before the menu does, so the single name below also shows that starting
    // reports nothing.
    analytics_service::EventCapture events;
    home.Start();
    home.menu.Play();
    home.engine.StepFrame(0.02);
    EXPECT_EQ(home.Scene(), "CarSelection");
    EXPECT_EQ(events.Names(), (Strings{"_MainMenu_Secene"}));
}

TEST(Menus, MoreGamesOpensTheMakersPageOnlyForAWebAddress) {
    struct Case {
        std::string address;
        bool opened;
    };
    // Both web schemes pass; an empty address, another scheme and an address with a space are
    // refused.
    for (const Case& c : {Case{"https://apps.example.com/developer/driftgame", true},
                          Case{"http://apps.example.com/dev", true}, Case{"", false},
                          Case{"file:///etc/passwd", false}, Case{"https://a b", false}}) {
        SCOPED_TRACE(c.address);
        HomeScreen home(false);
        engine::LogCapture log;
        Strings launched;
        // Records the address instead of opening a browser, and answers true as a launch that
        // worked.
        home.engine.GetDevice().SetUrlLauncher([&](const std::string& url) {
            launched.push_back(url);
            return true;
        });
        home.menu.moreGamesAddress = c.address;
        home.menu.moreGames();
        EXPECT_EQ(launched, c.opened ? Strings{c.address} : Strings{});
        // The log has to be empty exactly when the page was opened, so each refusal has to leave a
        // line.
        EXPECT_EQ(log.Sink().Lines().empty(), c.opened);
    }
}

TEST(Menus, StorePayoutAddsOneHundredCoinsShowsThePopupAndRecountsTheLabel) {
    HomeScreen home(true, 40);
    home.Start();
    // Lets the first count to 40 finish, so that the "6" further down can only come from a new
    // count to 140.
    home.Advance(0.6);
    engine::LogCapture log;
    home.offer.ShowReward();
    ASSERT_TRUE(home.facade->PayOut());
    EXPECT_EQ(UserData::GetUserData().GetUserGold(), 140);
    EXPECT_TRUE(home.popupPanel.OwnActive());
    EXPECT_EQ(home.popupText.Content(), "YOU HAVE SUCCESSFULLY RECEIVED 100 COINS");
    EXPECT_TRUE(log.Contains("User Recived free coins"));
    home.engine.StepFrame(0.02);
    EXPECT_EQ(home.coins.Content(), "6");  // 0.02 s of the 0.5 s count to 140 (5.6)
    home.Advance(0.5);
    EXPECT_EQ(home.coins.Content(), "140");
}

TEST(Menus, StorePayoutWithoutPopupOrTopBarStillPaysTheCoins) {
    MenuFixture game(true);
    game.engine.Prefs().WriteInt("GOLD", 40);
    // The scene holds neither a pop-up nor a top bar, so the payout has to add the coins without
    // either of them.
    auto& offer = game.Object("StorePanel").AddBehaviour<Store>();
    game.engine.StepFrame(0.02);
    offer.ShowReward();
    ASSERT_TRUE(game.facade->PayOut());
    EXPECT_EQ(UserData::GetUserData().GetUserGold(), 140);
}

TEST(Menus, VideoButtonPaysOneHundredCoinsWithoutAPopupAndShowRewPaysNothing) {
    HomeScreen home(true, 10);
    home.Start();
    home.bar.OnPressWatchVideo();
    ASSERT_TRUE(home.facade->PayOut());
    EXPECT_EQ(UserData::GetUserData().GetUserGold(), 110);
    // The store shows the pop-up for the same 100 coins; this button leaves it hidden.
    EXPECT_FALSE(home.popupPanel.OwnActive());
    home.Advance(0.6);
    EXPECT_EQ(home.coins.Content(), "110");

    auto& rewardless = home.Object("Rewardless").AddBehaviour<showRew>();
    // The ad is paid out as before, but the balance has to stay at 110.
    rewardless.show();
    ASSERT_TRUE(home.facade->PayOut());
    EXPECT_EQ(UserData::GetUserData().GetUserGold(), 110);
    // Adds up the two kinds of rewarded ad, because the test asks only for one request per button
    // and not for which kind.
    EXPECT_EQ(
        home.facade->Count("ShowRewardedVideo") + home.facade->Count("ShowRewardedInterstitialAd"),
        2);
}

TEST(Menus, TopBarReactivatedThreeTimesRunsItsBackActionsOnce) {
    HomeScreen home;
    int backs = 0;
    home.bar.OnbackPressed = {[&] { ++backs; }};
    home.Start();
    EXPECT_EQ(home.title.Content(), "MAIN MENU");
    EXPECT_EQ(home.backPicture.sprite.id, "icon_back");
    for (int i = 0; i < 3; ++i) {
        home.barObject.SetSwitchedOn(false);
        home.barObject.SetSwitchedOn(true);
    }
    ASSERT_TRUE(engine::Press(home.engine, "Canvas/TopBar/btnBack"));
    // If each activation added its listener without removing the old one, the first and the three
    // later ones would make this 4.
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(home.back.clicked.ListenerCount(), 1u);
    EXPECT_EQ(home.storeButton.clicked.ListenerCount(), 1u);
    ASSERT_TRUE(engine::Press(home.engine, "Canvas/TopBar/btnStore"));
    EXPECT_TRUE(home.store.OwnActive());
}

TEST(Menus, TopBarWithoutStoreOrBackActionsDoesNothingOnItsButtons) {
    HomeScreen home;
    // The panel itself still exists in the scene, so the last check can show that the button did
    // not open it.
    home.bar.Store = nullptr;
    home.Start();
    // A true result means that the press reached the button, so the missing effect is not due to a
    // blocked button.
    EXPECT_TRUE(engine::Press(home.engine, "Canvas/TopBar/btnStore"));
    EXPECT_TRUE(engine::Press(home.engine, "Canvas/TopBar/btnBack"));
    EXPECT_FALSE(home.store.OwnActive());
}

TEST(Menus, FirstTopBarStaysReachableUntilItsSceneIsGone) {
    MenuFixture game;
    auto makeBar = [](engine::Engine& e) {
        // The bar is created before its label, which makes the first bar the front root object
        // that the test compares with.
        auto& bar = e.CreateObject("TopBar").AddBehaviour<TopBar>();
        bar.txtCoin = e.CreateObject("txtCoin").AddBehaviour<engine::Text>();
    };
    game.engine.Scenes().Register("Menu", [&](engine::Engine& e) {
        makeBar(e);
        makeBar(e);
    });
    game.engine.OpenScene("Menu");
    TopBar* first = TopBar::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->Object(), game.engine.Roots().front().get());
    game.engine.OpenScene("Menu");
    // Reopening replaces the scene. The old pointer is only compared from here on, as the bar it
    // named is gone.
    EXPECT_NE(TopBar::GetInstance(), nullptr);
    EXPECT_NE(TopBar::GetInstance(), first);
    game.engine.OpenScene("GamePlay");
    // This scene has no top bar, so a pointer kept from the last one would show.
    EXPECT_EQ(TopBar::GetInstance(), nullptr);
}

TEST(Menus, ChangeSceneGoesThroughTheLoadingSceneToItsTarget) {
    HomeScreen home(false);
    home.engine.Scenes().Register("FakeLoading", [](engine::Engine& e) {
        e.CreateObject("Loading").AddBehaviour<FakeLoading>();
    });
    engine::LogCapture log;
    home.Start();
    home.bar.ChangeScene("MainMenu");
    EXPECT_TRUE(log.Contains("Back calling......"));
    EXPECT_EQ(home.engine.Prefs().ReadText("FakeLoading"), "MainMenu");
    // The scene with the bar has been replaced by now, so the rest reads only the engine and the
    // scene name.
    EXPECT_EQ(home.Scene(), "FakeLoading");
    home.Advance(5.1);
    EXPECT_EQ(home.Scene(), "MainMenu");
}

TEST(Menus, ExitAppQuitsTheApplication) {
    HomeScreen home(false);
    home.Start();
    home.bar.ExitApp();
    // Quitting is recorded on the device as a request, so the test goes on and can read it.
    EXPECT_TRUE(home.engine.GetDevice().QuitRequested());
}

TEST(Menus, LastSoundManagerPlaysTheClickOverItsSourcesClip) {
    MenuFixture game;
    SceneObject& first = game.Object("SoundManager");
    first.AddBehaviour<engine::AudioSource>();
    first.AddBehaviour<SoundManager>();
    SceneObject& second = game.Object("SoundManager2");
    auto& source = second.AddBehaviour<engine::AudioSource>();
    source.clip = engine::AudioClip{"music", 30.0};
    auto& manager = second.AddBehaviour<SoundManager>();
    manager.buttonSound = {"ui_click", 0.1};
    // Both managers exist at this point and the one added later is returned, even before any frame
    // has run.
    EXPECT_EQ(SoundManager::MyProperty(), &manager);
    source.Play();
    SoundManager::MyProperty()->PlayButtonSound();
    EXPECT_TRUE(source.IsPlaying());
    // The click is counted as a one-shot beside the clip, so the music keeps playing instead of
    // being replaced.
    EXPECT_EQ(source.OneShotCount(), 1u);
}

}  // namespace
