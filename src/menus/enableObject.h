#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"

/// Shows `obj` when its own object is created.
class enableObject : public engine::Behaviour {
  public:
    engine::Handle<engine::SceneObject> obj;

  protected:
    void OnCreated() override;

  private:
};
