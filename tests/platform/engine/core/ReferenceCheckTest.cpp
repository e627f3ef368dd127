/*
 * Checks the helper that hands back what a handle points to, or logs that the field is not set.
 * Reports are kept apart by field name, so asking again under the same name stays silent.
 */
#include "platform/engine/core/ReferenceCheck.h"

#include <gtest/gtest.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/storage/Log.h"

namespace {

struct Holder : engine::Behaviour {
    engine::Handle<engine::SceneObject> target;
    engine::ReferenceCheck references;
};

TEST(ReferenceCheck, ReportsEachUnsetOrRemovedFieldOnceAndHandsBackSetOnes) {
    engine::LogCapture log;
    engine::Engine engine;
    engine::SceneObject& panel = engine.CreateObject("Panel");
    Holder& holder = engine.CreateObject("Screen", &panel).AddBehaviour<Holder>();
    const std::string unset = "\"Panel/Screen\": target is not set; what needs it is skipped";

    EXPECT_EQ(holder.references.Require(holder.target, holder, "target"), nullptr);
    EXPECT_EQ(holder.references.Require(holder.target, holder, "target"), nullptr);
    EXPECT_EQ(log.Count(unset), 1);

    engine::SceneObject& other = engine.CreateObject("Other");
    holder.target = other;
    EXPECT_EQ(holder.references.Require(holder.target, holder, "target"), &other);
    // Asked for under a second name while set, which logs nothing and leaves that name's one
    // report still to come.
    EXPECT_EQ(holder.references.Require(holder.target, holder, "other"), &other);

    other.Remove();
    // A frame of zero length is enough to complete the removal, after which the handle gives null.
    engine.StepFrame(0.0);
    EXPECT_EQ(holder.references.Require(holder.target, holder, "other"), nullptr);
    EXPECT_EQ(log.Count(unset), 1);
    EXPECT_TRUE(log.Contains("\"Panel/Screen\": other is not set; what needs it is skipped"));
}

}  // namespace
