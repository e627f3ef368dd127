#include "platform/engine/scene/SceneReference.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/storage/Log.h"

namespace engine {

void ReportUnsetReference(const Behaviour& owner, std::string_view field) {
    // Keyed by the behaviour's ownership, so a new behaviour at a removed one's address is
    // a new one. Only behaviours with an unset reference are ever held here; the removed
    // ones go when the next report comes.
    static auto* reported = new std::map<std::weak_ptr<const Behaviour>,
                                         std::set<std::string, std::less<>>, std::owner_less<>>();
    auto key = owner.weak_from_this();
    auto [entry, added] = reported->try_emplace(key);
    if (entry->second.contains(field)) {
        return;
    }
    if (added) {
        std::erase_if(*reported, [](const auto& item) { return item.first.expired(); });
        entry = reported->try_emplace(key).first;
    }
    entry->second.emplace(field);
    Log::Error(fmt::format("\"{}\": scene reference \"{}\" is not set; what needs it is skipped",
                           owner.Object().Path(), field));
}

void SetRequiredActive(const Behaviour& owner, const Handle<SceneObject>& reference,
                       std::string_view field, bool active) {
    if (SceneObject* object = Require(owner, reference, field)) {
        object->SetSwitchedOn(active);
    }
}

std::string ListField(std::string_view field, std::size_t index) {
    return fmt::format("{}[{}]", field, index);
}

}  // namespace engine
