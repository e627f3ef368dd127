/*
 * Ties a wheel segment to its prize by its place among its siblings. That index is taken once, at
 * creation, so the order of the children in the scene must match the order of the configured
 * prizes.
 */
#include "rewards/WheelPart.h"

#include <string>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SceneReference.h"
#include "rewards/FortuneWheel.h"
#include "rewards/FortuneWheelConfig.h"

namespace {

std::int32_t SiblingIndex(const engine::SceneObject& object) {
    const engine::SceneObject* parent = object.Parent();
    if (parent == nullptr) {
        return 0;
    }
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        if (&parent->Child(i) == &object) {
            return static_cast<std::int32_t>(i);
        }
    }
    return 0;
}

}  // namespace

void WheelPart::OnCreated() {
    myIndex = SiblingIndex(Object());
    const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
    engine::TextLabel* label = engine::Require(*this, valueText, "valueText");
    // myIndex is already set here, so a segment without a label or configuration can still be
    // selected.
    if (config == nullptr || label == nullptr) {
        return;
    }
    const std::size_t index = static_cast<std::size_t>(myIndex);
    // An index past the list counts as prize 0, which prints as empty text.
    const std::int32_t prize = index < config->prizes.size() ? config->prizes[index] : 0;
    label->content = prize == 0 ? std::string() : std::to_string(prize);
}

void WheelPart::OnZoneEntered2D(const engine::Contact& /*contact*/) {
    if (FortuneWheel* wheel = FortuneWheel::Instance()) {
        wheel->SelectedReward(myIndex);
    }
}
