/*
 * An object changes its own flags, links and behaviour list here, then leaves the consequences to
 * the engine. SetSwitchedOn, SetParent and Attach store the new state first and call the engine's
 * sync last, so the sync sees the finished change. Ownership travels with the shared pointer in a
 * sibling list, the parent's or the engine's roots, while parent_ is a plain back pointer that the
 * upward walks follow. Removal is only queued with the engine.
 */
#include "platform/engine/scene/SceneObject.h"

#include <algorithm>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Cleared by hand because members are destroyed in reverse order: the transform and names
    // would go first, and the children before the behaviours.
    behaviours_.clear();
    children_.reset();
}

void SceneObject::Layer(int layer) {
    layer_ = std::clamp(layer, 0, kLayerCount - 1);
}

bool SceneObject::IsLive() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->ownActive_ || o->teardown_ != Teardown::None) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetSwitchedOn(bool active) {
    if (ownActive_ == active) {
        return;
    }
    ownActive_ = active;
    engine_->SyncActivation(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_) {
        return;
    }
    if (teardown_ != Teardown::None || (parent != nullptr && parent->teardown_ != Teardown::None)) {
        Log::Error("Cannot move \"" + name_ + "\" into or out of an object that is removed");
        return;
    }
    // Meeting this object on the way up from the new parent means a cycle, in which IsLive and
    // Path would never end.
    for (const SceneObject* o = parent; o != nullptr; o = o->parent_) {
        if (o == this) {
            Log::Error("Cannot move \"" + name_ + "\" under its own descendant \"" + parent->name_ +
                       "\"");
            return;
        }
    }
    // Between the two lists this pointer keeps the object alive.
    std::shared_ptr<SceneObject> self =
        parent_ != nullptr ? parent_->children_->Take(*this) : engine_->DetachRoot(*this);
    transform_.SetParent(parent != nullptr ? &parent->transform_ : nullptr, keepWorld);
    parent_ = parent;
    if (parent != nullptr) {
        keptAcrossLoads_ = false;
        parent->MakeChildList().Append(std::move(self));
    } else {
        engine_->AttachRoot(std::move(self));
    }
    engine_->SyncActivation(*this);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        // For "a/b" the name is "a" and "b" remains; the last name leaves nothing, which ends the
        // loop. An empty path yields this object itself.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* found = nullptr;
        const Siblings& children = current->ChildList();
        for (std::size_t i = 0; i < children.SlotCount() && found == nullptr; ++i) {
            const SceneObject* c = children.SlotAt(i).get();
            if (c != nullptr && c->name_ == name && !c->removalPending_) {
                // The first match is final: if a later sibling of the same name holds the rest of
                // the path, it is not tried.
                found = c;
            }
        }
        if (found == nullptr) {
            return nullptr;
        }
        current = found;
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    std::string path = name_;
    for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
        path = o->name_ + "/" + path;
    }
    return path;
}

void SceneObject::Remove() {
    engine_->QueueRemoval(*this);
}

void SceneObject::KeepAcrossLoads() {
    if (parent_ != nullptr) {
        Log::Warning("Only a root object can be kept across scene loads: \"" + Path() + "\"");
        return;
    }
    keptAcrossLoads_ = true;
}

void SceneObject::Attach(std::shared_ptr<Behaviour> behaviour, const Behaviour::TypeRecord& type) {
    behaviour->object_ = this;
    behaviour->type_ = &type;
    engine_->teardownGrowth_ += teardown_ == Teardown::Running ? 1 : 0;
    behaviours_.push_back(std::move(behaviour));
    engine_->SyncObject(*this);
}

}  // namespace engine
