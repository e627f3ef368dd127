/*
 * Writes an error the first time an unset field is reported and remembers its name in the log
 * object, so later reports of that name stay silent, whatever the class name.
 */
#include "ads/MissingReferenceLog.h"

#include <algorithm>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/storage/Log.h"

void MissingReferenceLog::Report(const engine::Behaviour& owner, std::string_view className,
                                 std::string_view field) {
    if (std::find(reported_.begin(), reported_.end(), field) != reported_.end()) {
        return;
    }
    reported_.emplace_back(field);
    engine::Log::Error(std::string(className) + " on \"" + owner.Object().Path() +
                       "\": " + std::string(field) + " is not set");
}
