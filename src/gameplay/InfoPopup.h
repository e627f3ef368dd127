#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiWidgets.h"

#include <string_view>

/// The one-line message pop-up every screen uses for its confirmations. The first pop-up
/// created serves until its scene is gone; the panel closes itself.
class InfoPopup : public engine::Behaviour {
  public:
    /// The live pop-up, empty when none exists.
    static engine::Handle<InfoPopup> instance;
    static InfoPopup* GetInfoPopup() { return instance.Get(); }

    engine::Handle<engine::SceneObject> popupPnl;
    engine::Handle<engine::Text> inftoText;

    /// Puts `message` on the panel and shows it.
    void ShowInfoPopup(std::string_view message);

  protected:
    void OnCreated() override;
};
