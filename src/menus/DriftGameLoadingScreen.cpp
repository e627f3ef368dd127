/*
 * Hands the main menu's scene name to the loader on start.
 */
#include "menus/DriftGameLoadingScreen.h"

#include "platform/loader/SceneLoader.h"
#include "profile/CONSTANTS.h"

void DriftGameLoadingScreen::OnStarted() {
    loader::LoadByName(GetEngine(), CONSTANTS::MAIN_MANU_SCENE);
}
