/*
 * Remembers which field names were already reported, so repeated checks of one missing reference
 * log a single line.
 */
#include "menus/SceneReference.h"

#include <algorithm>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/storage/Log.h"

namespace menus {

bool MissingReferences::Check(bool present, const engine::Behaviour& owner,
                              std::string_view field) {
    if (present) {
        return true;
    }
    // Compares the field name alone, so two owners sharing one instance need distinct names to be
    // reported separately.
    if (std::find(reported_.begin(), reported_.end(), field) == reported_.end()) {
        reported_.emplace_back(field);
        engine::Log::Error("\"" + owner.Object().Path() + "\": " + std::string(field) +
                           " is not set; what needs it is skipped");
    }
    return false;
}

}  // namespace menus
