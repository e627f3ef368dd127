/*
 * Checks scenery first as layout data, measuring each piece against its track's centreline, and
 * then as scene objects, counting colliders under each Scenery node. The second test needs the
 * parsed track registered before the GamePlay scene is opened, since the scene is built with it.
 */
#include "scenes/Scenery.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/Engine.h"
#include "platform/world/Path.h"
#include "scenes/Catalogue.h"
#include "scenes/Scenes.h"
#include "scenes/TrackFile.h"

namespace {

using engine::SceneObject;

// Every track has a setting round it, and none of it stands on the road: each piece's
// circle keeps clear of the barriers.
TEST(Scenes, EveryTracksSceneryStandsOffTheRoad) {
    for (const scenes::LevelRecord& track : scenes::Levels()) {
        SCOPED_TRACE(track.name);
        ASSERT_NE(track.layout, nullptr);
        const scenes::SceneryLayout& layout = *track.layout;
        EXPECT_GE(layout.pieces.size(), 40u) << track.place;
        const world::Path centre = world::Path::Spline(track.centreline, true, 3.0f);
        // Distance from the centreline to the barrier: half the road's width, as the centreline
        // runs down its middle, plus the kerb and the run-off on one side.
        const float wall = track.width / 2.0f + track.kerb + track.runOff;
        for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
            const world::Vec2 at = layout.pieces[i].at;
            const float off = world::Length(at - centre.PointAt(centre.Nearest(at)));
            // The piece's radius is added, so its whole circle must lie beyond the barrier and not
            // just its centre; touching it fails.
            EXPECT_GT(off, wall + layout.radii[i]) << layout.pieces[i].kind << " " << i;
        }
        // The same track always gets the same setting.
        EXPECT_EQ(scenes::LayOutScenery(track)->pieces.size(), layout.pieces.size());
    }
}

// Counts the object itself and all its descendants, at most one for each object.
int Colliders(const SceneObject& object) {
    int count = object.GetBehaviour<engine::Collider>() != nullptr ? 1 : 0;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        count += Colliders(object.Child(i));
    }
    return count;
}

// Scenery is drawn, not driven into, except a wall a track file puts up: that one blocks.
TEST(Scenes, SceneryCollidesOnlyWhereItIsAWall) {
    // One wall and one building, so the collider count below can tell the two kinds apart.
    scenes::TrackFileResult mine = scenes::ParseTrackFile(
        R"({"name": "Walled", "width": 12, "centreline": [[0, 0], [0, 100], [80, 100], [80, 0]],
            "scenery": [{"kind": "wall", "at": [40, 50], "size": [20, 1]},
                        {"kind": "building", "at": [40, 30], "size": [10, 10]}]})",
        "walled.json");
    ASSERT_TRUE(mine.track) << mine.error;
    engine::Engine engine;
    scenes::RegisterScenes(engine.Scenes(), *mine.track);
    engine.Prefs().WriteInt("MD", 0);
    engine.OpenScene("GamePlay");
    engine.StepFrame(0.02);
    for (std::size_t level = 1; level <= scenes::Levels().size(); ++level) {
        const SceneObject* scenery =
            engine.FindObject("Levels/Level_" + std::to_string(level) + "/Scenery");
        ASSERT_NE(scenery, nullptr);
        EXPECT_GT(scenery->ChildCount(), 3u);
        // Zero means something only because the line above has shown that the node has children.
        EXPECT_EQ(Colliders(*scenery), 0);
    }
    const SceneObject* walled = engine.FindObject("Environment_FreeMode/Scenery");
    ASSERT_NE(walled, nullptr);
    // One collider for two pieces: the wall blocks and the building does not.
    EXPECT_EQ(Colliders(*walled), 1);
    EXPECT_TRUE(walled->FindChild("Wall")->HasTag("Barrier"));
}

}  // namespace
