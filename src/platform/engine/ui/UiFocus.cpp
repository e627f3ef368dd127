/*
 * Moves the UI focus and presses controls through it. Cycling, directional moves and the back key
 * work from a list of reachable controls that is rebuilt on each call, so it follows whatever is
 * shown at that moment. The focus itself lives in Selection and nothing is kept here between
 * calls. Confirming goes straight to the selected object, and a press the control accepts raises
 * playerClicked.
 */
#include "platform/engine/ui/UiFocus.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiPointers.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSelection.h"
#include "platform/engine/ui/UiWidgets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

// Holds a raw pointer, so a list of these is meant for use within one call.
struct Reachable {
    Control* control;
    Vec2 center;
};

// The controls a click at their centre would press, in drawing order.
std::vector<Reachable> ReachableControls(Engine& engine) {
    std::vector<Reachable> found;
    VisitInDrawOrder(engine, [&](SceneObject& object, const UiPlacement& placement) {
        Control* control = object.GetBehaviour<Control>();
        // The hit test returns the topmost control at the centre, so one that is covered there by
        // another control or a blocking panel is left out.
        if (control != nullptr && control->CanBeUsed() && placement.rect.size.x > 0 &&
            placement.rect.size.y > 0 && HitTest(engine, placement.rect.Center()) == control) {
            found.push_back({control, placement.rect.Center()});
        }
    });
    return found;
}

}  // namespace

void CycleFocus(Engine& engine, int step) {
    const std::vector<Reachable> usable = ReachableControls(engine);
    if (usable.empty()) {
        return;
    }
    auto& selection = Selection::Of(engine);
    const SceneObject* current = selection.Selected();
    const auto at = std::find_if(usable.begin(), usable.end(), [current](const Reachable& r) {
        return &r.control->Object() == current;
    });
    const auto n = static_cast<std::ptrdiff_t>(usable.size());
    // With no focus in the list, these starting points make a step of 1 land on the first control
    // and -1 on the last. For four controls, -1 + 1 gives 0, and 0 - 1 wraps to 3.
    const std::ptrdiff_t i = at == usable.end() ? (step > 0 ? -1 : 0) : at - usable.begin();
    // Adding n before the second remainder is needed because the remainder of a negative number is
    // negative in C++.
    selection.Select(usable[static_cast<std::size_t>(((i + step) % n + n) % n)].control->Object());
}

void MoveFocus(Engine& engine, int dx, int dy) {
    auto& selection = Selection::Of(engine);
    const SceneObject* current = selection.Selected();
    if (current == nullptr) {
        return;
    }
    const std::vector<Reachable> usable = ReachableControls(engine);
    const auto at = std::find_if(usable.begin(), usable.end(), [current](const Reachable& r) {
        return &r.control->Object() == current;
    });
    // A focus that is no longer reachable stays put here, while CycleFocus would start again from
    // an end of the list.
    if (at == usable.end()) {
        return;
    }
    const Vec2 from = at->center;
    const Reachable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Reachable& r : usable) {
        const Vec2 d = r.center - from;
        const float along = d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
        // Drops controls behind, level with or no more than one unit ahead of the focus. A
        // direction of 0, 0 therefore moves nothing.
        if (&r.control->Object() == current || along <= 1.0f) {
            continue;
        }
        const float across = std::abs(d.x * static_cast<float>(dy) - d.y * static_cast<float>(dx));
        // Sideways distance counts double. Moving right, a control 100 ahead scores 100 and beats
        // one 60 ahead and 30 to the side, which scores 120. On a tie the one drawn earlier stays.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = &r;
        }
    }
    if (best != nullptr) {
        selection.Select(best->control->Object());
    }
}

bool ConfirmFocus(Engine& engine) {
    SceneObject* selected = Selection::Of(engine).Selected();
    Control* control = selected != nullptr ? selected->GetBehaviour<Control>() : nullptr;
    if (control == nullptr || !control->Confirmed()) {
        return false;
    }
    UiPointers::Of(engine).playerClicked.Raise();
    return true;
}

bool PressBack(Engine& engine) {
    const std::vector<Reachable> usable = ReachableControls(engine);
    // Walking the drawing order backwards meets the topmost button first, and the first match ends
    // the search.
    for (auto r = usable.rbegin(); r != usable.rend(); ++r) {
        auto* button = r->control->Object().GetBehaviour<Button>();
        // An object may carry several controls, so the button must be the very control the hit
        // test found.
        if (button != nullptr && button == r->control && button->pressedByBack) {
            Selection::Of(engine).Select(button->Object());
            if (button->Confirmed()) {
                UiPointers::Of(engine).playerClicked.Raise();
            }
            return true;
        }
    }
    return false;
}

}  // namespace engine
