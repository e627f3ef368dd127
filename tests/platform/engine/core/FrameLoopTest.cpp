#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Recorder.h"

namespace enginetest {
namespace {

struct StepCounter : engine::Behaviour {
    int fixed = 0;
    float fixedDelta = 0;
    float frameDelta = 0;
    void OnFixedStep() override {
        ++fixed;
        fixedDelta = GetEngine().StepSeconds();
    }
    void OnFrameStep() override { frameDelta = GetEngine().StepSeconds(); }
};

TEST(FrameLoop, FixedStepsFollowGameTime) {
    struct Case {
        double frame;
        float scale;
        int frames;
        int expectedFixed;
    };
    const Case cases[] = {
        {0.02, 1.0f, 10, 10},  // one per frame
        {0.01, 1.0f, 10, 5},   // one every other frame
        {0.05, 1.0f, 4, 10},   // 2.5 per frame, the remainder carried over
        {0.02, 0.5f, 10, 5},   // slow motion
        {0.02, 0.0f, 50, 0},   // frozen: none at all
        {1.00, 1.0f, 3, 50},   // long frames are capped at 1/3 s: 1 s in all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " scale " << c.scale);
        engine::Engine engine;
        auto& counter = engine.CreateObject("counter").AddBehaviour<StepCounter>();
        engine.TimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) {
            engine.StepFrame(c.frame);
        }
        EXPECT_EQ(counter.fixed, c.expectedFixed);
        if (c.expectedFixed > 0) {
            EXPECT_FLOAT_EQ(counter.fixedDelta, 0.02f);
        }
        EXPECT_FLOAT_EQ(counter.frameDelta,
                        static_cast<float>(std::min(c.frame, 1.0 / 3) * c.scale));
    }
}

TEST_F(EngineTest, GameTimeStandsStillAtTimeScaleZeroButRealTimeRuns) {
    Frames(30, 0.1);
    EXPECT_NEAR(engine.GameTime(), 3.0, 1e-9);
    engine.TimeScale(0);
    Frames(30, 0.1);
    EXPECT_NEAR(engine.GameTime(), 3.0, 1e-9);
    EXPECT_NEAR(engine.RealTime(), 6.0, 1e-9);
    EXPECT_FLOAT_EQ(engine.StepSeconds(), 0.0f);
    EXPECT_FLOAT_EQ(engine.RealStepLength(), 0.1f);
    engine.TimeScale(-2);
    EXPECT_EQ(engine.TimeScale(), 0.0f);
    EXPECT_EQ(engine.FrameCount(), 60);
}

TEST(FrameLoop, OutlandishTimeScalesAndFrameLengthsStayUsable) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float scale;
        double frame;
        float expectedScale;
        double expectedGameTime;
        double expectedRealTime;
    };
    const Case cases[] = {
        {-2.0f, 0.25, 0.0f, 0.0, 0.25},
        {nan, 0.25, 0.0f, 0.0, 0.25},
        // Capped: 100 x 1/3 s of game time, fixed steps included, in a single frame.
        {inf, 1.0, 100.0f, 100.0 / 3, 1.0},
        {1e9f, 1.0, 100.0f, 100.0 / 3, 1.0},
        {1.0f, -1.0, 1.0f, 0.0, 0.0},
        {1.0f, std::numeric_limits<double>::quiet_NaN(), 1.0f, 0.0, 0.0},
        {1.0f, std::numeric_limits<double>::infinity(), 1.0f, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " frame " << c.frame);
        engine::Engine engine;
        auto& counter = engine.CreateObject("counter").AddBehaviour<StepCounter>();
        engine.TimeScale(c.scale);
        EXPECT_EQ(engine.TimeScale(), c.expectedScale);
        engine.StepFrame(c.frame);
        EXPECT_NEAR(engine.GameTime(), c.expectedGameTime, 1e-6);
        EXPECT_NEAR(engine.RealTime(), c.expectedRealTime, 1e-9);
        EXPECT_NEAR(counter.fixed, c.expectedGameTime / engine::Engine::kFixedStep, 1.0);
        engine.StepFrame(0.25);  // a plain frame afterwards counts as usual
        EXPECT_NEAR(engine.RealTime(), c.expectedRealTime + 0.25, 1e-9);
    }
}

TEST_F(EngineTest, PhaseHooksRunAtTheirPlaceInTheFrame) {
    Recorded("car");
    engine.AddPhaseHook(engine::FramePhase::FixedSteps, [&] { journal.push_back("physics"); });
    engine.AddPhaseHook(engine::FramePhase::Tweens, [&] { journal.push_back("tweens"); });
    engine.AddPhaseHook(engine::FramePhase::Draw, [&] { journal.push_back("draw"); });
    journal.clear();
    engine.StepFrame(0.04);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"car:started", "car:fixed", "physics", "car:fixed",
                                        "physics", "car:frame", "tweens", "car:late", "draw"}));
}

// A facility that notes each phase of the frame, its hooks registered out of order.
struct PhaseJournal : engine::EngineModule {
    explicit PhaseJournal(engine::Engine& engine) {
        using P = engine::FramePhase;
        const std::pair<P, const char*> hooks[] = {
            {P::Draw, "draw"},      {P::FixedSteps, "physics"},  {P::Input, "input"},
            {P::LateSteps, "late"}, {P::Sequences, "sequences"}, {P::Notifications, "ads"},
            {P::Tweens, "tweens"},  {P::FrameSteps, "frame"},
        };
        for (const auto& [phase, name] : hooks) {
            engine.AddPhaseHook(phase, [this, note = std::string(name)] { Note(note); });
        }
    }
    void Note(const std::string& entry) {
        if (journal != nullptr) {
            journal->push_back(entry);
        }
    }
    std::vector<std::string>* journal = nullptr;
};

// A second facility in two of the phases, its hooks registered draw first.
struct InputAndDrawJournal : engine::EngineModule {
    explicit InputAndDrawJournal(engine::Engine& engine) {
        engine.AddPhaseHook(engine::FramePhase::Draw, [this] { journal->push_back("draw 2"); });
        engine.AddPhaseHook(engine::FramePhase::Input, [this] { journal->push_back("input 2"); });
    }
    std::vector<std::string>* journal = nullptr;
};

TEST_F(EngineTest, PhasesRunInTheirDeclaredOrderAndHooksInOrderOfRegistration) {
    Recorded("car");
    auto& phases = engine.Module<PhaseJournal>();
    auto& second = engine.Module<InputAndDrawJournal>();
    second.journal = &journal;
    phases.journal = &journal;
    engine.CreateObject("timer").AddBehaviour<engine::Behaviour>().CallAfter(
        0.03, [&] { journal.push_back("delayed call"); });
    journal.clear();
    engine.StepFrame(0.04);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "input 2", "ads", "car:started",
                                                 "car:fixed", "physics", "car:fixed", "physics",
                                                 "car:frame", "frame", "delayed call", "sequences",
                                                 "tweens", "car:late", "late", "draw", "draw 2"}));
}

// A hook that brings in a facility of its own: the new facility's hook, in the same phase,
// joins from the next frame, and the ones running are left in place.
TEST_F(EngineTest, HookRegisteredWhileItsPhaseRunsJoinsFromTheNextFrame) {
    engine.AddPhaseHook(engine::FramePhase::Input, [&] {
        journal.push_back("frame " + std::to_string(engine.FrameCount()));
        engine.Module<InputAndDrawJournal>().journal = &journal;
    });
    engine.StepFrame(0.01);
    engine.StepFrame(0.01);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"frame 1", "draw 2", "frame 2", "input 2", "draw 2"}));
}

std::vector<std::string> FrameSteps(const std::vector<std::string>& journal) {
    std::vector<std::string> out;
    for (const auto& entry : journal) {
        if (entry.ends_with(":frame")) {
            out.push_back(entry.substr(0, entry.find(':')));
        }
    }
    return out;
}

// A behaviour that comes back steps in its place by creation, not after the ones still there.
TEST_F(EngineTest, StepsKeepTheOrderOfCreationThroughRemovalsAndReturns) {
    using Names = std::vector<std::string>;
    for (const char* name : {"a", "b", "c", "d"}) {
        Recorded(name);
    }
    engine.FindObject("b")->SetSwitchedOn(false);
    engine.FindObject("c")->Remove();
    engine.StepFrame(0.01);  // removed at its end
    journal.clear();
    engine.StepFrame(0.01);
    EXPECT_EQ(FrameSteps(journal), (Names{"a", "d"}));

    Recorded("e");
    engine.FindObject("b")->SetSwitchedOn(true);
    journal.clear();
    Frames(2);
    EXPECT_EQ(FrameSteps(journal), (Names{"a", "b", "d", "e", "a", "b", "d", "e"}));
}

// As a walk of every behaviour in order of creation would: one made after the one stepping
// and brought back by it steps in the same pass; one made before it, from the next frame.
TEST_F(EngineTest, BehaviourBroughtBackDuringAPassStepsAtItsTurn) {
    using Names = std::vector<std::string>;
    struct Waker : engine::Behaviour {
        std::vector<engine::SceneObject*> wake;
        void OnFrameStep() override {
            for (engine::SceneObject* object : std::exchange(wake, {})) {
                object->SetSwitchedOn(true);
            }
        }
    };
    engine::SceneObject& before = Recorded("before");
    auto& waker = engine.CreateObject("waker").AddBehaviour<Waker>();
    engine::SceneObject& after = Recorded("after");
    engine.StepFrame(0.01);
    before.SetSwitchedOn(false);
    after.SetSwitchedOn(false);
    engine.StepFrame(0.01);
    waker.wake = {&after, &before};
    journal.clear();
    engine.StepFrame(0.01);
    EXPECT_EQ(FrameSteps(journal), (Names{"after"}));
    journal.clear();
    engine.StepFrame(0.01);
    EXPECT_EQ(FrameSteps(journal), (Names{"before", "after"}));
}

// The engine calls a step only on types that have it, wherever in the line of classes it is.
TEST_F(EngineTest, StepsInheritedFromABaseClassStillRun) {
    struct Base : engine::Behaviour {
        int frames = 0;
        int late = 0;

      protected:
        void OnFrameStep() override { ++frames; }
    };
    struct Derived : Base {
      private:
        void OnLateFrameStep() override { ++late; }
    };
    auto& derived = engine.CreateObject("car").AddBehaviour<Derived>();
    auto& base = engine.CreateObject("cone").AddBehaviour<Base>();
    Frames(3);
    EXPECT_EQ(derived.frames, 3);
    EXPECT_EQ(derived.late, 3);
    EXPECT_EQ(base.frames, 3);
    EXPECT_EQ(base.late, 0);
}

}  // namespace
}  // namespace enginetest
