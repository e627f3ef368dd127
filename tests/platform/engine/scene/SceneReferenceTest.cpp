#include "platform/engine/scene/SceneReference.h"

#include <gtest/gtest.h>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"

namespace {

using engine::Handle;
using engine::SceneObject;

struct Panel : engine::Behaviour {
    Handle<SceneObject> target;
    void Show() { engine::SetRequiredActive(*this, target, "target", true); }
};

const char kLine[] =
    "\"Canvas/Panel\": scene reference \"target\" is not set; what needs it is skipped";

TEST(SceneReference, AnUnsetOrRemovedTargetIsReportedOncePerBehaviourAndField) {
    engine::LogCapture log;
    engine::Engine engine;
    SceneObject& canvas = engine.CreateObject("Canvas");
    SceneObject& object = engine.CreateObject("Panel", &canvas);
    auto& first = object.AddBehaviour<Panel>();
    for (int i = 0; i < 100; ++i) {
        first.Show();
        engine.StepFrame(0.1);
    }
    EXPECT_EQ(log.Count(kLine), 1);
    EXPECT_EQ(engine::ListField("btnNext", 2), "btnNext[2]");

    // Another field of the same behaviour has a line of its own.
    EXPECT_EQ(engine::Require(first, first.target, "backup"), nullptr);
    EXPECT_EQ(engine::Require(first, first.target, "backup"), nullptr);
    EXPECT_EQ(log.Count("\"Canvas/Panel\": scene reference \"backup\" is not set; what needs it "
                        "is skipped"),
              1);
    EXPECT_EQ(log.Count(kLine), 1);

    // A second behaviour with the same field is a fault of its own.
    auto& second = object.AddBehaviour<Panel>();
    second.Show();
    EXPECT_EQ(log.Count(kLine), 2);

    // Set, it is used; its target removed, it counts as unset again, still only once.
    SceneObject& shown = engine.CreateObject("Shown");
    shown.SetSwitchedOn(false);
    auto& third = object.AddBehaviour<Panel>();
    third.target = shown;
    third.Show();
    EXPECT_TRUE(shown.OwnActive());
    EXPECT_EQ(log.Count(kLine), 2);
    shown.Remove();
    engine.StepFrame(0.1);
    third.Show();
    third.Show();
    EXPECT_EQ(log.Count(kLine), 3);
}

}  // namespace
