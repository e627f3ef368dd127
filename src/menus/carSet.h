#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"

/// Hides `cars` each time its own object is shown; off() shows them again.
class carSet : public engine::Behaviour {
  public:
    engine::Handle<engine::SceneObject> cars;

    void off();

  protected:
    void OnActivated() override;

  private:
    void Show(bool shown);
};
