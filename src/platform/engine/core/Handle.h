#pragma once

#include <cassert>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

/// A reference to a scene object or behaviour that reads as empty once its target has
/// been removed (by the game or by a scene unload), even while the engine still keeps the
/// target in memory. The engine owns every target. Read on the engine's thread, which is the
/// only one that frees targets: a read checks the reference without taking a share of it.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    /// `target` must be owned by the engine (every scene object and behaviour is).
    Handle(T& target)
        : ref_(std::static_pointer_cast<T>(target.shared_from_this())), target_(&target) {}
    Handle(T* target) {
        if (target != nullptr) {
            ref_ = std::static_pointer_cast<T>(target->shared_from_this());
            target_ = target;
        }
    }
    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other)
        : ref_(other.ref_), target_(other.target_) {}
    /// From the engine's own weak reference to `target` (its weak_from_this()).
    Handle(std::weak_ptr<T> ref, T& target) : ref_(std::move(ref)), target_(&target) {}

    /// The target, or nullptr once it is gone.
    T* Get() const { return !ref_.expired() && !target_->IsGone() ? target_ : nullptr; }
    T* operator->() const {
        T* target = Get();
        assert(target != nullptr && "handle used after its target was removed");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        ref_.reset();
        target_ = nullptr;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

  private:
    template <class>
    friend class Handle;

    std::weak_ptr<T> ref_;
    T* target_ = nullptr;  // valid while ref_ has not expired
};

}  // namespace engine
