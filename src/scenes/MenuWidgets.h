#pragma once

#include <functional>
#include <string>

#include "platform/engine/core/Handle.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiWidgets.h"

class InfoPopup;
class TopBar;

namespace scenes {

/// A button action that runs `operation` of `target` with `args` while the target exists.
template <class T, class... Params, class... Args>
std::function<void()> Call(T& target, void (T::*operation)(Params...), Args... args) {
    return [target = engine::Handle<T>(target), operation, args...] {
        if (T* t = target.Get()) {
            (t->*operation)(args...);
        }
    };
}

/// An object of the scene, live or not.
engine::SceneObject& Create(engine::Engine& engine, std::string name,
                            engine::SceneObject* parent = nullptr, bool active = true);
/// An object with a rect at `position` (canvas units from the parent's centre, y down).
engine::SceneObject& Widget(engine::SceneObject& parent, std::string name, engine::Vec2 position,
                            engine::Vec2 size, bool active = true);
/// An object whose rect covers its parent's (the whole screen under a canvas, whatever its
/// shape); what it holds is placed from its centre as everywhere.
engine::SceneObject& ScreenWidget(engine::SceneObject& parent, std::string name,
                                  bool active = true);
engine::Text& Label(engine::SceneObject& parent, std::string name, std::string content,
                    engine::Vec2 position, engine::Vec2 size, int fontSize);
/// An inactive panel with a dark background and a title.
engine::SceneObject& Panel(engine::SceneObject& parent, std::string name, std::string title,
                           engine::Vec2 size = {900, 640});
/// Makes `widget` a button that clicks (through the sound manager) and then runs `action`.
engine::Button& AddButton(engine::SceneObject& widget, std::function<void()> action);
/// The least width and height of a control a finger uses, in canvas units: 48 CSS pixels on
/// the smallest phone held sideways (375 pixels tall).
inline constexpr float kFingerUnits = 140;
/// A button with a caption that clicks (through the sound manager) and then runs `action`.
engine::Button& ButtonWidget(engine::SceneObject& parent, std::string name, std::string caption,
                             engine::Vec2 position, std::function<void()> action,
                             engine::Vec2 size = {320, kFingerUnits}, bool active = true);
/// A slider from 0 to 1 on a track; a finger can hold it above and below the track.
engine::Slider& SliderWidget(engine::SceneObject& parent, std::string name, engine::Vec2 position);

/// A root object with a canvas over the whole screen.
engine::SceneObject& MenuCanvas(engine::Engine& engine, std::string name = "Canvas");
/// The sound manager with its click sound, a root of the scene.
void AddSoundManager(engine::Engine& engine);
/// The menus' music, looping from the moment the screen starts.
void AddMenuMusic(engine::Engine& engine);
/// The message pop-up of the screen, closed until a message comes.
InfoPopup& AddInfoPopup(engine::SceneObject& canvas);
/// The top bar across `canvas`, with the rewarded video button; its back actions are the
/// screen's to set.
TopBar& AddTopBar(engine::SceneObject& canvas, std::string title);
/// The coin store panel of `topBar`, closed until its button opens it.
void AddStorePanel(engine::SceneObject& canvas, TopBar& topBar);

/// The scene-loading component's loader object, a root of the scene with its loading screen;
/// made after the rest of the scene so that the screen lies over it.
void AddSceneLoader(engine::Engine& engine);

/// What every menu screen has: a sound manager, the music, a canvas and a top bar; the screen's own
/// widgets go between BeginMenuScreen and EndMenuScreen, which adds the store panel and the
/// info pop-up over them.
struct MenuScreen {
    engine::SceneObject& canvas;
    TopBar& topBar;
};
MenuScreen BeginMenuScreen(engine::Engine& engine, std::string title);
void EndMenuScreen(const MenuScreen& screen);

}  // namespace scenes
