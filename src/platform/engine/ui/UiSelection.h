#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"

namespace engine {

/// The selection focus of the widgets: at most one selected object per engine. A selected
/// object reads as no selection from the moment it is removed.
class Selection : public EngineModule {
  public:
    explicit Selection(Engine& /*engine*/) {}
    static Selection& Of(Engine& engine) { return engine.Module<Selection>(); }

    void Select(SceneObject& object) { selected_ = object; }
    /// The selected object, or nullptr.
    SceneObject* Selected() const;
    void Clear() { selected_.Reset(); }

  private:
    Handle<SceneObject> selected_;
};

}  // namespace engine
