/*
 * Checks which lifecycle steps a behaviour receives, and in what order, as its object is switched
 * on and off, removed, or told that the application pauses or quits. The tests attach a Recorder
 * to an object, drive the engine by hand with StepFrame and compare the shared journal with an
 * exact list. Clearing the journal between phases limits a comparison to the steps just caused,
 * and Transitions() drops the per-frame entries where only the one-off steps matter.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene/Recorder.h"

namespace enginetest {
namespace {

using Journal = std::vector<std::string>;

TEST_F(EngineTest, StepsRunInPromisedOrder) {
    Recorded("car");
    EXPECT_EQ(journal, (Journal{"car:created", "car:activated"}));
    journal.clear();
    // A frame of 0.02 s is long enough for one fixed step, so "fixed" appears once in this frame
    // and once in the next. "started" belongs to the first frame alone and comes ahead of the
    // fixed step.
    engine.StepFrame(0.02);
    EXPECT_EQ(journal, (Journal{"car:started", "car:fixed", "car:frame", "car:late"}));
    journal.clear();
    engine.StepFrame(0.02);
    EXPECT_EQ(journal, (Journal{"car:fixed", "car:frame", "car:late"}));
}

TEST_F(EngineTest, InactiveObjectWaitsForItsFirstActivation) {
    engine::SceneObject& panel = Recorded("panel", nullptr, false);
    Frames(3);
    EXPECT_TRUE(journal.empty());
    // Switching on runs created and activated inside the call, before any frame; started still
    // waits for the next StepFrame.
    panel.SetSwitchedOn(true);
    EXPECT_EQ(journal, (Journal{"panel:created", "panel:activated"}));
    engine.StepFrame(0.01);
    EXPECT_EQ(Transitions(), (Journal{"panel:created", "panel:activated", "panel:started"}));
}

TEST_F(EngineTest, ParentActivationRunsWholeSubtreeAndStartsOnce) {
    engine::SceneObject& root = Recorded("root", nullptr, false);
    Recorded("child", &root);
    // Switched off in its own right, so root's activation must pass it by: it has no entry in the
    // list below until it is switched on itself.
    engine::SceneObject& hidden = Recorded("hidden", &root, false);
    root.SetSwitchedOn(true);
    EXPECT_EQ(journal,
              (Journal{"root:created", "root:activated", "child:created", "child:activated"}));
    engine.StepFrame(0.01);
    journal.clear();

    root.SetSwitchedOn(false);
    EXPECT_EQ(journal, (Journal{"root:deactivated", "child:deactivated"}));
    // Switching off a parent leaves the child's own switch alone: OwnActive() stays true while
    // IsLive() also depends on the parents. That is why switching root on again brings child back
    // without touching it.
    engine::SceneObject& child = *engine.FindObject("root/child");
    EXPECT_TRUE(child.OwnActive());
    EXPECT_FALSE(child.IsLive());
    journal.clear();

    root.SetSwitchedOn(true);
    hidden.SetSwitchedOn(true);
    engine.StepFrame(0.01);
    // Root and child were created and started earlier, so they only get activated again. Hidden
    // goes live for the first time and runs all three steps.
    EXPECT_EQ(Transitions(), (Journal{"root:activated", "child:activated", "hidden:created",
                                      "hidden:activated", "hidden:started"}));
}

TEST_F(EngineTest, DeactivatedBeforeFirstFrameStartsOnlyWhenActiveAgain) {
    engine::SceneObject& car = Recorded("car");
    car.SetSwitchedOn(false);
    Frames(2);
    // Two frames pass without "started", because the object was switched off before the first of
    // them.
    EXPECT_EQ(Transitions(), (Journal{"car:created", "car:activated", "car:deactivated"}));
    car.SetSwitchedOn(true);
    engine.StepFrame(0.01);
    EXPECT_EQ(Transitions().back(), "car:started");
}

TEST_F(EngineTest, RemovalTakesEffectAtEndOfFrame) {
    engine::SceneObject& root = Recorded("root");
    Recorded("child", &root);
    engine.StepFrame(0.01);
    journal.clear();

    engine::Handle<engine::SceneObject> handle(root);
    root.Remove();
    EXPECT_TRUE(handle);  // still there until the frame ends
    // Lookup by path stops finding the object as soon as Remove() is called, although the handle
    // still reaches it until the frame ends.
    EXPECT_EQ(engine.FindObject("root"), nullptr);
    engine.StepFrame(0.01);
    EXPECT_FALSE(handle);
    // The removal goes over the subtree twice: everything is deactivated, parent first, before
    // anything gets its removed step.
    EXPECT_EQ(Transitions(),
              (Journal{"root:deactivated", "child:deactivated", "root:removed", "child:removed"}));
}

TEST_F(EngineTest, NeverCreatedBehaviourGetsNoRemovedStep) {
    engine::SceneObject& hidden = Recorded("hidden", nullptr, false);
    hidden.Remove();
    engine.StepFrame(0.01);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EngineTest, RemovingOneBehaviourKeepsItsObject) {
    engine::SceneObject& car = Recorded("car");
    engine::Handle<Recorder> recorder(car.GetBehaviour<Recorder>());
    // The handle is taken first because it can tell afterwards that the behaviour is gone; a plain
    // pointer would be left dangling.
    engine.RemoveBehaviour(*recorder);
    engine.StepFrame(0.01);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(car.GetBehaviour<Recorder>(), nullptr);
    EXPECT_NE(engine.FindObject("car"), nullptr);
    EXPECT_EQ(Transitions().back(), "car:removed");
}

// The steps of a removal cannot bring their object back: it is no longer live
// while they run, and what they add to it (a wreck left behind, a smoke effect) is never
// created and goes with it.
TEST_F(EngineTest, RemovalStepsCannotBringTheirObjectBack) {
    using Added = std::vector<engine::Handle<engine::Behaviour>>;
    // Tries to add to its own object while that object is being removed. Both pointers are used
    // without a null check, so they must be set before the first deactivation.
    struct Wrecker : engine::Behaviour {
        std::vector<std::string>* journal = nullptr;
        Added* added = nullptr;
        void OnDeactivated() override {
            journal->push_back(Object().IsLive() ? "wrecker:active" : "wrecker:left");
            engine::SceneObject& wreck = GetEngine().CreateObject("wreck", &Object());
            // The constructor that takes the journal is used so that even a created step would be
            // noted; an entry missing from the journal then proves the step never ran.
            added->emplace_back(wreck.AddBehaviour<Recorder>(journal, "wreck"));
            added->emplace_back(Object().AddBehaviour<Recorder>(journal, "smoke"));
        }
    };
    Added added;
    engine::SceneObject& car = Recorded("car");
    auto& wrecker = car.AddBehaviour<Wrecker>();
    wrecker.journal = &journal;
    wrecker.added = &added;
    engine.StepFrame(0.01);
    journal.clear();

    car.Remove();
    engine.StepFrame(0.01);
    EXPECT_EQ(Transitions(), (Journal{"car:deactivated", "wrecker:left", "car:removed"}));
    ASSERT_EQ(added.size(), 2u);
    EXPECT_FALSE(added[0]);
    EXPECT_FALSE(added[1]);
    journal.clear();
    Frames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EngineTest, BehaviourAddedDuringFrameStepsFromNextFrame) {
    struct Spawner : engine::Behaviour {
        std::vector<std::string>* journal = nullptr;
        void OnFrameStep() override {
            // The exchange below empties this pointer, so only the first frame step spawns an
            // object.
            if (journal == nullptr) {
                return;
            }
            // The recorder gets its journal only after it was added to a live object, so its
            // created and activated steps go unrecorded. The lists below therefore begin with
            // "started".
            auto& r = GetEngine().CreateObject("spawned").AddBehaviour<Recorder>();
            r.journal = std::exchange(journal, nullptr);
            r.name = "spawned";
        }
    };
    engine.CreateObject("spawner").AddBehaviour<Spawner>().journal = &journal;
    engine.StepFrame(0.005);  // short frames: no fixed step in these two
    // Added to an active object: created at once, but not stepped in the frame it arrived.
    EXPECT_TRUE(journal.empty());
    engine.StepFrame(0.005);
    EXPECT_EQ(journal, (Journal{"spawned:started", "spawned:frame", "spawned:late"}));
}

TEST_F(EngineTest, ApplicationPauseAndQuitReachEveryCreatedBehaviour) {
    Recorded("a");
    Recorded("b", nullptr, false);  // never created: hears nothing
    engine.StepFrame(0.01);
    journal.clear();
    engine.PauseApplication(true);
    engine.PauseApplication(false);
    engine.QuitApplication();
    EXPECT_EQ(journal, (Journal{"a:paused", "a:resumed", "a:quit"}));
    EXPECT_TRUE(engine.GetDevice().QuitRequested());
}

// The game may ask the device to quit, or the engine; the runner then asks the engine too.
// Either way every behaviour hears of the quit exactly once.
TEST_F(EngineTest, QuitStepsRunOnceWhoeverAsksFirst) {
    Recorded("a");
    engine.StepFrame(0.01);
    journal.clear();
    // Asking the device alone runs no quit steps; they come with the first QuitApplication(), and
    // the second call adds nothing.
    engine.GetDevice().RequestQuit();
    EXPECT_TRUE(journal.empty());
    engine.QuitApplication();
    engine.QuitApplication();
    EXPECT_EQ(journal, (Journal{"a:quit"}));
}

}  // namespace
}  // namespace enginetest
