// The browser build's program: main() starts the game once the page has loaded the data
// folder; the page's front end (web/Page.js) then calls the functions below.
#include "app/web/WebMain.h"

#include "app/PlayerFiles.h"
#include "scenes/Scenes.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <filesystem>
#include <memory>

// The page's font, measured by the page: a glyph's advance and the distance between lines
// at `pixels`, in canvas pixels.
EM_JS(float, page_glyph_advance, (int code, int pixels),
      { return Module.glyphAdvance(code, pixels); });
EM_JS(float, page_line_height, (int pixels), { return Module.lineHeight(pixels); });

namespace {

// The page mounts the browser's storage here before main() runs.
const std::filesystem::path kDataDir = "/data";

// The size the page measures its font's glyphs at; other sizes scale from it.
constexpr int kFontReferencePixels = 100;

std::unique_ptr<engine::Engine> game;
std::unique_ptr<web::WebGame> page;
std::vector<float> sound;

}  // namespace

namespace web {

engine::Engine& Game() {
    return *game;
}

WebGame& Page() {
    return *page;
}

}  // namespace web

int main() {
    app::OpenLogAndEvents(kDataDir);
    game = std::make_unique<engine::Engine>(
        engine::EngineSettings{.preferencesFile = app::PreferencesFile(kDataDir)});
    scenes::RegisterScenes(game->Scenes());
    page = std::make_unique<web::WebGame>(
        *game, engine::GlyphAdvances(
                   kFontReferencePixels, page_line_height(kFontReferencePixels), [](char32_t code) {
                       return page_glyph_advance(static_cast<int>(code), kFontReferencePixels);
                   }));
    game->OpenScene(scenes::kStartScene);
    return 0;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_resize(float width, float height) {
    page->Resize(width, height);
}

/// Steps the frame that starts at `seconds` on the page's clock and returns the picture (its
/// length from web_picture_length).
EMSCRIPTEN_KEEPALIVE const float* web_frame(double seconds) {
    page->Frame(seconds);
    return page->Picture().data();
}

/// The page skips its frames while the phone is held upright.
EMSCRIPTEN_KEEPALIVE void web_frames_stopped() {
    page->FramesStopped();
}

EMSCRIPTEN_KEEPALIVE int web_picture_length() {
    return static_cast<int>(page->Picture().size());
}

/// The corners of the picture's triangles (app/web/PictureFormat.h).
EMSCRIPTEN_KEEPALIVE const web::PictureVertex* web_vertices() {
    return page->Vertices().data();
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

}  // extern "C"
