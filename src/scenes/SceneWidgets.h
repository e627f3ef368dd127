#pragma once

#include <functional>
#include <string>

#include "platform/engine/core/Handle.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/UiWidgets.h"

/// The pieces scene builders make their screens of: objects, laid-out widgets, labels and
/// buttons, and bindings that call a behaviour's operation while it lives.
namespace scenes {

engine::SceneObject& Create(engine::Engine& engine, std::string name,
                            engine::SceneObject* parent = nullptr, bool active = true);
/// A widget laid out at `position` (from its parent's centre, canvas units) with `size`.
engine::SceneObject& Widget(engine::SceneObject& parent, std::string name, engine::Vec2 position,
                            engine::Vec2 size, bool active = true);
engine::Text& Label(engine::SceneObject& parent, std::string name, std::string content,
                    engine::Vec2 position, engine::Vec2 size, int fontSize);
/// A button with a caption; `action`, when given, is the scene's binding of its click.
engine::SceneObject& ButtonWidget(engine::SceneObject& parent, std::string name,
                                  std::string caption, engine::Vec2 position,
                                  std::function<void()> action, bool active = true);

/// Calls `operation` on `target` for as long as the target lives.
template <class T>
std::function<void()> Call(T& target, void (T::*operation)()) {
    return [target = engine::Handle<T>(target), operation] {
        if (T* t = target.Get()) {
            (t->*operation)();
        }
    };
}

}  // namespace scenes
