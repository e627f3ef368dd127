/*
 * Checks when delayed calls run, in what order, and what stops them. Calls are scheduled on a
 * behaviour and append their text to a shared list as they run, so that list records both the fact
 * and the order. Time passes only as frames are stepped: Frames advances by sixtieths of a second,
 * while StepFrame takes a chosen length to make several calls fall due in one frame.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene/Recorder.h"

namespace enginetest {
namespace {

class DelayedCallTest : public EngineTest {
  protected:
    engine::Behaviour& owner = engine.CreateObject("panel").AddBehaviour<engine::Behaviour>();
    std::vector<std::string> calls;
    // Copies the text into the closure, which may run many frames later, but reaches the list
    // through the fixture.
    std::function<void()> Note(std::string text) {
        return [this, text] { calls.push_back(text); };
    }
};

TEST_F(DelayedCallTest, RunInGameTimeOrderedByDueTime) {
    owner.CallAfter(0.3, Note("close"));
    owner.CallAfter(0.2, Note("show"));
    owner.CallAfter(0.2, Note("show again"));
    Frames(11);  // 0.183 s
    EXPECT_TRUE(calls.empty());
    Frames(1);  // 0.2 s
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "show again"}));
    // At scale 0 game time stands still, so "close" stays 0.1 s away through 100 frames. Six more
    // at normal speed complete the 0.3 s.
    engine.TimeScale(0);
    Frames(100);
    EXPECT_EQ(calls.size(), 2u);
    engine.TimeScale(1);
    Frames(6);
    EXPECT_EQ(calls.back(), "close");
}

TEST_F(DelayedCallTest, SurviveDeactivationButNotRemoval) {
    owner.CallAfter(0.1, Note("while hidden"));
    owner.Object().SetSwitchedOn(false);
    Frames(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"while hidden"}));

    // Scheduled while the owner is still switched off; the removal that follows is what drops it.
    owner.CallAfter(0.1, Note("after removal"));
    owner.Object().Remove();
    Frames(10);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DelayedCallTest, CanBeCancelledOneOrAll) {
    engine::DelayedCallId first = owner.CallAfter(0.1, Note("first"));
    owner.CallAfter(0.1, Note("second"));
    EXPECT_TRUE(owner.IsCallPending(first));
    owner.CancelDelayedCall(first);
    EXPECT_FALSE(owner.IsCallPending(first));
    Frames(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

    owner.CallAfter(0.1, Note("third"));
    owner.CallAfter(0.2, Note("fourth"));
    owner.CancelAllDelayedCalls();
    Frames(20);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DelayedCallTest, CallScheduledFromACallWaitsForNextFrame) {
    owner.CallAfter(0.0, [&] {
        calls.push_back("outer");
        owner.CallAfter(0.0, Note("inner"));
    });
    // The inner call is due at once, yet it must wait for the next frame, so a call that keeps
    // rescheduling itself cannot hold up a frame.
    engine.StepFrame(0.01);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    engine.StepFrame(0.01);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(DelayedCallTest, CallsDueInOneFrameRunByDueTimeThenInTheOrderMade) {
    engine::Behaviour& other = engine.CreateObject("hud").AddBehaviour<engine::Behaviour>();
    for (int i = 0; i < 20; ++i) {
        // Spreads the calls over two behaviours and two delays. Odd numbers are due first, so 1,
        // 3, 5 run in that order although 3 belongs to the other behaviour.
        engine::Behaviour& by = i % 3 == 0 ? other : owner;
        by.CallAfter(i % 2 == 0 ? 0.01 : 0.005, Note(std::to_string(i)));
    }
    engine.StepFrame(0.02);
    std::vector<std::string> expected;
    for (int parity : {1, 0}) {
        for (int i = parity; i < 20; i += 2) {
            expected.push_back(std::to_string(i));
        }
    }
    EXPECT_EQ(calls, expected);
}

TEST_F(DelayedCallTest, ACallCancelledByTheCallBeforeItDoesNotRun) {
    engine::Behaviour& other = engine.CreateObject("hud").AddBehaviour<engine::Behaviour>();
    // Captured by reference and filled in below, before the frame runs, so the first call cancels
    // the right one.
    engine::DelayedCallId second = 0;
    owner.CallAfter(0.005, [&] {
        calls.push_back("first");
        owner.CancelDelayedCall(second);
        other.CancelAllDelayedCalls();
    });
    second = owner.CallAfter(0.005, Note("second"));
    other.CallAfter(0.005, Note("other"));
    owner.CallAfter(
        0.01, [&] { calls.push_back(owner.IsCallPending(second) ? "second pending" : "last"); });
    engine.StepFrame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
}

}  // namespace
}  // namespace enginetest
