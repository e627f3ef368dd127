#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Sequence.h"

/// The end of the count-in before play: brings the driving controls in and then hides the
/// counter panel. The scene runs ActivateUI when its count-in is over.
class Coundown : public engine::Behaviour {
  public:
    /// The controls' container, grown from nothing to full size.
    engine::Handle<engine::SceneObject> controllerUI;
    engine::Handle<engine::SceneObject> counterPnl;

    /// Grows the controls to full size over 0.5 s and hides the counter panel 1 s later.
    void ActivateUI();

  private:
    engine::Sequence HideCounter();
};
