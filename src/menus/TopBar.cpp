#include "menus/TopBar.h"

// No menu screen carries a top bar yet, so there is none to reach or refresh.
TopBar* TopBar::GetInstance() {
    return nullptr;
}

void TopBar::UpdateCoins() {}
