#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/storage/Log.h"

namespace engine {

/// The scene references a behaviour needs as it runs. An unset or removed one is reported
/// with one error line naming the object and the field, once per field however often it is
/// needed, and the caller skips what needs it. Each behaviour keeps its own check.
class ReferenceCheck {
  public:
    /// The target of `reference`, or nullptr after reporting `field` of `owner`.
    template <class T>
    T* Require(const Handle<T>& reference, const Behaviour& owner, std::string_view field) {
        T* target = reference.Get();
        if (target == nullptr) {
            Report(owner, field);
        }
        return target;
    }

    /// Reports `field` of `owner` as unset, the first time only.
    void Report(const Behaviour& owner, std::string_view field) {
        if (reported_.emplace(field).second) {
            Log::Error("\"" + owner.Object().Path() + "\": " + std::string(field) +
                       " is not set; what needs it is skipped");
        }
    }

  private:
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
