/*
 * A lap is driven by injecting zone entries at three gates, and the finish object's own active
 * flag shows whether the sequence has armed it. Gates and sequence refer to each other, so
 * LapScene wires both directions before any pass. The checks follow the injections directly,
 * without stepping the engine in between.
 */
#include "platform/world/Checkpoints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"

namespace {

using engine::SceneObject;

/// Three gates and a finish zone, built in one batch as a scene is; passes are injected as
/// zone entries.
struct LapScene {
    LapScene() {
        // Lives until the constructor ends, so the gates, the sequence and the finish are all
        // linked before the batch closes.
        engine::Engine::Batch batch(engine);
        track = &engine.CreateObject("Track");
        sequence = &track->AddBehaviour<world::CheckpointSequence>();
        finish = &engine.CreateObject("Finish", track);
        for (int k = 1; k <= 3; ++k) {
            SceneObject& gate = engine.CreateObject("Gate" + std::to_string(k), track);
            gate.AddBehaviour<world::Checkpoint>().sequence = *sequence;
            sequence->checkpoints.emplace_back(gate);
        }
        sequence->finish = *finish;
        racer.Tag("Player");
        other.Tag("Traffic");
    }
    // `gate` counts from 1, as in the gates' names, and must lie between 1 and 3: gate 1 is entry
    // 0 of the list, and the index is not checked.
    void Pass(int gate, SceneObject& who) {
        engine::Physics::Of(engine).InjectTrigger(*sequence->checkpoints[gate - 1], who);
    }

    engine::Engine engine;
    SceneObject* track = nullptr;
    world::CheckpointSequence* sequence = nullptr;
    SceneObject* finish = nullptr;
    // Built before the constructor body runs, and so outside the batch. The body only adds the
    // tags that tell the two apart.
    SceneObject& racer = engine.CreateObject("Racer");
    SceneObject& other = engine.CreateObject("Other");
};

TEST(World, FinishStaysOffUntilEveryGateWasPassedInOrder) {
    struct Case {
        std::vector<int> passes;
        bool armed;
    };
    // In {2, 1, 3, 2, 3} the first 2 is ignored because gate 1 is due, 1 counts, 3 is ignored
    // because 2 is due, then 2 and 3 complete the lap. In {1, 3, 2} gate 3 is still due at the
    // end.
    const Case cases[] = {
        {{}, false},
        {{1, 2, 3}, true},
        {{3, 2, 1}, false},          // driven backwards
        {{1, 3}, false},             // a gate skipped
        {{1, 3, 2}, false},          // out of turn, then the missing one
        {{2, 1, 3, 2, 3}, true},     // stray passes count for nothing
        {{1, 1, 1, 2, 2, 3}, true},  // repeats
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.passes));
        LapScene scene;
        EXPECT_FALSE(scene.finish->OwnActive());
        for (const int gate : c.passes) {
            scene.Pass(gate, scene.racer);
        }
        EXPECT_EQ(scene.finish->OwnActive(), c.armed);
    }
}

TEST(World, OnlyTheRacerCountsAndAFreshActivationStartsTheLapAgain) {
    LapScene scene;
    // The order is right, so only the tag can keep these passes from arming the finish.
    for (int gate = 1; gate <= 3; ++gate) {
        scene.Pass(gate, scene.other);
    }
    EXPECT_FALSE(scene.finish->OwnActive());
    for (int gate = 1; gate <= 3; ++gate) {
        scene.Pass(gate, scene.racer);
    }
    EXPECT_TRUE(scene.finish->OwnActive());
    // Switching the track off and on clears the progress and disarms the finish. OwnActive reads
    // the finish's own flag, so the result does not come from its parent being off.
    scene.track->SetSwitchedOn(false);
    scene.track->SetSwitchedOn(true);
    EXPECT_EQ(scene.sequence->Passed(), 0u);
    EXPECT_FALSE(scene.finish->OwnActive());
}

TEST(World, GateWithoutItsSequenceSaysSoOnceAndIgnoresPasses) {
    engine::LogCapture log;
    engine::Engine engine;
    SceneObject& gate = engine.CreateObject("LoneGate");
    gate.AddBehaviour<world::Checkpoint>();
    SceneObject& racer = engine.CreateObject("Racer");
    engine.StepFrame(0.02);
    engine::Physics::Of(engine).InjectTrigger(gate, racer);
    // The second pass would log the line again if the message were not limited to one.
    engine::Physics::Of(engine).InjectTrigger(gate, racer);
    EXPECT_EQ(log.Count("\"LoneGate\" has no sequence set; what needs it is skipped"), 1);
}

}  // namespace
