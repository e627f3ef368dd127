#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Handle.h"

namespace menus {

/// The scene references a behaviour needs but found unset: each is reported with one error
/// line naming the object and the field, the first time it is needed, never again.
class MissingReferences {
  public:
    /// Whether `present`; when not, reports `field` ("FakeLoading.fillBar") of `owner` once.
    bool Check(bool present, const engine::Behaviour& owner, std::string_view field);

    /// The target of `reference`, or nullptr after reporting `field` once.
    template <class T>
    T* Get(const engine::Handle<T>& reference, const engine::Behaviour& owner,
           std::string_view field) {
        T* target = reference.Get();
        Check(target != nullptr, owner, field);
        return target;
    }

  private:
    std::vector<std::string> reported_;
};

}  // namespace menus
