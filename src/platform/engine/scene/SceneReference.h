#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"

namespace engine {

/// Scene content is data and may leave a reference unset. A behaviour that needs one asks
/// through Require: an unset (or removed) target writes one error line naming the object
/// and the field, once per behaviour and field however often it is asked, and the caller
/// skips what needs it:
///   if (Image* fill = Require(*this, filler, "filler")) { fill->FillAmount(x); }
/// Main thread only.
void ReportUnsetReference(const Behaviour& owner, std::string_view field);

/// The target of `reference`, or nullptr once reported unset.
template <class T>
T* Require(const Behaviour& owner, const Handle<T>& reference, std::string_view field) {
    T* target = reference.Get();
    if (target == nullptr) {
        ReportUnsetReference(owner, field);
    }
    return target;
}

/// The same for a reference found at run time (a behaviour expected on the object).
template <class T>
T* Require(const Behaviour& owner, T* target, std::string_view field) {
    if (target == nullptr) {
        ReportUnsetReference(owner, field);
    }
    return target;
}

/// Sets the own active flag of a required object (a panel, a button); an unset one is
/// reported as Require does.
void SetRequiredActive(const Behaviour& owner, const Handle<SceneObject>& reference,
                       std::string_view field, bool active);

/// The name of entry `index` of a list field, for the report: "btnNext[2]".
std::string ListField(std::string_view field, std::size_t index);

}  // namespace engine
