/*
 * Remembers which field names were already reported, so a check repeated on each step logs a
 * missing reference once.
 */
#include "platform/world/UnsetReport.h"

#include <algorithm>

#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/storage/Log.h"

namespace world {

bool UnsetReport::Missing(const engine::Behaviour& owner, bool present, std::string_view field) {
    if (present) {
        return false;
    }
    // Only the log line depends on this search; repeated calls for an absent field still return
    // true.
    if (std::find(reported_.begin(), reported_.end(), field) == reported_.end()) {
        reported_.emplace_back(field);
        engine::Log::Error("\"" + owner.Object().Path() + "\" has no " + std::string(field) +
                           " set; what needs it is skipped");
    }
    return true;
}

}  // namespace world
