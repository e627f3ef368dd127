/*
 * Checks when sequences, coroutines owned by a behaviour, run and resume, and what stops them. The
 * tests start them on a behaviour, advance the engine frame by frame, and read from a list of
 * strings how far they got. Time is whatever seconds are passed to StepFrame, so waits of several
 * seconds are tested without really waiting. The Frames() called in the test bodies is the
 * fixture's loop over StepFrame, while runner.Frames() is a sequence.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene/Recorder.h"
#include "platform/engine/storage/Log.h"

namespace enginetest {
namespace {

/// Runs the sequences the tests hand it and notes what they reach.
struct Runner : engine::Behaviour {
    std::vector<std::string>* reached = nullptr;  // outlives the runner, which tests remove

    // Notes a step before each wait and "done" after the last one: two times at 0.5 s give "on 0"
    // at 0 s, "on 1" at 0.5 s and "done" at 1 s.
    engine::Sequence Blink(int times, double seconds) {
        for (int i = 0; i < times; ++i) {
            reached->push_back("on " + std::to_string(i));
            co_await engine::WaitSeconds{seconds};
        }
        reached->push_back("done");
    }
    engine::Sequence RealWait(double seconds) {
        co_await engine::WaitRealSeconds{seconds};
        reached->push_back("real");
    }
    engine::Sequence Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::NextFrame{};
            reached->push_back("frame " + std::to_string(GetEngine().FrameCount()));
        }
    }
    engine::Sequence DeactivateSelf() {
        co_await engine::NextFrame{};
        reached->push_back("before");
        // This stops the sequence while its own body is running. A coroutine may be destroyed only
        // while it is suspended, so it has to live on until its next wait.
        Object().SetSwitchedOn(false);
        reached->push_back("after");  // a sequence runs to its next wait even when stopped
        co_await engine::NextFrame{};
        reached->push_back("never");
    }
};

class SequenceTest : public EngineTest {
  protected:
    std::vector<std::string> reached;
    // The engine belongs to the base fixture, which is constructed first, so it can be used in
    // this initializer.
    Runner& runner = engine.CreateObject("runner").AddBehaviour<Runner>();
    void SetUp() override { runner.reached = &reached; }
};

TEST_F(SequenceTest, RunsAtOnceToFirstWaitThenOnGameTime) {
    runner.StartSequence(runner.Blink(2, 0.5));
    EXPECT_EQ(reached, (std::vector<std::string>{"on 0"}));
    Frames(29);  // 0.483 s
    EXPECT_EQ(reached.size(), 1u);
    Frames(1);  // 0.5 s
    EXPECT_EQ(reached.back(), "on 1");
    Frames(30);
    EXPECT_EQ(reached.back(), "done");
}

TEST_F(SequenceTest, GameTimeWaitNeverEndsWhileFrozenButRealTimeWaitDoes) {
    engine.TimeScale(0);
    runner.StartSequence(runner.Blink(1, 0.1));
    runner.StartSequence(runner.RealWait(8));
    // Seven of the eight real seconds pass with game time frozen; the next 60 frames complete
    // them. The blink has noted "on 0" before its wait and stays there, even after 600 frames
    // more.
    Frames(60 * 7);
    EXPECT_EQ(reached, (std::vector<std::string>{"on 0"}));
    Frames(60);
    EXPECT_EQ(reached, (std::vector<std::string>{"on 0", "real"}));
    Frames(600);
    EXPECT_EQ(reached.size(), 2u);
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrame) {
    engine.StepFrame(0.01);  // frame 1
    // Started after frame 1 has ended, so the first resume falls in frame 2 and the second in
    // frame 3. The last StepFrame finds the sequence finished.
    runner.StartSequence(runner.Frames(2));
    engine.StepFrame(0.01);
    engine.StepFrame(0.01);
    engine.StepFrame(0.01);
    EXPECT_EQ(reached, (std::vector<std::string>{"frame 2", "frame 3"}));
}

TEST_F(SequenceTest, StoppedByDeactivationRemovalOrOwner) {
    engine::SequenceId one = runner.StartSequence(runner.Blink(5, 0.1));
    runner.StartSequence(runner.Blink(5, 0.1));
    runner.StopSequence(one);
    // Six frames make 0.1 s, one blink interval. Both sequences noted "on 0" when they started,
    // but only the one not stopped reaches "on 1".
    Frames(6);
    EXPECT_EQ(reached, (std::vector<std::string>{"on 0", "on 0", "on 1"}));

    runner.StopAllSequences();
    Frames(60);
    EXPECT_EQ(reached.size(), 3u);

    runner.StartSequence(runner.Blink(5, 0.1));
    // Switching off ends the sequence for good; switching on again does not resume it. The count
    // rises from 3 to 4 only through the "on 0" noted at the start.
    runner.Object().SetSwitchedOn(false);
    runner.Object().SetSwitchedOn(true);
    Frames(60);
    EXPECT_EQ(reached.size(), 4u);

    runner.StartSequence(runner.Blink(5, 0.1));
    runner.Object().Remove();
    Frames(60);
    EXPECT_EQ(reached.size(), 5u);
}

TEST_F(SequenceTest, SequenceThatDeactivatesItsOwnObjectEndsCleanly) {
    runner.StartSequence(runner.DeactivateSelf());
    Frames(5);
    EXPECT_EQ(reached, (std::vector<std::string>{"before", "after"}));
}

TEST_F(SequenceTest, CannotStartOnInactiveBehaviour) {
    engine::LogCapture log;
    runner.Object().SetSwitchedOn(false);
    // The id 0 means that nothing was started. Calling Blink() only makes the sequence and runs
    // none of its body, so the list stays empty.
    EXPECT_EQ(runner.StartSequence(runner.Blink(1, 1)), 0u);
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(log.Sink().Lines().size(), 1u);
}

// Waits of every kind that end in one frame resume in the order their sequences started.
TEST_F(SequenceTest, WaitsEndingInOneFrameResumeInTheOrderStarted) {
    struct Named : engine::Behaviour {
        std::vector<std::string>* reached = nullptr;
        // The name is taken by value because the coroutine keeps its own copy across the wait; a
        // reference to the caller's temporary string would dangle by then.
        engine::Sequence Game(std::string name) {
            co_await engine::WaitSeconds{0.01};
            reached->push_back(name);
        }
        engine::Sequence Real(std::string name) {
            co_await engine::WaitRealSeconds{0.001};
            reached->push_back(name);
        }
        engine::Sequence Frame(std::string name) {
            co_await engine::NextFrame{};
            reached->push_back(name);
        }
    };
    auto& named = engine.CreateObject("named").AddBehaviour<Named>();
    named.reached = &reached;
    named.StartSequence(named.Real("real 1"));
    named.StartSequence(named.Game("game 1"));
    named.StartSequence(named.Frame("frame 1"));
    named.StartSequence(named.Game("game 2"));
    named.StartSequence(named.Real("real 2"));
    // One frame of 0.02 s is longer than both timed waits, 0.01 s and 0.001 s, so all five waits
    // end in it. Neither the kind nor the length of a wait changes the order.
    engine.StepFrame(0.02);
    EXPECT_EQ(reached,
              (std::vector<std::string>{"real 1", "game 1", "frame 1", "game 2", "real 2"}));
}

}  // namespace
}  // namespace enginetest
