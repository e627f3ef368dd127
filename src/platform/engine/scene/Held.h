#pragma once

#include <string_view>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/SceneObject.h"

namespace engine {

/// A behaviour of type T on an object, found once and held for the steps that ask for it
/// every frame: found again only once it is gone, or when what it holds sits on another
/// object (a copied behaviour comes with its original's). None found is asked again.
template <class T>
class HeldBehaviour {
  public:
    T* On(const SceneObject& owner) {
        T* found = held_.Get();
        if (found == nullptr || &found->Object() != &owner) {
            found = owner.GetBehaviour<T>();
            held_ = found;
        }
        return found;
    }

  private:
    Handle<T> held_;
};

/// A child found by name and held the same way: found again once it is gone, being removed,
/// or no longer a child of the object asking.
class HeldChild {
  public:
    SceneObject* Of(const SceneObject& owner, std::string_view name) {
        SceneObject* found = held_.Get();
        if (found == nullptr || found->Parent() != &owner || found->IsRemovalPending()) {
            found = owner.FindChild(name);
            held_ = found;
        }
        return found;
    }

  private:
    Handle<SceneObject> held_;
};

}  // namespace engine
