// The browser build's program: main() starts the game once the page has loaded the data
// folder; the page's front end (web/Page.js) then calls the functions below.
#include "app/PlayerFiles.h"
#include "app/web/WebGame.h"
#include "gameplay/PlayerController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/input/InputActions.h"
#include "scenes/Scenes.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

// The page mounts the browser's storage here before main() runs.
const std::filesystem::path kDataDir = "/data";

std::unique_ptr<engine::Engine> game;
std::unique_ptr<web::WebGame> page;
std::vector<float> sound;

}  // namespace

int main() {
    app::OpenLogAndEvents(kDataDir);
    game = std::make_unique<engine::Engine>(
        engine::EngineSettings{.preferencesFile = app::PreferencesFile(kDataDir)});
    scenes::RegisterScenes(game->Scenes());
    page = std::make_unique<web::WebGame>(*game);
    game->LoadScene(scenes::kStartScene);
    return 0;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_resize(float width, float height) {
    page->Resize(width, height);
}

/// Steps a frame and returns the picture (its length from web_picture_length).
EMSCRIPTEN_KEEPALIVE const float* web_frame(double seconds) {
    page->Frame(seconds);
    return page->Picture().data();
}

EMSCRIPTEN_KEEPALIVE int web_picture_length() {
    return static_cast<int>(page->Picture().size());
}

EMSCRIPTEN_KEEPALIVE const char* web_text(int index) {
    return page->Text(static_cast<std::size_t>(index)).c_str();
}

/// `key` an engine::KeyCode number.
EMSCRIPTEN_KEEPALIVE void web_key(int key, int down, int shift) {
    page->Input().KeyChanged(key, down != 0, shift != 0);
}

/// `kind` a web::PagePointer number: 0 down, 1 moved, 2 up, 3 cancelled, 4 left the page.
EMSCRIPTEN_KEEPALIVE void web_pointer(int kind, int id, float x, float y) {
    page->Input().Pointer(kind, id, {x, y});
}

EMSCRIPTEN_KEEPALIVE void web_tilt(float degrees) {
    page->Input().Tilt(degrees);
}

/// The page was hidden (1) or shown again (0).
EMSCRIPTEN_KEEPALIVE void web_pause(int paused) {
    page->Input().Hidden(paused != 0);
}

EMSCRIPTEN_KEEPALIVE int web_sample_rate() {
    return front::kSampleRate;
}

/// Mixes `frames` samples of sound and returns them.
EMSCRIPTEN_KEEPALIVE const float* web_mix(int frames) {
    sound.resize(static_cast<std::size_t>(std::max(frames, 0)));
    page->Sound().Mix(sound.data(), frames);
    return sound.data();
}

// ---- what the page's own checks read and set

EMSCRIPTEN_KEEPALIVE const char* web_scene() {
    return game->ActiveSceneName().c_str();
}

/// The rect of a widget in canvas pixels (x, y, width, height); null when there is none.
EMSCRIPTEN_KEEPALIVE const float* web_widget_rect(const char* path) {
    static float rect[4];
    const engine::SceneObject* object = game->FindObject(path);
    if (object == nullptr || !object->IsLive()) {
        return nullptr;
    }
    const engine::PixelRect r = engine::PlacementOf(*object).rect;
    rect[0] = r.min.x, rect[1] = r.min.y, rect[2] = r.size.x, rect[3] = r.size.y;
    return rect;
}

/// Whether a full-screen ad covers the game.
EMSCRIPTEN_KEEPALIVE int web_ad_covers() {
    return page->Ads().Covers() ? 1 : 0;
}

/// The player's car's speed in metres per second; -1 without a car.
EMSCRIPTEN_KEEPALIVE float web_player_speed() {
    const PlayerController* player = game->FindFirst<PlayerController>();
    const auto* body =
        player != nullptr ? player->Object().GetBehaviour<engine::RigidBody>() : nullptr;
    if (body == nullptr) {
        return -1.0f;
    }
    const engine::Vec3 v = body->Velocity();
    return std::hypot(v.x, v.z);
}

/// What the phone's tilt asks of the steering now, -1 to 1.
EMSCRIPTEN_KEEPALIVE float web_tilt_steer() {
    return input::InputActions::Of(*game).From(input::Source::Tilt).steer;
}

EMSCRIPTEN_KEEPALIVE void web_load_scene(const char* name) {
    game->LoadScene(name);
}

EMSCRIPTEN_KEEPALIVE int web_pref_int(const char* key, int otherwise) {
    return game->Prefs().GetInt(key, otherwise);
}

/// Whether changed preferences wait to be written (the page copies them once written).
EMSCRIPTEN_KEEPALIVE int web_unsaved() {
    return game->Prefs().HasUnsavedChanges() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void web_set_pref_int(const char* key, int value) {
    game->Prefs().SetInt(key, value);
    game->Prefs().Save();
}

}  // extern "C"
