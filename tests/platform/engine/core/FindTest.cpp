/*
 * Checks the engine's search for a behaviour by type. It gives the first match in order of
 * creation, accepts derived classes and passes over objects that are inactive or being removed;
 * one test takes three objects through these states.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Recorder.h"

namespace enginetest {
namespace {

struct Facade : engine::Behaviour {};
struct ConcreteFacade : Facade {};

TEST_F(EngineTest, FindsFirstLiveActiveCarrierOfTypeOrDerived) {
    EXPECT_EQ(engine.FindFirst<Facade>(), nullptr);
    engine::SceneObject& hidden = engine.CreateObject("hidden");
    hidden.AddBehaviour<ConcreteFacade>();
    hidden.SetActive(false);
    engine::SceneObject& live = engine.CreateObject("live");
    auto& concrete = live.AddBehaviour<ConcreteFacade>();
    engine::SceneObject& later = engine.CreateObject("later");
    later.AddBehaviour<ConcreteFacade>();

    EXPECT_EQ(engine.FindFirst<Facade>(), &concrete);
    EXPECT_EQ(engine.FindFirst<ConcreteFacade>(), &concrete);
    // No object carries this type, so the live ones must not be mistaken for it.
    EXPECT_EQ(engine.FindFirst<Recorder>(), nullptr);

    live.Remove();  // removal pending: no longer found, even within the frame
    EXPECT_EQ(engine.FindFirst<Facade>(), later.GetBehaviour<Facade>());
    later.SetActive(false);
    EXPECT_EQ(engine.FindFirst<Facade>(), nullptr);
    // Created before the others, so it is found again without being made anew.
    hidden.SetActive(true);
    EXPECT_EQ(engine.FindFirst<Facade>(), hidden.GetBehaviour<Facade>());
}

}  // namespace
}  // namespace enginetest
