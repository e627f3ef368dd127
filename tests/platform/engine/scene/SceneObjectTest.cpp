/*
 * Checks the object tree and what hangs on it: names, paths, parents, copies, lookup of behaviours
 * by type, and handles to targets that have gone. The tests build small trees, change them through
 * the engine or the objects, and read the result back through paths, child indexes and handles.
 * Removed objects and behaviours disappear at the end of a frame, so a test that removes something
 * steps a frame before it looks at what is left.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene/Recorder.h"
#include "platform/engine/storage/Log.h"

#include <vector>

namespace enginetest {
namespace {

// Carries one plain value and one handle, so a copy has settings to take over. Being open to
// derived types, it also serves to show that a lookup by base type finds those as well.
struct Speedo : engine::Behaviour {
    int topSpeed = 0;
    engine::Handle<engine::SceneObject> needle;
};
// Final types are found by their type alone; Speedo, open to others, by a cast.
struct Tacho final : Speedo {};
struct Horn final : engine::Behaviour {};

TEST_F(EngineTest, ObjectsKeepNameTagLayerAndOrderedChildren) {
    engine::SceneObject& canvas = engine.CreateObject("Canvas");
    engine::SceneObject& panel = engine.CreateObject("pnlLevelComplete", &canvas);
    engine.CreateObject("btnNext", &panel);
    engine.CreateObject("btnHome", &panel);
    panel.Tag("Finished");
    panel.Layer(40);

    EXPECT_EQ(panel.Child(0).Name(), "btnNext");
    EXPECT_EQ(panel.Child(1).Name(), "btnHome");
    EXPECT_TRUE(panel.HasTag("Finished"));
    // A layer above the range is held at 31 and does not wrap round: 40 reduced to its lowest five
    // bits would have given 8.
    EXPECT_EQ(panel.Layer(), 31);
    EXPECT_EQ(engine.FindObject("Canvas/pnlLevelComplete/btnHome"), &panel.Child(1));
    EXPECT_EQ(panel.Child(1).Path(), "Canvas/pnlLevelComplete/btnHome");
    // A path must match to its last part; a miss there gives null and not the closest parent that
    // was found.
    EXPECT_EQ(engine.FindObject("Canvas/pnlLevelComplete/missing"), nullptr);
    EXPECT_EQ(engine.FindObject("Nope"), nullptr);
}

TEST_F(EngineTest, ReparentingMovesChildAndRefusesCycles) {
    engine::LogCapture log;
    engine::SceneObject& a = engine.CreateObject("a");
    engine::SceneObject& b = engine.CreateObject("b", &a);
    // b is already a child of a, so this would close a loop. The call is refused with one log
    // line, and a stays a root.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(log.Sink().Lines().size(), 1u);

    // A null parent makes the object a root, which is then found by its bare name.
    b.SetParent(nullptr);
    EXPECT_EQ(a.ChildCount(), 0u);
    EXPECT_EQ(engine.FindObject("b"), &b);
}

TEST_F(EngineTest, ReparentingUnderInactiveParentDeactivates) {
    engine::SceneObject& hidden = engine.CreateObject("hidden");
    hidden.SetSwitchedOn(false);
    engine::SceneObject& car = Recorded("car");
    // The car's own switch is not touched; it stops being live because its new parent is off, and
    // gets its deactivated step within the call.
    car.SetParent(&hidden);
    EXPECT_EQ(Transitions().back(), "car:deactivated");
}

TEST_F(EngineTest, CopyTakesChildrenAndBehaviourSettings) {
    engine::SceneObject& original = engine.CreateObject("gauge");
    original.Tag("Traffic");
    original.Layer(12);
    original.GetTransform().LocalPosition({1, 2, 3});
    engine::SceneObject& needle = engine.CreateObject("needle", &original);
    // The copy must take over this child's own switch too, so its needle is expected to be off as
    // well.
    needle.SetSwitchedOn(false);
    auto& speedo = original.AddBehaviour<Speedo>();
    speedo.topSpeed = 240;
    speedo.needle = needle;

    engine::SceneObject& parent = engine.CreateObject("pivot");
    engine::SceneObject& copy = engine.Copy(original, &parent);

    EXPECT_EQ(copy.Name(), "gauge");
    EXPECT_EQ(copy.Tag(), "Traffic");
    EXPECT_EQ(copy.Layer(), 12);
    EXPECT_EQ(copy.Parent(), &parent);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), (engine::Vec3{1, 2, 3}));
    ASSERT_EQ(copy.ChildCount(), 1u);
    EXPECT_FALSE(copy.Child(0).OwnActive());
    Speedo* copied = copy.GetBehaviour<Speedo>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &speedo);
    EXPECT_EQ(copied->topSpeed, 240);
    // The copy is live at once because both "pivot" and the original's own switch are on.
    EXPECT_TRUE(copied->IsActive());
}

TEST_F(EngineTest, BehavioursAreFoundByTheirTypeOnObjectsAndTheirCopies) {
    engine::SceneObject& dash = engine.CreateObject("dash");
    auto& speedo = dash.AddBehaviour<Speedo>();
    auto& tacho = dash.AddBehaviour<Tacho>();
    auto& horn = dash.AddBehaviour<Horn>();
    // Two behaviours match Speedo here, since Tacho derives from it. The single lookup returns the
    // one added first, and the plural lookup lists both in the order they were added.
    EXPECT_EQ(dash.GetBehaviour<Speedo>(), &speedo);
    EXPECT_EQ(dash.GetBehaviours<Speedo>(), (std::vector<Speedo*>{&speedo, &tacho}));
    EXPECT_EQ(dash.GetBehaviour<const Tacho>(), &tacho);
    EXPECT_EQ(dash.GetBehaviour<Horn>(), &horn);
    EXPECT_EQ(engine.FindFirst<Tacho>(), &tacho);

    engine::SceneObject& copy = engine.Copy(dash);
    Tacho* copiedTacho = copy.GetBehaviour<Tacho>();
    ASSERT_NE(copiedTacho, nullptr);
    EXPECT_NE(copiedTacho, &tacho);
    EXPECT_EQ(copy.GetBehaviours<Horn>().size(), 1u);

    // Removes the horn from the original only; the copy owns a separate one, which has to survive
    // the frame.
    engine.RemoveBehaviour(horn);
    engine.StepFrame(0.02);
    EXPECT_EQ(dash.GetBehaviour<Horn>(), nullptr);
    EXPECT_NE(copy.GetBehaviour<Horn>(), nullptr);
}

TEST_F(EngineTest, CopyOfActiveObjectRunsItsOwnLifecycle) {
    engine::SceneObject& original = Recorded("fx");
    journal.clear();
    engine::SceneObject& copy = engine.Copy(original);
    // The copied Recorder takes over the journal pointer and the name, so these entries come from
    // the copy although they read "fx". It runs created and activated afresh and does not inherit
    // the original's progress.
    EXPECT_EQ(journal, (std::vector<std::string>{"fx:created", "fx:activated"}));
    engine.StepFrame(0.005);
    EXPECT_TRUE(copy.GetBehaviour<Recorder>()->IsStarted());
}

TEST_F(EngineTest, CopyPlacedInsideItsOriginalCopiesTheOriginalAsItWas) {
    engine::SceneObject& lane = engine.CreateObject("lane");
    engine::SceneObject& car = engine.CreateObject("car", &lane);
    // First the copy goes directly under the object being copied, then one level deeper under its
    // child. In both cases the new copy becomes part of the tree it is taken from, and must not be
    // copied into itself.
    for (engine::SceneObject* parent : {&lane, &car}) {
        SCOPED_TRACE(parent->Name());
        engine::SceneObject& copy = engine.Copy(lane, parent);
        EXPECT_EQ(copy.Parent(), parent);
        EXPECT_EQ(&parent->Child(parent->ChildCount() - 1), &copy);
        ASSERT_EQ(copy.ChildCount(), 1u);
        EXPECT_EQ(copy.Child(0).Name(), "car");
        // In the second round the original car already holds the copy as a child, yet the car
        // inside the copy has none.
        EXPECT_EQ(copy.Child(0).ChildCount(), 0u);
        // Takes the tree back to lane with one car, so that the second round starts from the same
        // state as the first.
        copy.Remove();
        engine.StepFrame(0.01);
    }
}

TEST_F(EngineTest, HandlesReadEmptyOnceTargetIsGone) {
    engine.Scenes().Register(
        "A", [](engine::Engine& e) { e.CreateObject("car").AddBehaviour<Speedo>(); });
    engine.Scenes().Register("B", [](engine::Engine&) {});
    engine.OpenScene("A");
    engine::Handle<engine::SceneObject> car(engine.FindObject("car"));
    engine::Handle<Speedo> speedo(car->GetBehaviour<Speedo>());
    // A handle to a derived type converts to one of its base, and both read empty once the shared
    // target is gone.
    engine::Handle<engine::Behaviour> asBase = speedo;
    ASSERT_TRUE(car && speedo && asBase);

    // Between frames a scene opens within the call, so the handles are checked without stepping a
    // frame.
    engine.OpenScene("B");
    EXPECT_FALSE(car);
    EXPECT_FALSE(speedo);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(car.Get(), nullptr);
    EXPECT_FALSE(engine::Handle<engine::SceneObject>());
}

// Removed objects leave gaps that are closed up later: the order of what stays never changes,
// and what is added or moved in goes last.
TEST_F(EngineTest, ChildrenAndRootsKeepTheirOrderThroughRemovalsInTheMiddle) {
    auto names = [](const std::vector<engine::SceneObject*>& objects) {
        std::string out;
        for (const engine::SceneObject* o : objects) {
            out += o->Name() + " ";
        }
        return out;
    };
    auto childrenOf = [](engine::SceneObject& parent) {
        std::vector<engine::SceneObject*> out;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            out.push_back(&parent.Child(i));
        }
        return out;
    };
    auto roots = [this] {
        std::vector<engine::SceneObject*> out;
        for (const auto& root : engine.Roots()) {
            out.push_back(root.get());
        }
        return out;
    };
    engine::SceneObject& road = engine.CreateObject("road");
    std::vector<engine::SceneObject*> piece;
    for (int i = 0; i < 8; ++i) {
        // Children and roots are created in turn, so both lists have eight numbered entries to
        // take gaps out of; the root list also holds road itself, in front.
        piece.push_back(&engine.CreateObject("p" + std::to_string(i), &road));
        engine.CreateObject("r" + std::to_string(i));
    }

    piece[2]->Remove();
    piece[5]->Remove();
    engine.FindObject("r3")->Remove();
    engine.StepFrame(0.01);
    // Indexes run over what is left, without holes: Child(2) is now p3, where p2 used to be.
    EXPECT_EQ(names(childrenOf(road)), "p0 p1 p3 p4 p6 p7 ");
    EXPECT_EQ(names(roots()), "road r0 r1 r2 r4 r5 r6 r7 ");

    // More than half gone: the gaps are closed up.
    for (int i : {0, 3, 6}) {
        piece[i]->Remove();
    }
    for (const char* name : {"r0", "r1", "r4", "r6"}) {
        engine.FindObject(name)->Remove();
    }
    // Five of road's eight children are gone by now (2, 5, 0, 3, 6), and five of the nine roots
    // (r3, r0, r1, r4, r6).
    engine.StepFrame(0.01);
    EXPECT_EQ(names(childrenOf(road)), "p1 p4 p7 ");
    EXPECT_EQ(names(roots()), "road r2 r5 r7 ");
    // Closing the gaps moves the entries, not the objects: p4 is still at its old address.
    EXPECT_EQ(engine.FindObject("road/p4"), piece[4]);

    engine.CreateObject("p8", &road);
    // Leaving and returning costs p1 its place: it was first and now comes after p8. The short
    // stay among the roots leaves nothing behind in that list.
    piece[1]->SetParent(nullptr);
    piece[1]->SetParent(&road);
    engine.FindObject("r2")->SetParent(&road);
    EXPECT_EQ(names(childrenOf(road)), "p4 p7 p8 p1 r2 ");
    EXPECT_EQ(names(roots()), "road r5 r7 ");
}

}  // namespace
}  // namespace enginetest
