#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"

/// Hides `Model` while its own object is shown.
class OnEnableDisable : public engine::Behaviour {
  public:
    engine::Handle<engine::SceneObject> Model;

  protected:
    void OnActivated() override;
    void OnDeactivated() override;

  private:
    void Show(bool shown);
};
