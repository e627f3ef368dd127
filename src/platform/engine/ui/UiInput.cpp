#include "platform/engine/ui/UiInput.h"

#include <algorithm>
#include <utility>

#include "platform/engine/events/InputEvents.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiPointers.h"
#include "platform/engine/ui/UiRect.h"

namespace engine {

namespace {

std::string Quoted(const SceneObject& object) {
    return "\"" + object.Path() + "\"";
}

// The inactive object nearest the root on the way to `object`: the one that hides it.
const SceneObject* OutermostInactive(const SceneObject& object) {
    const SceneObject* found = nullptr;
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (!o->OwnActive()) {
            found = o;
        }
    }
    return found;
}

// The control of type T at `path` when a player could use it; otherwise the reason why not.
template <class T>
PressResult Reach(Engine& engine, std::string_view path, const char* kind, T*& control) {
    control = nullptr;
    SceneObject* object = engine.FindObject(path);
    if (object == nullptr) {
        return {PressFailure::NotFound, "no object at \"" + std::string(path) + "\""};
    }
    T* found = object->GetBehaviour<T>();
    if (found == nullptr) {
        return {PressFailure::NoWidget, Quoted(*object) + " has no " + kind};
    }
    if (const SceneObject* hidden = OutermostInactive(*object)) {
        return {PressFailure::Inactive,
                hidden == object ? Quoted(*object) + " is inactive"
                                 : Quoted(*object) + " is inside inactive " + Quoted(*hidden)};
    }
    if (!found->interactable) {
        return {PressFailure::NotInteractable, Quoted(*object) + " is not interactable"};
    }
    if (!found->TargetShown()) {
        return {PressFailure::Hidden, "the image of " + Quoted(*object) + " is hidden"};
    }
    control = found;
    return {};
}

// What takes a click at a point: the topmost usable control, or the panel that stops it.
struct Topmost {
    Control* control = nullptr;
    const SceneObject* blocker = nullptr;
};

Topmost TopmostAt(Engine& engine, Vec2 screenPoint) {
    Topmost topmost;
    VisitInDrawOrder(engine, [&](SceneObject& object, const UiPlacement& placement) {
        if (!placement.rect.Contains(screenPoint)) {
            return;
        }
        for (Control* control : object.GetBehaviours<Control>()) {
            if (control->CanBeUsed()) {
                topmost = {control, nullptr};
                return;
            }
        }
        for (const Image* image : object.GetBehaviours<Image>()) {
            if (image->blocksClicks && image->enabled && image->IsActive()) {
                topmost = {nullptr, &object};
                return;
            }
        }
    });
    return topmost;
}

// A pointer pressed and let go at `at`, read now.
void Tap(Engine& engine, Vec2 at) {
    UiPointers::Of(engine);
    auto& events = InputEvents::Of(engine);
    using Kind = InputEvent::Kind;
    events.Push(InputEvent::Pointer(Kind::PointerDown, kHelperPointer, at));
    events.Push(InputEvent::Pointer(Kind::PointerUp, kHelperPointer, at));
    events.Deliver();
}

// Taps `control` at `at` when the player could reach it there.
template <class T>
PressResult TapAt(Engine& engine, T*& control, Vec2 at, PressResult result) {
    if (control == nullptr) {
        return result;
    }
    const Topmost top = TopmostAt(engine, at);
    if (top.control != control) {
        const SceneObject* over = top.control != nullptr ? &top.control->Object() : top.blocker;
        return {PressFailure::Covered,
                Quoted(control->Object()) + " is covered" +
                    (over != nullptr ? " by " + Quoted(*over) : std::string(" (off the screen)"))};
    }
    Tap(engine, at);
    return result;
}

}  // namespace

Control* HitTest(Engine& engine, Vec2 screenPoint) {
    return TopmostAt(engine, screenPoint).control;
}

bool Click(Engine& engine, Vec2 screenPoint) {
    if (HitTest(engine, screenPoint) == nullptr) {
        return false;
    }
    Tap(engine, screenPoint);
    return true;
}

PressResult Press(Engine& engine, std::string_view path) {
    Button* button = nullptr;
    PressResult result = Reach(engine, path, "button", button);
    const Vec2 at = button != nullptr ? PlacementOf(button->Object()).rect.Center() : Vec2{};
    return TapAt(engine, button, at, std::move(result));
}

PressResult SetSlider(Engine& engine, std::string_view path, float value) {
    Slider* slider = nullptr;
    PressResult result = Reach(engine, path, "slider", slider);
    if (slider == nullptr) {
        return result;
    }
    // The right edge is outside the rect: the last part of a pixel stands for the end.
    const PixelRect rect = PlacementOf(slider->Object()).rect;
    const float x = rect.min.x + rect.size.x * std::clamp(value, 0.0f, 1.0f);
    const Vec2 at{std::min(x, rect.Max().x - 0.01f), rect.Center().y};
    return TapAt(engine, slider, at, std::move(result));
}

}  // namespace engine
