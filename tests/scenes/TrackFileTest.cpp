/*
 * Checks track parsing from both ends: the embedded tracks must parse and hold together as laps,
 * while a small player-written track is read, driven in free mode, and damaged to pin the exact
 * error texts. TrackText supplies that small track and can swap one piece of it, so editing its
 * JSON affects the defaults test, the free mode test and the expected errors together. Positions
 * along a lap are shares from 0 to below 1.
 */
#include "scenes/TrackFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/engine/scene/Engine.h"
#include "platform/world/Path.h"
#include "scenes/EmbeddedFiles.h"
#include "scenes/Scenes.h"

namespace {

using world::Path;

// Every track the game ships reads cleanly, has a closed centreline with a start line and a
// finish on it, and its gates come one after the other round the lap after the start.
TEST(Scenes, EveryShippedTrackFileLoadsWithItsStartFinishAndGatesInOrder) {
    // Checked first because the loop below would pass on an empty list without testing anything.
    ASSERT_EQ(scenes::EmbeddedTracks().size(), 10u);
    for (const scenes::EmbeddedFile& file : scenes::EmbeddedTracks()) {
        SCOPED_TRACE(std::string(file.name));
        const scenes::TrackFileResult result = scenes::ParseTrackFile(file.text, file.name);
        ASSERT_TRUE(result.track) << result.error;
        const scenes::LevelRecord& track = *result.track;
        const Path centre = Path::Spline(track.centreline, true, 3.0f);
        EXPECT_TRUE(centre.Closed());
        EXPECT_GT(centre.Length(), 500.0f);
        EXPECT_GE(track.start, 0.0f);
        EXPECT_LT(track.finish, 1.0f);
        ASSERT_GE(track.checkpoints.size(), 3u);
        // Seeding with the start line holds the first gate to the same rule as the rest: strictly
        // after the one before, so equal gates fail too. With a start of 0, gates 0.3 and 0.6 pass
        // as 0.3 > 0 and 0.6 > 0.3.
        float previous = track.start;
        for (const float gate : track.checkpoints) {
            EXPECT_GT(gate, previous);
            EXPECT_LT(gate, 1.0f);
            previous = gate;
        }
    }
    EXPECT_EQ(scenes::Levels().size(), scenes::EmbeddedTracks().size());
}

// A whole track a player could write, small but complete.
std::string TrackText(const std::string& replace, const std::string& with) {
    std::string text = R"({"name": "Mine", "place": "park", "width": 12,
        "centreline": [[0, 0], [0, 100], [80, 100], [80, 0]],
        "checkpoints": [0.3, 0.6],
        "scenery": [{"kind": "tree", "at": [40, 50]}]})";
    if (!replace.empty()) {
        // Only the first match is swapped. `replace` must occur in the text exactly, spaces
        // included, or find returns npos and this call throws std::out_of_range.
        text.replace(text.find(replace), replace.size(), with);
    }
    return text;
}

TEST(Scenes, APlayersTrackFileReadsWithDefaultsForWhatItLeavesOut) {
    const scenes::TrackFileResult result = scenes::ParseTrackFile(TrackText("", ""), "mine.json");
    ASSERT_TRUE(result.track) << result.error;
    EXPECT_EQ(result.track->name, "Mine");
    EXPECT_EQ(result.track->centreline.size(), 4u);
    EXPECT_EQ(result.track->checkpoints, (std::vector<float>{0.3f, 0.6f}));
    // The text gives neither a start nor a run-off, so these two values are the parser's defaults.
    EXPECT_EQ(result.track->start, 0.0f);
    EXPECT_EQ(result.track->runOff, 4.0f);
    ASSERT_EQ(result.track->scenery.size(), 1u);
    EXPECT_EQ(result.track->scenery[0].kind, "tree");
}

// Free mode with a player's track: the car stands on that track's start grid, not in the
// streets, and drives off along it.
TEST(Scenes, FreeModeDrivesThePlayersOwnTrack) {
    scenes::TrackFileResult read = scenes::ParseTrackFile(TrackText("", ""), "mine.json");
    ASSERT_TRUE(read.track);
    engine::Engine engine;
    scenes::RegisterScenes(engine.Scenes(), *read.track);
    engine.Prefs().WriteInt("MD", 0);
    engine.OpenScene("GamePlay");
    // A single short frame with no input from the test, so the car should still be within 0.01 of
    // the spawn point in x and z below.
    engine.StepFrame(0.02);
    ASSERT_NE(engine.FindObject("Environment_FreeMode/Track"), nullptr);
    EXPECT_EQ(engine.FindObject("Environment_FreeMode/Street_1"), nullptr);
    // The centreline runs from [0, 0] towards [0, 100], so the lap sets off along +z and a grid
    // behind the line has a negative z.
    const engine::Vec3 spawn =
        engine.FindObject("Environment_FreeMode/SpawnPoint")->GetTransform().Position();
    const engine::Vec3 car = engine.FindObject("Vehicles/" + std::string(scenes::Cars()[0].name))
                                 ->GetTransform()
                                 .Position();
    EXPECT_NEAR(car.x, spawn.x, 0.01f);
    EXPECT_NEAR(car.z, spawn.z, 0.01f);
    // The grid stands behind the start line at the first control point.
    EXPECT_LT(spawn.z, 0.0f);
}

struct BrokenFile {
    const char* what;
    std::string text;
    // Compared as a whole string, so rewording a parser error means changing it here as well.
    std::string message;
};

class BrokenTrackFile : public testing::TestWithParam<BrokenFile> {};

// One line naming the file, the field and what is wrong with it.
TEST_P(BrokenTrackFile, IsRefusedWithOneMessageNamingTheFileFieldAndReason) {
    const scenes::TrackFileResult result = scenes::ParseTrackFile(GetParam().text, "mine.json");
    EXPECT_FALSE(result.track);
    EXPECT_EQ(result.error, GetParam().message);
}

// Ten cases damage TrackText in one place; "not an object" and "missing centreline" bring their
// own text. Reported indices count from 0: with gates [0.6, 0.3] the second is at fault, hence
// checkpoints[1] and "after 0.6".
INSTANTIATE_TEST_SUITE_P(
    Scenes, BrokenTrackFile,
    testing::Values(
        BrokenFile{"bad JSON", TrackText("\"width\": 12,", "\"width\": 12"),
                   "mine.json: (whole file): not valid JSON at line 2, column 20"},
        BrokenFile{"not an object", "[1, 2]",
                   "mine.json: (top level): must be an object of the track's fields"},
        BrokenFile{"missing width", TrackText("\"width\": 12,", ""), "mine.json: width: missing"},
        BrokenFile{"missing centreline", R"({"name": "Mine", "width": 12})",
                   "mine.json: centreline: missing"},
        BrokenFile{"width of 0", TrackText("\"width\": 12", "\"width\": 0"),
                   "mine.json: width: must be above 0, is 0"},
        BrokenFile{"width as text", TrackText("\"width\": 12", "\"width\": \"wide\""),
                   "mine.json: width: must be a number"},
        BrokenFile{"two points", TrackText(", [80, 100], [80, 0]", ""),
                   "mine.json: centreline: needs at least 3 points, has 2"},
        BrokenFile{"a point of one number", TrackText("[80, 0]]", "[80]]"),
                   "mine.json: centreline[3]: must be a point [x, z]"},
        BrokenFile{"gates out of order", TrackText("[0.3, 0.6]", "[0.6, 0.3]"),
                   "mine.json: checkpoints[1]: must come after 0.6 along the lap, is 0.3"},
        BrokenFile{
            "a gate past the lap", TrackText("0.6]", "1.5]"),
            "mine.json: checkpoints[1]: must be a share of the lap from 0 to below 1, is 1.5"},
        BrokenFile{"unknown place", TrackText("\"park\"", "\"moon\""),
                   "mine.json: place: unknown \"moon\" (one of harbour, industrial, park, city, "
                   "river, hill, railyard, quarry, rooftops, night)"},
        BrokenFile{"scenery without a place", TrackText(", \"at\": [40, 50]", ""),
                   "mine.json: scenery[0].at: missing"}),
    [](const testing::TestParamInfo<BrokenFile>& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            // GoogleTest accepts only letters, digits and underscores in these names and needs
            // them unique: "width of 0" becomes "width_of_0". The cast keeps a negative char out
            // of isalnum, where it is undefined.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

}  // namespace
