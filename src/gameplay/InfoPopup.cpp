/*
 * Fills in the message and switches the panel on; a missing text or panel skips only its own step.
 */
#include "gameplay/InfoPopup.h"

#include <string>
#include "platform/engine/scene/SceneReference.h"

engine::Handle<InfoPopup> InfoPopup::instance;

void InfoPopup::OnCreated() {
    // A later pop-up leaves the first in place while that one lives.
    if (!instance) {
        instance = *this;
    }
}

void InfoPopup::ShowInfoPopup(std::string_view message) {
    if (engine::Text* text = engine::Require(*this, inftoText, "inftoText")) {
        text->Content(std::string(message));
    }
    if (engine::SceneObject* panel = engine::Require(*this, popupPnl, "popupPnl")) {
        panel->SetSwitchedOn(true);
    }
}
