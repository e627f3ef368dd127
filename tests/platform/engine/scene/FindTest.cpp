#include <gtest/gtest.h>

#include "platform/engine/scene/Recorder.h"
#include "platform/engine/scene/Held.h"

namespace enginetest {
namespace {

struct Facade : engine::Behaviour {};
struct ConcreteFacade : Facade {};

TEST_F(EngineTest, FindsFirstLiveActiveCarrierOfTypeOrDerived) {
    EXPECT_EQ(engine.FindFirst<Facade>(), nullptr);
    engine::SceneObject& hidden = engine.CreateObject("hidden");
    hidden.AddBehaviour<ConcreteFacade>();
    hidden.SetSwitchedOn(false);
    engine::SceneObject& live = engine.CreateObject("live");
    auto& concrete = live.AddBehaviour<ConcreteFacade>();
    engine::SceneObject& later = engine.CreateObject("later");
    later.AddBehaviour<ConcreteFacade>();

    EXPECT_EQ(engine.FindFirst<Facade>(), &concrete);
    EXPECT_EQ(engine.FindFirst<ConcreteFacade>(), &concrete);
    EXPECT_EQ(engine.FindFirst<Recorder>(), nullptr);

    live.Remove();  // removal pending: no longer found, even within the frame
    EXPECT_EQ(engine.FindFirst<Facade>(), later.GetBehaviour<Facade>());
    later.SetSwitchedOn(false);
    EXPECT_EQ(engine.FindFirst<Facade>(), nullptr);
    hidden.SetSwitchedOn(true);
    EXPECT_EQ(engine.FindFirst<Facade>(), hidden.GetBehaviour<Facade>());
}

/// Asks every frame for the facade on its object and for its child "part", as car art does.
struct Asker : engine::Behaviour {
    Facade* facade = nullptr;
    engine::SceneObject* part = nullptr;
    engine::HeldBehaviour<Facade> heldFacade;
    engine::HeldChild heldPart;

  protected:
    void OnFrameStep() override {
        facade = heldFacade.On(Object());
        part = heldPart.Of(Object(), "part");
    }
};

// What a behaviour holds is found again once it is gone, being removed or moved away, and a
// copy of the object holds its own parts, not its original's.
TEST_F(EngineTest, HeldLookUpsFollowRemovalsMovesAndCopies) {
    engine::SceneObject& car = engine.CreateObject("car");
    auto& first = car.AddBehaviour<Facade>();
    auto& second = car.AddBehaviour<ConcreteFacade>();
    engine::SceneObject& part = engine.CreateObject("part", &car);
    engine::SceneObject& spare = engine.CreateObject("part", &car);
    auto& asker = car.AddBehaviour<Asker>();
    engine.StepFrame(0.1);
    engine.StepFrame(0.1);
    EXPECT_EQ(asker.facade, &first);
    EXPECT_EQ(asker.part, &part);

    engine.RemoveBehaviour(first);
    part.Remove();
    engine.StepFrame(0.1);  // still there, pending removal: the part is no longer held
    EXPECT_EQ(asker.part, &spare);
    engine.StepFrame(0.1);
    EXPECT_EQ(asker.facade, &second);

    engine::SceneObject& copy = engine.Copy(car);
    engine.StepFrame(0.1);
    engine.StepFrame(0.1);
    auto* copied = copy.GetBehaviour<Asker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->facade, copy.GetBehaviour<Facade>());
    EXPECT_EQ(copied->part, copy.FindChild("part"));
    EXPECT_NE(copied->part, &spare);

    spare.SetParent(nullptr);
    engine.StepFrame(0.1);
    EXPECT_EQ(asker.part, nullptr);
}

}  // namespace
}  // namespace enginetest
