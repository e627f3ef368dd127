#include "ads/LoadingAds.h"

#include "ads/RecordingFacade.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

constexpr double kFrame = 0.05;
constexpr double kTolerance = 1e-9;

/// When, in game seconds after the panel was asked for, each step of its flow happened;
/// -1 for a step that did not happen.
struct Timeline {
    double request = -1.0;
    double hidden = -1.0;
    std::vector<double> callbacks;
};

class AdsLoadingPanel : public ::testing::Test {
  protected:
    AdsLoadingPanel() {
        LoadingAds::Notify = nullptr;
        facade.Loading = panel;
        panel.SetSwitchedOn(false);
        loading = &panel.AddBehaviour<LoadingAds>();
        loading->handler = facade;
    }
    ~AdsLoadingPanel() override { LoadingAds::Notify = nullptr; }

    /// A callback that notes the game time, measured from `start_`, at which it runs.
    AfterLoading NoteTime() {
        return [this] { timeline_.callbacks.push_back(engine.GameTime() - start_); };
    }
    /// A callback that notes its name when it runs.
    AfterLoading Note(std::string name) {
        return [this, name] { notes.push_back(name); };
    }

    /// Asks the facade for the panel, then steps frames of 0.05 s for `seconds`.
    Timeline ShowIntAndRun(bool isTimeScaled, double seconds = 0.6) {
        timeline_ = {};
        start_ = engine.GameTime();
        facade.ShowInt(NoteTime(), isTimeScaled);
        return Run(seconds);
    }
    /// Steps frames of 0.05 s for `seconds` of real time, noting the flow's steps.
    Timeline Run(double seconds) {
        const int requestsBefore = facade.Count("ShowInterstitialAd");
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5); ++frame) {
            engine.StepFrame(kFrame);
            const double now = engine.GameTime() - start_;
            if (timeline_.request < 0 && facade.Count("ShowInterstitialAd") > requestsBefore) {
                timeline_.request = now;
            }
            if (timeline_.hidden < 0 && !panel.OwnActive()) {
                timeline_.hidden = now;
            }
        }
        return timeline_;
    }

    engine::Engine engine;
    engine::LogCapture log;
    RecordingFacade& facade = engine.CreateObject("AdsManager").AddBehaviour<RecordingFacade>();
    engine::SceneObject& panel = engine.CreateObject("LoadingPanel");
    LoadingAds* loading = nullptr;
    Strings notes;

  private:
    Timeline timeline_;
    double start_ = 0.0;
};

TEST_F(AdsLoadingPanel, RequestsTheInterstitialThenRunsTheCallbackAndHides) {
    struct Case {
        bool isTimeScaled;
        double hidden;
    };
    const Case cases[] = {{false, 0.4}, {true, 0.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isTimeScaled ? "IsTimeScaled" : "not IsTimeScaled");
        loading->IsTimeScaled = !c.isTimeScaled;  // ShowInt sets it on the panel
        const int requestsBefore = facade.Count("ShowInterstitialAd");

        const Timeline t = ShowIntAndRun(c.isTimeScaled);
        EXPECT_NEAR(t.request, 0.2, kTolerance);
        // Nothing was ready to show, and the callback runs all the same.
        ASSERT_EQ(t.callbacks.size(), 1u);
        EXPECT_NEAR(t.callbacks[0], 0.3, kTolerance);
        EXPECT_NEAR(t.hidden, c.hidden, kTolerance);
        EXPECT_EQ(facade.Count("ShowInterstitialAd"), requestsBefore + 1);
        EXPECT_EQ(loading->IsTimeScaled, c.isTimeScaled);
    }
    EXPECT_TRUE(facade.shown.empty());
}

TEST_F(AdsLoadingPanel, StandsStillWhileTheTimeScaleIsZero) {
    engine.TimeScale(0.0f);
    Timeline t = ShowIntAndRun(false, 10.0);
    EXPECT_EQ(facade.Count("ShowInterstitialAd"), 0);
    EXPECT_TRUE(t.callbacks.empty());
    EXPECT_TRUE(panel.OwnActive());

    engine.TimeScale(1.0f);
    t = Run(0.6);
    EXPECT_NEAR(t.request, 0.2, kTolerance);
    ASSERT_EQ(t.callbacks.size(), 1u);
    EXPECT_NEAR(t.callbacks[0], 0.3, kTolerance);
    EXPECT_NEAR(t.hidden, 0.4, kTolerance);
}

// The callback is one for all loading panels: each ShowInt replaces it, and it stays after
// it has run, so any panel that opens later runs it again.
TEST_F(AdsLoadingPanel, CallbackIsSharedReplacedAndKept) {
    facade.ShowInt(Note("first"), false);
    facade.ShowInt(Note("second"), false);
    Run(0.6);
    EXPECT_EQ(notes, (Strings{"second"}));
    EXPECT_EQ(facade.Count("ShowInterstitialAd"), 1);  // the open panel was not opened again

    engine::SceneObject& other = engine.CreateObject("OtherLoadingPanel");
    other.SetSwitchedOn(false);
    other.AddBehaviour<LoadingAds>().handler = facade;
    other.SetSwitchedOn(true);
    Run(0.6);
    EXPECT_EQ(notes, (Strings{"second", "second"}));
    EXPECT_EQ(facade.Count("ShowInterstitialAd"), 2);
    EXPECT_FALSE(other.OwnActive());
}

TEST_F(AdsLoadingPanel, PanelWithoutFacadeStillRunsTheCallbackAndHides) {
    loading->handler.Reset();
    const Timeline t = ShowIntAndRun(false);
    EXPECT_EQ(facade.Count("ShowInterstitialAd"), 0);
    ASSERT_EQ(t.callbacks.size(), 1u);
    EXPECT_NEAR(t.callbacks[0], 0.3, kTolerance);
    EXPECT_NEAR(t.hidden, 0.4, kTolerance);
    EXPECT_EQ(log.Count("\"" + panel.Path() +
                        "\": scene reference \"handler\" is not set; what needs it is skipped"),
              1);
}

TEST_F(AdsLoadingPanel, FacadeWithoutPanelSkipsTheRequest) {
    facade.Loading.Reset();
    const Timeline t = ShowIntAndRun(false);
    EXPECT_EQ(facade.Count("ShowInterstitialAd"), 0);
    EXPECT_TRUE(t.callbacks.empty());
    EXPECT_FALSE(LoadingAds::Notify);
    ShowIntAndRun(false);
    EXPECT_EQ(
        log.Count(
            "\"AdsManager\": scene reference \"Loading\" is not set; what needs it is skipped"),
        1);
}

}  // namespace
