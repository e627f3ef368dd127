#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/core/SlotList.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/scene/Behaviour.h"

namespace engine {

class Engine;

/// A thing in a scene: name, tag, layer, active flag, transform, children and behaviours.
/// Created and copied through the Engine, which owns it; removal takes effect at the end of
/// the frame.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
  public:
    static constexpr int kLayerCount = 32;

    SceneObject(Engine& engine, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void Tag(std::string tag) { tag_ = std::move(tag); }
    bool HasTag(std::string_view tag) const { return tag_ == tag; }
    /// 0 to 31; other values are clamped into that range.
    int Layer() const { return layer_; }
    void Layer(int layer);

    bool OwnActive() const { return ownActive_; }
    /// Active itself and every parent active, and not being removed.
    bool IsLive() const;
    /// Runs the activation or deactivation steps of the whole subtree that changes.
    void SetSwitchedOn(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Engine& GetEngine() const { return *engine_; }

    SceneObject* Parent() const { return parent_; }
    /// Moves this object under `parent` (nullptr: a root of the scene), last among its
    /// children; with keepWorld the world pose stays as it is.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    std::size_t ChildCount() const { return ChildList().Size(); }
    SceneObject& Child(std::size_t index) const { return *ChildList().At(index); }
    /// The descendant at a '/'-separated path of names ("pnlLevelComplete/btnNext"),
    /// active or not; nullptr when there is none.
    SceneObject* FindChild(std::string_view path) const;
    /// The path from the root of the scene, e.g. "Canvas/pnlLevelComplete/btnNext".
    std::string Path() const;

    /// Adds a behaviour. On an active object (outside a deferred build) it is created and
    /// activated at once, so set its fields after this call or build the object inactive.
    template <class T, class... Args>
    T& AddBehaviour(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto behaviour = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *behaviour;
        Attach(std::move(behaviour), Behaviour::kTypeOf<T>);
        return ref;
    }
    /// The first behaviour of type T (or derived from it), or nullptr.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours_) {
            if (T* t = b->removed_ ? nullptr : b->As<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        ForEachBehaviourOf<T>([&](T& t) { found.push_back(&t); });
        return found;
    }
    /// Calls `visit` with each behaviour of type T (or derived from it) not being removed,
    /// in the order they were added.
    template <class T, class F>
    void ForEachBehaviourOf(F&& visit) const {
        for (const auto& b : behaviours_) {
            if (T* t = b->removed_ ? nullptr : b->As<T>()) {
                visit(*t);
            }
        }
    }
    /// Calls `visit` with each behaviour not being removed, in the order they were added.
    template <class F>
    void ForEachBehaviour(F&& visit) const {
        for (const auto& b : behaviours_) {
            if (!b->removed_) {
                visit(*b);
            }
        }
    }
    /// The first behaviour of type T on this object or below it, depth first.
    template <class T>
    T* FindBehaviourBelow(bool includeSwitchedOff = false) const {
        if (!includeSwitchedOff && !IsLive()) {
            return nullptr;
        }
        if (T* own = GetBehaviour<T>()) {
            return own;
        }
        const Siblings& children = ChildList();
        Siblings::Hold hold(children);
        for (std::size_t i = 0; i < children.SlotCount(); ++i) {
            const auto& child = children.SlotAt(i);
            if (T* found = child ? child->FindBehaviourBelow<T>(includeSwitchedOff) : nullptr) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

    /// Removes this object and its subtree at the end of the frame.
    void Remove();
    bool IsRemovalPending() const { return removalPending_; }
    /// Its removal has run; handles read it as empty.
    bool IsGone() const { return teardown_ == Teardown::Done; }
    /// Keeps this root object (and its subtree) when another scene is loaded.
    void KeepAcrossLoads();
    bool IsKeptAcrossLoads() const { return keptAcrossLoads_; }

  private:
    friend class Engine;

    // Running while its removal steps run (it is no longer live from then on),
    // Done once they have.
    enum class Teardown : std::uint8_t { None, Running, Done };

    void Attach(std::shared_ptr<Behaviour> behaviour, const Behaviour::TypeRecord& type);

    // What removals and activation read comes first, so that they touch few cache lines of
    // each object; the destructor lets go of behaviours, then children, then the rest.
    Engine* engine_;
    SceneObject* parent_ = nullptr;
    std::uint32_t siblingKey_ = 0;  // among its parent's children, or the engine's roots
    int layer_ = 0;
    bool ownActive_ = true;
    bool removalPending_ = false;
    bool keptAcrossLoads_ = false;
    Teardown teardown_ = Teardown::None;
    std::uint8_t heldSync_ = 0;  // what an open batch holds back of its sync
    std::vector<std::shared_ptr<Behaviour>> behaviours_;
    using Siblings = SlotList<std::shared_ptr<SceneObject>, SceneObject, &SceneObject::siblingKey_>;
    // Made when the first child comes: most objects have none.
    std::unique_ptr<Siblings> children_;

    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;

    /// The children; an empty list when there are none.
    const Siblings& ChildList() const {
        static const Siblings kNone;
        return children_ != nullptr ? *children_ : kNone;
    }
    Siblings& MakeChildList() {
        if (children_ == nullptr) {
            children_ = std::make_unique<Siblings>();
        }
        return *children_;
    }
};

}  // namespace engine
