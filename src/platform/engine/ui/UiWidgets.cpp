/*
 * Holds the widgets' rules for when they can be used and what a pointer or the confirm key does to
 * them. The bool a release returns tells the caller whether it was a click.
 */
#include "platform/engine/ui/UiWidgets.h"

#include <algorithm>
#include "platform/engine/scene/SceneReference.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiRect.h"

namespace engine {

void Image::FillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SizeToSprite() {
    if (UiRect* rect = Require(*this, Object().GetBehaviour<UiRect>(), "UiRect")) {
        // Equal anchors make a box of no size, so the rect's size is exactly the sprite's.
        rect->anchorTo = rect->anchorFrom;
        rect->size = sprite.pixelSize;
    }
}

bool Control::TargetShown() const {
    const Image* image = faceImage.Get();
    return image == nullptr || (image->enabled && image->Object().IsLive());
}

bool Control::CanBeUsed() const {
    return Object().IsLive() && interactable && TargetShown();
}

bool Button::PointerReleased(bool over) {
    return over && Confirmed();
}

bool Button::Confirmed() {
    // Checked again here, as the button may have been disabled or hidden since the press.
    if (!CanBeUsed()) {
        return false;
    }
    clicked.Raise();
    return true;
}

bool DragHandle::PointerReleased(bool /*over*/) {
    released.Raise();
    return false;
}

void Slider::PointerDragged(Vec2 place) {
    if (CanBeUsed()) {
        // Maps -1..1 to 0..1: a place of 0.5 gives 0.75.
        Value((place.x + 1.0f) * 0.5f);
    }
}

void Slider::Value(float value) {
    const float before = value_;
    SetValueQuietly(value);
    // Compares after clamping, so pushing a full slider to 1.2 raises nothing.
    if (value_ != before) {
        changed.Raise(value_);
    }
}

void Slider::SetValueQuietly(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace engine
