/*
 * Keeps scene builders in a map sorted by name, so Names lists them in ascending order.
 */
#include "platform/engine/scene/SceneRegistry.h"

namespace engine {

void SceneRegistry::Register(std::string name, Builder builder) {
    builders_.insert_or_assign(std::move(name), std::move(builder));
}

bool SceneRegistry::Contains(std::string_view name) const {
    return Find(name) != nullptr;
}

// The pointer outlives registrations of other names, as map nodes do not move; registering this
// name again changes the builder it points to.
const SceneRegistry::Builder* SceneRegistry::Find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(builders_.size());
    for (const auto& [name, builder] : builders_) {
        names.push_back(name);
    }
    return names;
}

}  // namespace engine
