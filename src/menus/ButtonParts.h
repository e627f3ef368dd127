#pragma once

#include <cstddef>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiWidgets.h"

namespace menus {

/// The first `T` below the button's own object, active or not: a caption or a highlight
/// drawn over the button, never the button's background on the object itself.
template <class T>
T* PartOf(const engine::Button& button) {
    const engine::SceneObject& object = button.Object();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (T* part = object.Child(i).FindBehaviourBelow<T>(true)) {
            return part;
        }
    }
    return nullptr;
}

}  // namespace menus
