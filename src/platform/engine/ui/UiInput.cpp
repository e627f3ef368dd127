#include "platform/engine/ui/UiInput.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSelection.h"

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

void Focus(Control& control) {
    Selection::Of(control.GetEngine()).Select(control.Object());
}

}  // namespace

Control* HitTest(Engine& engine, Vec2 screenPoint) {
    Control* topmost = nullptr;
    VisitInDrawOrder(engine, [&](SceneObject& object, const UiPlacement& placement) {
        if (!placement.rect.Contains(screenPoint)) {
            return;
        }
        for (Control* control : object.GetBehaviours<Control>()) {
            if (control->CanBeUsed()) {
                topmost = control;
                return;
            }
        }
        for (const Image* image : object.GetBehaviours<Image>()) {
            if (image->blocksClicks && image->enabled && image->IsActive()) {
                topmost = nullptr;
                return;
            }
        }
    });
    return topmost;
}

bool Click(Engine& engine, Vec2 screenPoint) {
    Control* control = HitTest(engine, screenPoint);
    if (control == nullptr) {
        return false;
    }
    Focus(*control);
    if (auto* button = dynamic_cast<Button*>(control)) {
        button->clicked.Invoke();
    } else if (auto* slider = dynamic_cast<Slider*>(control)) {
        const PixelRect rect = PlacementOf(slider->Object()).rect;
        slider->Value((screenPoint.x - rect.min.x) / rect.size.x);
    }
    return true;
}

PressResult Press(Engine& engine, std::string_view path) {
    Button* button = nullptr;
    PressResult result = Reach(engine, path, "button", button);
    if (button != nullptr) {
        Focus(*button);
        button->clicked.Invoke();
    }
    return result;
}

PressResult SetSlider(Engine& engine, std::string_view path, float value) {
    Slider* slider = nullptr;
    PressResult result = Reach(engine, path, "slider", slider);
    if (slider != nullptr) {
        Focus(*slider);
        slider->Value(value);
    }
    return result;
}

}  // namespace engine
