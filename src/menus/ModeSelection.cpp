/*
 * Turns a mode number into a stored mode, an analytics event and a scene change.
 */
#include "menus/ModeSelection.h"

#include "analytics/Admob_LogHelper.h"
#include "menus/SceneFlow.h"
#include "platform/engine/scene/Engine.h"
#include "platform/loader/SceneLoader.h"
#include "profile/CONSTANTS.h"
#include "profile/UserData.h"

void ModeSelection::SelectedMode(std::int32_t modeIndex) {
    UserData& profile = UserData::GetUserData();
    switch (modeIndex) {
        case 0:
            // Stored before the scene change is requested, so the mode is in place when gameplay
            // opens.
            profile.ModeNumber(0);
            Admob_LogHelper::LogGAEvent("_Free_Mode_Selected");
            menus::OpenThroughLoading(GetEngine(), CONSTANTS::GAMEPLAY_SCENE);
            break;
        case 1:
            // Here the load is requested before the mode is stored, the reverse of the other
            // branches; keep both in the same call.
            loader::LoadByName(GetEngine(), CONSTANTS::LEVEL_SELECTION);
            profile.ModeNumber(1);
            Admob_LogHelper::LogGAEvent("_Carrer_Mode");
            break;
        case 2:
            profile.ModeNumber(2);
            Admob_LogHelper::LogGAEvent("_Police_Mode_Mode");
            menus::OpenThroughLoading(GetEngine(), CONSTANTS::GAMEPLAY_SCENE);
            break;
        default:
            break;
    }
}
