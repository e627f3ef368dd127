// What the browser test reads and sets in the page, linked only into the test build of the
// page (build/web/page-test), never into the page players get.
#include "app/web/WebMain.h"
#include "gameplay/PlayerController.h"
#include "menus/SceneFlow.h"
#include "platform/engine/media/DrawList.h"
#include "platform/engine/media/SceneDrawing.h"
#include "platform/engine/media/TextLayout.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSelection.h"
#include "platform/engine/ui/UiWidgets.h"
#include "platform/input/InputActions.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* web_scene() {
    return web::Game().ActiveSceneName().c_str();
}

/// The path of the control the keys have focused; empty with none.
EMSCRIPTEN_KEEPALIVE const char* web_focused() {
    static std::string path;
    const engine::SceneObject* selected = engine::Selection::Of(web::Game()).Selected();
    path = selected != nullptr ? selected->Path() : std::string();
    return path.c_str();
}

/// The rect of a widget in canvas pixels (x, y, width, height); null when there is none.
EMSCRIPTEN_KEEPALIVE const float* web_widget_rect(const char* path) {
    static float rect[4];
    const engine::SceneObject* object = web::Game().FindObject(path);
    if (object == nullptr || !object->IsLive()) {
        return nullptr;
    }
    const engine::PixelRect r = engine::PlacementOf(*object).rect;
    rect[0] = r.min.x, rect[1] = r.min.y, rect[2] = r.size.x, rect[3] = r.size.y;
    return rect;
}

/// Whether a full-screen ad covers the game.
EMSCRIPTEN_KEEPALIVE int web_ad_covers() {
    return web::Page().Ads().Covers() ? 1 : 0;
}

/// The player's car's speed in metres per second; -1 without a car.
EMSCRIPTEN_KEEPALIVE float web_player_speed() {
    const PlayerController* player = web::Game().FindFirst<PlayerController>();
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
    return input::InputActions::Of(web::Game()).From(input::Source::Tilt).steer;
}

EMSCRIPTEN_KEEPALIVE void web_load_scene(const char* name) {
    web::Game().OpenScene(name);
}

EMSCRIPTEN_KEEPALIVE int web_pref_int(const char* key, int otherwise) {
    return web::Game().Prefs().ReadInt(key, otherwise);
}

/// Whether changed preferences wait to be written (the page copies them once written).
EMSCRIPTEN_KEEPALIVE int web_unsaved() {
    return web::Game().Prefs().HasUnsavedChanges() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void web_set_pref_int(const char* key, int value) {
    web::Game().Prefs().WriteInt(key, value);
    web::Game().Prefs().Save();
}

/// The game's own time, in seconds of game time since it started.
EMSCRIPTEN_KEEPALIVE double web_game_time() {
    return web::Game().GameTime();
}

/// Every live control a player can use now, one a line: its path, then its rect in canvas
/// pixels (x, y, width, height), apart by tabs.
EMSCRIPTEN_KEEPALIVE const char* web_controls() {
    static std::string lines;
    lines.clear();
    engine::VisitInDrawOrder(
        web::Game(), [](engine::SceneObject& object, const engine::UiPlacement& at) {
            const auto* control = object.GetBehaviour<engine::Control>();
            if (control == nullptr || !object.IsLive() || !control->CanBeUsed()) {
                return;
            }
            lines += object.Path();
            for (const float v : {at.rect.min.x, at.rect.min.y, at.rect.size.x, at.rect.size.y}) {
                lines += "\t" + std::to_string(v);
            }
            lines += "\n";
        });
    return lines.c_str();
}

/// Shows `message` in the scene's information popup.
EMSCRIPTEN_KEEPALIVE void web_show_info(const char* message) {
    menus::ShowInfo(message);
}

/// The rows a widget's text was laid out in for the last picture, one a line: the row's text,
/// then its rect in canvas pixels (x, y, width, height), apart by tabs; empty when the widget
/// shows no text.
EMSCRIPTEN_KEEPALIVE const char* web_text_rows(const char* path) {
    static std::string lines;
    lines.clear();
    const engine::SceneObject* object = web::Game().FindObject(path);
    const auto* text = object != nullptr ? object->GetBehaviour<engine::Text>() : nullptr;
    if (text == nullptr) {
        return lines.c_str();
    }
    const engine::DrawList& list = engine::SceneDrawing::Of(web::Game()).List();
    for (const engine::DrawCommand& entry : list.Commands()) {
        if (entry.kind != engine::DrawCommand::Kind::Text ||
            list.TextOf(entry).text != text->Content()) {
            continue;
        }
        for (const engine::TextRow& row :
             engine::LayOutText(engine::TextBoxOf(list.TextOf(entry)), web::Page().Font())) {
            lines += row.text;
            for (const float v : {row.center.x - row.size.x / 2, row.center.y - row.size.y / 2,
                                  row.size.x, row.size.y}) {
                lines += "\t" + std::to_string(v);
            }
            lines += "\n";
        }
        break;
    }
    return lines.c_str();
}

/// Stops the game as a fault in its code would.
EMSCRIPTEN_KEEPALIVE void web_fail() {
    std::abort();
}

}  // extern "C"
