/*
 * Checks the screens that pass by themselves: the splash, the loading scene, the tips, the
 * typewriter and the start screen. Time moves only when a test steps frames, so each test stops
 * just before and just after a moment to pin it down. The loading scene takes its target from the
 * "FakeLoading" preference, which has to be stored before the scene opens. Tips follow game time
 * and the typewriter follows real time, which the tests tell apart by setting the time scale to
 * zero.
 */
#include "menus/DriftGameLoadingScreen.h"
#include "menus/FakeLoading.h"
#include "menus/LoadingScreen.h"
#include "menus/TypewriterEffect.h"
#include "menus/splash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "menus/MenuFixture.h"
#include "platform/engine/events/Keyboard.h"
#include "platform/engine/storage/Log.h"
#include "platform/loader/SceneLoader.h"

namespace {

using menustest::MenuFixture;
using menustest::Strings;

TEST(Menus, SplashOpensTheMainMenuAfterFourSecondsAndSilencesTheLog) {
    MenuFixture game;
    engine::LogCapture log;
    game.engine.Scenes().Register(
        "Startup", [](engine::Engine& e) { e.CreateObject("Splash").AddBehaviour<splash>(); });
    game.engine.OpenScene("Startup");
    game.Advance(3.9);
    EXPECT_EQ(game.Scene(), "Startup");
    // Brings the total to 4.1 s, so the change of scene falls between 3.9 and 4.1 s.
    game.Advance(0.2);
    EXPECT_EQ(game.Scene(), "MainMenu");
    engine::Log::Info("a line after the splash");
    engine::Log::Error("an error after the splash");
    game.engine.OpenScene("NoSuchScene");
    // The list covers the whole run, so neither the splash itself, the error nor the request for
    // an unregistered scene left a line.
    EXPECT_TRUE(log.Sink().Lines().empty());
}

/// The loading scene as the game builds it: a bar that starts at `fill` and the behaviour.
struct LoadingScene : MenuFixture {
    explicit LoadingScene(bool withFacade, float fill = 0.0f) : MenuFixture(withFacade) {
        // The fill is captured by value because this function runs later, when the scene opens and
        // the constructor's argument no longer exists.
        engine.Scenes().Register("FakeLoading", [fill](engine::Engine& e) {
            engine::SceneObject& canvas = e.CreateObject("Canvas");
            auto& bar = e.CreateObject("fillBar", &canvas).AddBehaviour<engine::Image>();
            bar.FillAmount(fill);
            canvas.AddBehaviour<FakeLoading>().fillBar = bar;
        });
    }
    // Runs the first frame too, so 0.02 s have already passed when a test starts to count: a
    // further 2.78 s makes 2.8 s.
    void Enter(const std::string& target) {
        engine.Prefs().WriteText("FakeLoading", target);
        engine.OpenScene("FakeLoading");
        engine.StepFrame(0.02);
    }
    // The search result is used unchecked, so call this only while the loading scene is open.
    float Fill() const {
        return engine.FindObject("Canvas/fillBar")->GetBehaviour<engine::Image>()->FillAmount();
    }
};

TEST(Menus, LoadingSceneShowsItsAdsHidesTheBannerAtEightyFivePercentAndOpensTheTarget) {
    LoadingScene loading(true);
    loading.Enter("GamePlay");
    EXPECT_EQ(loading.facade->calls,
              (Strings{"ShowInterstitialAd", "ShowMediumBanner(BottomLeft)"}));
    EXPECT_EQ(loading.engine.Prefs().ReadInt("ShowInt"), 5);

    // The bar has to cross 0.85 within the 0.1 s after this point. The banner count is read on
    // both sides, which ties the hiding to the crossing.
    loading.Advance(2.78);  // 2.8 s in: the bar is below 0.85
    EXPECT_LT(loading.Fill(), 0.85f);
    EXPECT_EQ(loading.facade->Count("HideMediumBannerEvent"), 0);
    loading.Advance(0.1);
    EXPECT_GE(loading.Fill(), 0.85f);
    EXPECT_EQ(loading.facade->Count("HideMediumBannerEvent"), 1);

    loading.Advance(2.0);  // 4.88 s in
    EXPECT_EQ(loading.Scene(), "FakeLoading");
    loading.Advance(0.2);
    EXPECT_EQ(loading.Scene(), "GamePlay");
    // Once more as the loading scene ends; the target stays stored.
    EXPECT_EQ(loading.facade->Count("HideMediumBannerEvent"), 2);
    EXPECT_EQ(loading.engine.Prefs().ReadText("FakeLoading"), "GamePlay");
}

TEST(Menus, LoadingSceneWithAFullBarHidesTheBannerOnlyAsItEnds) {
    // A bar that starts full never rises through 0.85, so the hiding on the way is left out and
    // only the one at the scene's end remains: a count of 1 instead of 2.
    LoadingScene loading(true, 1.0f);
    loading.Enter("ModeSelection");
    loading.Advance(4.8);
    EXPECT_EQ(loading.facade->Count("HideMediumBannerEvent"), 0);
    loading.Advance(0.4);
    EXPECT_EQ(loading.Scene(), "ModeSelection");
    EXPECT_EQ(loading.facade->Count("HideMediumBannerEvent"), 1);
}

TEST(Menus, LoadingSceneWithoutAFacadeStillOpensItsTarget) {
    LoadingScene loading(false);
    // Starts at a value other than the 5 that is stored with a facade, so an unwanted write would
    // show.
    loading.engine.Prefs().WriteInt("ShowInt", 1);
    loading.Enter("CarSelection");
    loading.Advance(5.1);
    EXPECT_EQ(loading.Scene(), "CarSelection");
    EXPECT_EQ(loading.engine.Prefs().ReadInt("ShowInt"), 1);
}

TEST(Menus, LoadingSceneOpensTheMainMenuWhenItsTargetIsNoScene) {
    // Names have to match exactly: the list has an empty name, an unknown one, one in the wrong
    // case and one with a trailing space.
    for (const char* target : {"", "Garage", "gameplay", "FakeLoading "}) {
        SCOPED_TRACE(target);
        LoadingScene loading(false);
        engine::LogCapture log;
        loading.Enter(target);
        loading.Advance(5.1);
        EXPECT_EQ(loading.Scene(), "MainMenu");
        const std::string line = "The loading scene's target \"" + std::string(target) +
                                 "\" is no scene of the game; opening \"MainMenu\" instead";
        EXPECT_EQ(log.Count(line), 1);
        // Together with the count above, this shows that the fallback is reported once and that
        // nothing else is written.
        EXPECT_EQ(log.Sink().Lines().size(), 1u);
    }
}

TEST(Menus, LoadingSceneWithoutItsBarReportsItOnceAndStillOpensTheTarget) {
    MenuFixture game;
    game.engine.Scenes().Register("FakeLoading", [](engine::Engine& e) {
        e.CreateObject("Canvas").AddBehaviour<FakeLoading>();
    });
    engine::LogCapture log;
    game.engine.Prefs().WriteText("FakeLoading", "GamePlay");
    game.engine.OpenScene("FakeLoading");
    // The missing bar is met over many frames, yet the count below has to stay at 1.
    game.Advance(5.1);
    EXPECT_EQ(game.Scene(), "GamePlay");
    EXPECT_EQ(
        log.Count("\"Canvas\": scene reference \"fillBar\" is not set; what needs it is skipped"),
        1);
}

TEST(Menus, TipsChangeEveryOneAndAHalfSecondsOfGameTime) {
    MenuFixture game;
    engine::SceneObject& screen = game.Inactive("LoadingScreen");
    auto& tips = screen.AddBehaviour<LoadingScreen>();
    auto& text = game.Object("Tip").AddBehaviour<engine::Text>();
    tips.InstructiosText = text;
    tips.LoadingInstrucitons = {"one", "two", "three"};
    screen.SetSwitchedOn(true);
    game.engine.StepFrame(0.02);
    EXPECT_FALSE(text.Content().empty());
    game.engine.TimeScale(0.0f);
    const std::string frozen = text.Content();
    // Five seconds would cover three draws if the tips ran on real time.
    game.Advance(5.0);
    EXPECT_EQ(text.Content(), frozen);
    game.engine.TimeScale(1.0f);

    // A tip is drawn at 1.5 s intervals of game time only; over 60 draws each tip comes up.
    const double start = game.engine.GameTime();
    std::vector<std::string> seen;
    // 4500 frames of 0.02 s make 90 s, which is 60 draws.
    for (int frame = 1; frame <= 4500; ++frame) {
        const std::string before = text.Content();
        game.engine.StepFrame(0.02);
        // The small addition guards against rounding. A sum of 1.4999999 would otherwise leave
        // nearly 1.5 and look like the end of an interval, though it is the start of the next.
        const double sinceDraw = std::fmod(game.engine.GameTime() - start + 1e-6, 1.5);
        if (text.Content() != before) {
            EXPECT_LT(sinceDraw, 0.02) << "a tip changed between draws at frame " << frame;
        }
        // Sampled at every draw and not only on a change, because a draw may pick the tip already
        // shown.
        if (sinceDraw < 0.02) {
            seen.push_back(text.Content());
        }
    }
    for (const char* tip : {"one", "two", "three"}) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), tip), seen.end()) << tip;
    }
}

TEST(Menus, TipsSwitchedOffOrWithoutTipsShowNothing) {
    MenuFixture game;
    engine::LogCapture log;
    // Both screens share this text, so a tip from either one would show up in it.
    auto& text = game.Object("Tip").AddBehaviour<engine::Text>();
    engine::SceneObject& off = game.Inactive("Off");
    auto& quiet = off.AddBehaviour<LoadingScreen>();
    quiet.isInstructionsOn = false;
    quiet.InstructiosText = text;
    quiet.LoadingInstrucitons = {"one"};
    engine::SceneObject& empty = game.Inactive("Empty");
    empty.AddBehaviour<LoadingScreen>().InstructiosText = text;
    off.SetSwitchedOn(true);
    empty.SetSwitchedOn(true);
    game.Advance(3.0);
    EXPECT_EQ(text.Content(), "");
    EXPECT_EQ(log.Count("\"Empty\": scene reference \"LoadingInstrucitons\" is not set; what "
                        "needs it is skipped"),
              1);
}

/// A typewriter over a text reading "abc", started in its first frame.
struct Typewriter : MenuFixture {
    // The text is filled and handed to the effect before any frame runs, as the effect takes what
    // it types from there.
    Typewriter() {
        text.Content("abc");
        auto& effect = text.Object().AddBehaviour<TypewriterEffect>();
        effect.textComponent = text;
        writer = &effect;
    }
    void Space() { engine::Keyboard::Of(engine).Press(engine::Key::Space); }
    /// What the text shows after each of `frames` frames of 0.01 s.
    Strings Shown(int frames) {
        Strings shown;
        for (int i = 0; i < frames; ++i) {
            engine.StepFrame(0.01);
            // Repeats are left out, so twenty frames of typing give just "a", "ab" and "abc".
            if (shown.empty() || shown.back() != text.Content()) {
                shown.push_back(text.Content());
            }
        }
        return shown;
    }

    engine::Text& text = Object("Tagline").AddBehaviour<engine::Text>();
    TypewriterEffect* writer = nullptr;
};

TEST(Menus, TypewriterRevealsOneCharacterEveryFiftyMillisecondsOfRealTime) {
    Typewriter typewriter;
    // Game time stands still from here on, so any progress has to come from real time.
    typewriter.engine.TimeScale(0.0f);
    typewriter.engine.StepFrame(0.01);
    EXPECT_EQ(typewriter.text.Content(), "a");
    EXPECT_TRUE(typewriter.writer->isTyping);
    typewriter.Advance(0.03, 0.01);
    EXPECT_EQ(typewriter.text.Content(), "a");
    typewriter.Advance(0.02, 0.01);
    EXPECT_EQ(typewriter.text.Content(), "ab");
    typewriter.Advance(0.05, 0.01);
    EXPECT_EQ(typewriter.text.Content(), "abc");
    // Typing ends one interval after the last character: "abc" is complete at 0.11 s, but the flag
    // is cleared only by 0.16 s.
    EXPECT_TRUE(typewriter.writer->isTyping);
    typewriter.Advance(0.05, 0.01);
    EXPECT_FALSE(typewriter.writer->isTyping);
}

TEST(Menus, TypewriterSpaceShowsTheWholeTextThenTypesItAgain) {
    Typewriter typewriter;
    typewriter.engine.StepFrame(0.01);
    typewriter.Space();
    typewriter.engine.StepFrame(0.01);
    EXPECT_EQ(typewriter.text.Content(), "abc");
    EXPECT_FALSE(typewriter.writer->isTyping);
    // Long enough for four more characters, so typing that was still running behind the full text
    // would show.
    typewriter.Advance(0.2, 0.01);
    EXPECT_EQ(typewriter.text.Content(), "abc");

    typewriter.Space();
    EXPECT_EQ(typewriter.Shown(20), (Strings{"a", "ab", "abc"}));
}

TEST(Menus, TypewriterWithoutATextWritesItsErrorAndNothingElse) {
    MenuFixture game;
    engine::LogCapture log;
    auto& effect = game.Object("Tagline").AddBehaviour<TypewriterEffect>();
    game.engine.StepFrame(0.01);
    // The key press must not bring a second error or start any typing.
    engine::Keyboard::Of(game.engine).Press(engine::Key::Space);
    game.Advance(0.2, 0.01);
    EXPECT_EQ(log.Count("Text component not assigned to TypewriterEffect script!"), 1);
    EXPECT_EQ(log.Sink().Lines().size(), 1u);
    EXPECT_FALSE(effect.isTyping);
}

TEST(Menus, LoadingStartScreenOpensTheMainMenuThroughTheLoaderOrDirectly) {
    for (bool withLoader : {false, true}) {
        SCOPED_TRACE(withLoader ? "with a loader object" : "without one");
        MenuFixture game;
        game.engine.Scenes().Register("Startup", [withLoader](engine::Engine& e) {
            // The loader is created first so that it is already there when the start screen runs.
            if (withLoader) {
                e.CreateObject("SceneLoader").AddBehaviour<loader::SceneLoader>();
            }
            e.CreateObject("Start").AddBehaviour<DriftGameLoadingScreen>();
        });
        game.engine.OpenScene("Startup");
        game.engine.StepFrame(0.02);
        // Without a loader the menu opens within the first frame. With one the scene is still the
        // old one here and changes within the next 1.1 s.
        EXPECT_EQ(game.Scene(), withLoader ? "Startup" : "MainMenu");
        game.Advance(1.1);
        EXPECT_EQ(game.Scene(), "MainMenu");
    }
}

}  // namespace
