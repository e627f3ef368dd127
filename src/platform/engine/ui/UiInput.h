#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/UiWidgets.h"

namespace engine {

/// Why a widget could not be used by its path.
enum class PressFailure { None, NotFound, NoWidget, Inactive, NotInteractable, Hidden, Covered };

/// The outcome of using a widget by its path, as a player would.
struct PressResult {
    PressFailure failure = PressFailure::None;
    /// Why it failed, naming the objects involved; empty when it worked.
    std::string reason;

    explicit operator bool() const { return failure == PressFailure::None; }
};

/// The topmost control the player can use under a point of the screen (pixels), or nullptr.
/// Controls that cannot be used now do not hide the ones below them; an image that blocks
/// clicks (a panel background) hides everything below it.
Control* HitTest(Engine& engine, Vec2 screenPoint);

/// The pointer id the helpers below press with, apart from every front end's.
constexpr std::int64_t kHelperPointer = -1000;

/// A player's click at a point of the screen: a pointer pressed and let go there, read at
/// once (UiPointers). Returns whether a control was hit.
bool Click(Engine& engine, Vec2 screenPoint);

/// Presses the button of the object at `path` ("Canvas/pnlLevelComplete/btnNext") as a
/// player would, by a pointer pressed and let go at its centre: only when the object is live,
/// the button interactable, its target image shown and nothing over it takes the click.
/// The button takes the selection focus.
PressResult Press(Engine& engine, std::string_view path);

/// Moves the slider of the object at `path` to `value` as a player would, by a pointer
/// pressed at that place of its track, on the same conditions as Press; its change listeners
/// run when the value changes.
PressResult SetSlider(Engine& engine, std::string_view path, float value);

}  // namespace engine
