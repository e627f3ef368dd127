/*
 * Builds interface objects in layers: a plain object gets its active state, a widget adds a
 * rectangle to it, and labels and buttons add text, or an image and a click, to a widget. Each
 * function returns what it made, so callers can go on configuring it.
 */
#include "scenes/SceneWidgets.h"

#include <utility>

#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/UiRect.h"

namespace scenes {

engine::SceneObject& Create(engine::Engine& engine, std::string name, engine::SceneObject* parent,
                            bool active) {
    engine::SceneObject& object = engine.CreateObject(std::move(name), parent);
    object.SetActive(active);
    return object;
}

engine::SceneObject& Widget(engine::SceneObject& parent, std::string name, engine::Vec2 position,
                            engine::Vec2 size, bool active) {
    // The engine is reached through the parent, so a widget needs an existing parent, while Create
    // also takes none.
    engine::SceneObject& widget = Create(parent.GetEngine(), std::move(name), &parent, active);
    auto& rect = widget.AddBehaviour<engine::UiRect>();
    rect.offset = position;
    rect.size = size;
    return widget;
}

engine::Text& Label(engine::SceneObject& parent, std::string name, std::string content,
                    engine::Vec2 position, engine::Vec2 size, int fontSize) {
    auto& text = Widget(parent, std::move(name), position, size).AddBehaviour<engine::Text>();
    text.Content(std::move(content));
    text.size = fontSize;
    return text;
}

engine::SceneObject& ButtonWidget(engine::SceneObject& parent, std::string name,
                                  std::string caption, engine::Vec2 position,
                                  std::function<void()> action, bool active) {
    // Buttons are 320 by 90; the 300 by 80 caption leaves 10 units free at the sides and 5 above
    // and below.
    engine::SceneObject& widget = Widget(parent, std::move(name), position, {320, 90}, active);
    auto& image = widget.AddBehaviour<engine::Image>();
    image.color = {0.95f, 0.55f, 0.1f, 1.0f};
    auto& button = widget.AddBehaviour<engine::Button>();
    button.targetImage = image;
    // An empty std::function throws when called, so it is left unbound.
    if (action) {
        button.clicked.AddPersistent(std::move(action));
    }
    Label(widget, "Label", std::move(caption), {0, 0}, {300, 80}, 36);
    return widget;
}

}  // namespace scenes
