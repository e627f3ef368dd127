#pragma once

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/core/SceneObject.h"

/// Shows `obj` when its own object is created.
class enableObject : public engine::Behaviour {
  public:
    engine::Handle<engine::SceneObject> obj;

  protected:
    void OnCreated() override;

  private:
};
