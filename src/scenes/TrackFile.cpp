/*
 * Turns the JSON text of a track into a LevelRecord, or into a one-line message about the first
 * field found wrong. Small readers each check one shape of value and throw FieldError; Track calls
 * them in a fixed order, and ParseTrackFile turns the throw into the message. ReadTrackFile only
 * fetches the bytes and hands them on. Optional fields that are left out keep the defaults of
 * LevelRecord and SceneryPiece, and keys that no reader asks for are ignored.
 */
#include "scenes/TrackFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

namespace scenes {

namespace {

using nlohmann::json;

/// Why a field is wrong: thrown while reading, caught once to make the one-line message.
struct FieldError {
    // The path as the message shows it, such as "scenery[2].size".
    std::string field;
    std::string reason;
};

// A stream drops trailing zeros, so 0.25 reads "0.25" in a message where std::to_string would give
// "0.250000".
std::string Shown(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

/// The field `key` of `object` (`path` names it in messages), or none when it may be left out.
const json* Field(const json& object, const std::string& key, bool required,
                  const std::string& path = "") {
    // The result points into `object`, so it is good only while the parsed document lives. With
    // `required` set it is never null, because a missing key throws; callers dereference it at
    // once on that ground. A key whose value is JSON null counts as present and is then refused by
    // the reader's type check.
    const auto found = object.find(key);
    if (found == object.end()) {
        if (required) {
            throw FieldError{path.empty() ? key : path, "missing"};
        }
        return nullptr;
    }
    return &*found;
}

float Number(const json& value, const std::string& field) {
    if (!value.is_number()) {
        throw FieldError{field, "must be a number"};
    }
    // JSON numbers are held as doubles, so a value such as 1e300 passes the type check and still
    // has no finite float; the test below catches it.
    const float number = value.get<float>();
    if (!std::isfinite(number)) {
        throw FieldError{field, "must be a finite number"};
    }
    return number;
}

// The limit itself is allowed, so a kerb of 0 passes. `fallback` is returned without being checked
// against `least`.
float NumberAtLeast(const json& object, const std::string& name, float fallback, float least) {
    const json* value = Field(object, name, false);
    if (value == nullptr) {
        return fallback;
    }
    const float number = Number(*value, name);
    if (number < least) {
        throw FieldError{name, "must be at least " + Shown(least) + ", is " + Shown(number)};
    }
    return number;
}

/// A share of the lap: from 0 up to (not including) 1.
float LapShare(const json& value, const std::string& field) {
    const float share = Number(value, field);
    // The road is a closed loop, so a share of 1 would be the same spot as 0; leaving it out gives
    // each place on the lap a single value.
    if (share < 0.0f || share >= 1.0f) {
        throw FieldError{field, "must be a share of the lap from 0 to below 1, is " + Shown(share)};
    }
    return share;
}

// The second number is a z in the track's plane but is kept in the y of Vec2. Code that needs a 3D
// position has to move it back, as Track does for the origin.
engine::Vec2 Point(const json& value, const std::string& field) {
    if (!value.is_array() || value.size() != 2) {
        throw FieldError{field, "must be a point [x, z]"};
    }
    return {Number(value[0], field + "[0]"), Number(value[1], field + "[1]")};
}

// An empty `allowed` accepts any string that is not empty, which is how the track's own name is
// read. Otherwise the match is exact, upper and lower case included, and the message lists the
// choices.
std::string Name(const json& value, const std::string& field,
                 const std::vector<std::string_view>& allowed) {
    if (!value.is_string() || value.get<std::string>().empty()) {
        throw FieldError{field, "must be a name"};
    }
    const std::string name = value.get<std::string>();
    if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
        std::string known;
        for (const std::string_view option : allowed) {
            known += (known.empty() ? "" : ", ") + std::string(option);
        }
        throw FieldError{field, "unknown \"" + name + "\" (one of " + known + ")"};
    }
    return name;
}

std::vector<engine::Vec2> Centreline(const json& track) {
    const json& points = *Field(track, "centreline", true);
    if (!points.is_array()) {
        throw FieldError{"centreline", "must be a list of points [x, z]"};
    }
    // Three points are the fewest that can enclose an area, which a closed circuit needs.
    if (points.size() < 3) {
        throw FieldError{"centreline",
                         "needs at least 3 points, has " + std::to_string(points.size())};
    }
    std::vector<engine::Vec2> line;
    for (std::size_t i = 0; i < points.size(); ++i) {
        line.push_back(Point(points[i], "centreline[" + std::to_string(i) + "]"));
        // Two equal neighbours would make a stretch of no length, which has no direction to place
        // or turn anything by. The comparison is exact, so points that are merely very close pass.
        if (i > 0 && line[i].x == line[i - 1].x && line[i].y == line[i - 1].y) {
            throw FieldError{"centreline[" + std::to_string(i) + "]",
                             "repeats the point before it"};
        }
    }
    return line;
}

// Each share must be strictly greater than the one before it, and the first strictly greater than
// `start`. With a start of 0.2, the list [0.3, 0.6] passes, [0.3, 0.3] fails at checkpoints[1],
// and [0.1] fails at checkpoints[0]. BuildTrack relies on this order when it numbers the gates. A
// missing list gives no checkpoints.
std::vector<float> Checkpoints(const json& track, float start) {
    const json* list = Field(track, "checkpoints", false);
    std::vector<float> shares;
    if (list == nullptr) {
        return shares;
    }
    if (!list->is_array()) {
        throw FieldError{"checkpoints", "must be a list of shares of the lap"};
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string field = "checkpoints[" + std::to_string(i) + "]";
        const float share = LapShare((*list)[i], field);
        const float after = shares.empty() ? start : shares.back();
        if (share <= after) {
            throw FieldError{
                field, "must come after " + Shown(after) + " along the lap, is " + Shown(share)};
        }
        shares.push_back(share);
    }
    return shares;
}

std::vector<SceneryPiece> Scenery(const json& track) {
    const json* list = Field(track, "scenery", false);
    std::vector<SceneryPiece> pieces;
    if (list == nullptr) {
        return pieces;
    }
    if (!list->is_array()) {
        throw FieldError{"scenery", "must be a list of pieces"};
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string field = "scenery[" + std::to_string(i) + "]";
        const json& item = (*list)[i];
        if (!item.is_object()) {
            throw FieldError{field, "must be an object with kind and at"};
        }
        SceneryPiece piece;
        // The key is looked up by its bare name inside the item; the longer path only serves the
        // message, so that a missing kind reads "scenery[0].kind: missing".
        piece.kind =
            Name(*Field(item, "kind", true, field + ".kind"), field + ".kind", SceneryKinds());
        piece.at = Point(*Field(item, "at", true, field + ".at"), field + ".at");
        if (const json* size = Field(item, "size", false)) {
            piece.size = Point(*size, field + ".size");
            // Point accepts any finite numbers, so the sign is checked here. Unlike the kerb and
            // the run-off, a size of 0 is refused.
            if (piece.size.x <= 0.0f || piece.size.y <= 0.0f) {
                throw FieldError{field + ".size", "must be above 0 both ways"};
            }
        }
        if (const json* heading = Field(item, "heading", false)) {
            piece.heading = Number(*heading, field + ".heading");
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// Fields are read in the order below, whatever their order in the file, and the first failure ends
// the reading. A file with both a bad width and a bad checkpoint therefore reports only the width.
LevelRecord Track(const json& track) {
    if (!track.is_object()) {
        throw FieldError{"(top level)", "must be an object of the track's fields"};
    }
    LevelRecord record;
    record.name = Name(*Field(track, "name", true), "name", {});
    if (const json* place = Field(track, "place", false)) {
        record.place = Name(*place, "place", PlaceNames());
    }
    if (const json* origin = Field(track, "origin", false)) {
        const engine::Vec2 at = Point(*origin, "origin");
        record.origin = {at.x, 0.0f, at.y};
    }
    record.width = Number(*Field(track, "width", true), "width");
    if (record.width <= 0.0f) {
        throw FieldError{"width", "must be above 0, is " + Shown(record.width)};
    }
    // The record's own default goes in as the fallback, so leaving the field out changes nothing.
    record.kerb = NumberAtLeast(track, "kerb", record.kerb, 0.0f);
    record.runOff = NumberAtLeast(track, "runOff", record.runOff, 0.0f);
    record.centreline = Centreline(track);
    if (const json* start = Field(track, "start", false)) {
        record.start = LapShare(*start, "start");
    }
    if (const json* finish = Field(track, "finish", false)) {
        record.finish = LapShare(*finish, "finish");
    }
    // This has to follow the reading of `start`, because the first checkpoint is compared with it.
    record.checkpoints = Checkpoints(track, record.start);
    record.scenery = Scenery(track);
    return record;
}

}  // namespace

TrackFileResult ParseTrackFile(std::string_view text, std::string_view fileName) {
    const std::string file(fileName);
    json track;
    try {
        track = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& error) {
        // The byte the reader stopped at, as the line and column an editor shows.
        const std::string_view read = text.substr(0, std::min(error.byte, text.size()));
        // `read` ends at the byte where the parser stopped; its length is capped because that
        // count can pass the end when the text breaks off. If 12 bytes were read and the only
        // newline is at index 7, the line is 2 and the column 12 - 7 - 1 = 4. With no newline the
        // column is the number of bytes read. Columns count bytes, so a character of several bytes
        // moves them on by more than one.
        const std::size_t lineStart = read.rfind('\n');
        const auto line = std::count(read.begin(), read.end(), '\n') + 1;
        const std::size_t column =
            lineStart == std::string_view::npos ? read.size() : read.size() - lineStart - 1;
        return {std::nullopt, file + ": (whole file): not valid JSON at line " +
                                  std::to_string(line) + ", column " + std::to_string(column)};
    }
    try {
        // A result holds either a track and an empty error, or no track and a message.
        return {Track(track), ""};
    } catch (const FieldError& error) {
        return {std::nullopt, file + ": " + error.field + ": " + error.reason};
    }
}

TrackFileResult ReadTrackFile(const std::string& path) {
    // Binary mode keeps the bytes as they are on the disk, so no newline translation shifts the
    // positions reported for bad JSON.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, path + ": (whole file): cannot be read"};
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseTrackFile(text, path);
}

}  // namespace scenes
