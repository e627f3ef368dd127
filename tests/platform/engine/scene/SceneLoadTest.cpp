#include <gtest/gtest.h>

#include "platform/engine/scene/Recorder.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiWidgets.h"

namespace enginetest {
namespace {

struct SceneSwitcher : engine::Behaviour {
    std::string target;
    void OnFrameStep() override {
        if (!target.empty()) {
            GetEngine().OpenScene(std::exchange(target, {}));
        }
    }
};

/// Notes when the engine lets go of it.
struct Lifetime : engine::Behaviour {
    std::vector<std::string>* journal = nullptr;
    ~Lifetime() override { journal->push_back("freed"); }
};

class SceneLoadTest : public EngineTest {
  protected:
    void SetUp() override {
        auto scene = [this](std::string name) {
            return [this, name](engine::Engine& e) {
                engine::SceneObject& root = e.CreateObject(name);
                auto& r = root.AddBehaviour<Recorder>();
                r.journal = &journal;  // set before its created step: builders run batched
                r.name = name;
            };
        };
        engine.Scenes().Register("MainMenu", scene("menu"));
        engine.Scenes().Register("GamePlay", scene("play"));
    }
};

TEST_F(SceneLoadTest, LoadDuringFrameHappensAtItsEnd) {
    engine.OpenScene("MainMenu");
    EXPECT_EQ(engine.ActiveSceneName(), "MainMenu");
    EXPECT_EQ(journal, (std::vector<std::string>{"menu:created", "menu:activated"}));
    engine.FindObject("menu")->AddBehaviour<SceneSwitcher>().target = "GamePlay";
    journal.clear();

    engine.StepFrame(0.005);
    EXPECT_EQ(engine.ActiveSceneName(), "GamePlay");
    EXPECT_EQ(journal, (std::vector<std::string>{"menu:started", "menu:frame", "menu:late",
                                                 "menu:deactivated", "menu:removed", "play:created",
                                                 "play:activated"}));
    journal.clear();
    engine.StepFrame(0.005);
    EXPECT_EQ(journal.front(), "play:started");
    EXPECT_EQ(engine.FindObject("menu"), nullptr);
}

// A click between two frames (the player's input, a test pressing by path) may open another
// scene at once; the button that asked is then removed while its click is still running,
// and it must stay in memory until the click has returned.
TEST_F(SceneLoadTest, ButtonThatOpensAnotherSceneBetweenFramesOutlivesItsClick) {
    engine.Scenes().Register("Home", [this](engine::Engine& e) {
        engine::SceneObject& play = e.CreateObject("btnPlay");
        play.AddBehaviour<Lifetime>().journal = &journal;
        auto& button = play.AddBehaviour<engine::Button>();
        button.clicked.AddPersistent([this, &button] {
            button.GetEngine().OpenScene("GamePlay");
            journal.push_back("clicked " + button.Object().Name());
        });
    });
    engine.OpenScene("Home");
    engine::Handle<engine::SceneObject> play(engine.FindObject("btnPlay"));
    engine::Handle<engine::Button> button(play->GetBehaviour<engine::Button>());

    ASSERT_TRUE(engine::Press(engine, "btnPlay"));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"play:created", "play:activated", "clicked btnPlay"}));
    EXPECT_EQ(engine.ActiveSceneName(), "GamePlay");
    EXPECT_FALSE(play);
    EXPECT_FALSE(button);
    EXPECT_EQ(engine.FindObject("btnPlay"), nullptr);

    engine.StepFrame(0.01);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "freed"), 1);
}

TEST_F(SceneLoadTest, KeptObjectsSurviveLoads) {
    engine.OpenScene("MainMenu");
    engine::SceneObject& facade = Recorded("facade");
    facade.KeepAcrossLoads();
    engine::SceneObject& child = engine.CreateObject("child", &facade);
    child.KeepAcrossLoads();  // only roots can be kept; its root keeps it anyway
    journal.clear();
    engine.OpenScene("GamePlay");
    engine.OpenScene("MainMenu");
    EXPECT_EQ(engine.FindObject("facade/child"), &child);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "facade:removed"), 0);
}

// A scene left before its first frame (a menu clicked through at once): what it built is
// never started, and what was built after it starts as usual.
TEST_F(SceneLoadTest, SceneLeftBeforeItsFirstFrameNeverStarts) {
    engine.OpenScene("MainMenu");
    engine.OpenScene("GamePlay");
    engine.OpenScene("MainMenu");
    Frames(2);
    EXPECT_EQ(Transitions(),
              (std::vector<std::string>{"menu:created", "menu:activated", "menu:deactivated",
                                        "menu:removed", "play:created", "play:activated",
                                        "play:deactivated", "play:removed", "menu:created",
                                        "menu:activated", "menu:started"}));
}

TEST_F(SceneLoadTest, UnknownSceneWritesErrorAndChangesNothing) {
    engine.OpenScene("MainMenu");
    engine::LogCapture log;
    engine.OpenScene("Nowhere");
    engine.StepFrame(0.01);
    EXPECT_EQ(engine.ActiveSceneName(), "MainMenu");
    EXPECT_NE(engine.FindObject("menu"), nullptr);
    ASSERT_EQ(log.Sink().Lines().size(), 1u);
    EXPECT_EQ(log.Sink().Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Sink().Lines()[0].text.find("Nowhere"), std::string::npos);
}

}  // namespace
}  // namespace enginetest
