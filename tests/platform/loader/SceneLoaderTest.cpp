/*
 * Runs scene loads on an engine stepped by hand and checks what shows before, during and after the
 * switch. A shared fixture registers a menu with a loader object and a target scene, opens the
 * menu and steps one frame. Tests then request a load by name and advance in 0.02 s frames,
 * looking objects up by path because those of the old scene are gone after the switch.
 */
#include "platform/loader/SceneLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/ui/UiWidgets.h"

namespace {

using engine::SceneObject;

/// A scene "Menu" whose loader object has a screen, a bar and a tip line, and an empty scene
/// "Next". `fade` answers the loader's fade-cover question.
struct LoaderScenes {
    // The "Menu" builder and its fade rule capture `this` to count the questions, so the fixture
    // must stay at one address for as long as its engine is used.
    explicit LoaderScenes(bool fade = false) {
        engine.Scenes().Register("Next", [](engine::Engine& e) { e.CreateObject("NextRoot"); });
        engine.Scenes().Register("Menu", [this, fade](engine::Engine& e) {
            SceneObject& root = e.CreateObject("SceneLoader");
            auto& component = root.AddBehaviour<loader::SceneLoader>();
            SceneObject& screen = e.CreateObject("Screen", &root);
            // Starts switched off, so a test that finds the screen active knows the load turned it
            // on.
            screen.SetSwitchedOn(false);
            component.screen = screen;
            component.progressBar = e.CreateObject("Bar", &screen).AddBehaviour<engine::Image>();
            component.tipText = e.CreateObject("Tip", &screen).AddBehaviour<engine::Text>();
            component.tips = {"only tip"};
            component.showFadeCover = [this, fade] {
                ++fadeQuestions;
                return fade;
            };
        });
        engine.OpenScene("Menu");
        engine.StepFrame(0.02);
    }
    void Advance(double seconds) {
        // Rounds to the nearest whole frame, as 0.02 has no exact binary form: a quotient meant to
        // be 30 may land just below it, and truncating would lose a frame.
        for (long i = std::lround(seconds / 0.02); i > 0; --i) {
            engine.StepFrame(0.02);
        }
    }
    int Covers() const {
        int count = 0;
        for (const auto& root : engine.Roots()) {
            // Adds the condition as 0 or 1. A cover already marked for removal can still be among
            // the roots, so it is left out.
            count += root->Name() == "LoadingFadeCover" && !root->IsRemovalPending();
        }
        return count;
    }

    engine::Engine engine;
    int fadeQuestions = 0;
};

TEST(Loader, LoadByNameOpensTheSceneBehindTheLoadingScreen) {
    LoaderScenes scenes;
    loader::LoadByName(scenes.engine, "Next");
    scenes.engine.StepFrame(0.02);
    SceneObject* screen = scenes.engine.FindObject("SceneLoader/Screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->OwnActive());
    EXPECT_EQ(screen->FindChild("Tip")->GetBehaviour<engine::Text>()->Content(), "only tip");
    // This is 0.52 s into the load, with the bar near the middle and the menu still open. The next
    // 0.6 s bring it to 1.12 s, by which time the switch must have happened.
    scenes.Advance(0.5);
    const float halfway = screen->FindChild("Bar")->GetBehaviour<engine::Image>()->FillAmount();
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.7f);
    EXPECT_EQ(scenes.engine.ActiveSceneName(), "Menu");

    scenes.Advance(0.6);
    EXPECT_EQ(scenes.engine.ActiveSceneName(), "Next");
    scenes.Advance(0.1);
    // The screen belonged to the scene it left: it is gone once the new scene shows.
    EXPECT_EQ(scenes.engine.FindObject("SceneLoader"), nullptr);
    EXPECT_NE(scenes.engine.FindObject("NextRoot"), nullptr);
}

TEST(Loader, LoadByNameWithoutALoaderObjectOpensTheSceneAtOnce) {
    engine::Engine engine;
    engine.Scenes().Register("Next", [](engine::Engine& e) { e.CreateObject("NextRoot"); });
    loader::LoadByName(engine, "Next");
    // No frame is stepped before this check: without a loader object the switch must be complete
    // when the call returns.
    EXPECT_EQ(engine.ActiveSceneName(), "Next");
}

TEST(Loader, FadeCoverShowsAtEachDisplayResetOnlyWhenTheRuleSaysSo) {
    for (bool fade : {false, true}) {
        SCOPED_TRACE(fade ? "cover" : "no cover");
        LoaderScenes scenes(fade);
        loader::LoadByName(scenes.engine, "Next");
        scenes.engine.StepFrame(0.02);
        EXPECT_EQ(scenes.Covers(), fade ? 1 : 0);
        scenes.Advance(1.2);
        EXPECT_EQ(scenes.engine.ActiveSceneName(), "Next");
        // The rule is asked twice whatever it answers, and a cover appears only on a yes. At 1.22
        // s one cover is up; after a further 0.6 s none may remain.
        EXPECT_EQ(scenes.fadeQuestions, 2);
        EXPECT_EQ(scenes.Covers(), fade ? 1 : 0);
        scenes.Advance(0.6);
        EXPECT_EQ(scenes.Covers(), 0);
    }
}

TEST(Loader, UnknownSceneShowsNoScreenAndASecondLoadWaits) {
    LoaderScenes scenes;
    engine::LogCapture log;
    loader::LoadByName(scenes.engine, "Nowhere");
    scenes.engine.StepFrame(0.02);
    EXPECT_FALSE(scenes.engine.FindObject("SceneLoader/Screen")->OwnActive());
    EXPECT_TRUE(log.Contains("Scene \"Nowhere\" is not registered; nothing was loaded"));

    // The refused "Nowhere" must leave the loader free, since this load runs on the same loader
    // object.
    loader::LoadByName(scenes.engine, "Next");
    // Requested with no frame in between, so the load of "Next" is still running. The second
    // request is turned down with a log line and the first one decides which scene opens.
    loader::LoadByName(scenes.engine, "Menu");
    scenes.Advance(1.2);
    EXPECT_EQ(scenes.engine.ActiveSceneName(), "Next");
    EXPECT_TRUE(log.Contains("\"SceneLoader\" is already loading a scene; \"Menu\" is not opened"));
}

}  // namespace
