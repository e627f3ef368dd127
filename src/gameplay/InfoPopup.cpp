#include "gameplay/InfoPopup.h"

#include <string>

engine::Handle<InfoPopup> InfoPopup::instance;

void InfoPopup::OnCreated() {
    if (!instance) {
        instance = *this;
    }
}

void InfoPopup::ShowInfoPopup(std::string_view message) {
    if (inftoText) {
        inftoText->Content(std::string(message));
    }
    if (popupPnl) {
        popupPnl->SetActive(true);
    }
}
