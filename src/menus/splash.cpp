/*
 * Disables logging first, then leaves the wait and the scene change to a sequence, so OnStarted
 * returns at once.
 */
#include "menus/splash.h"

#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"
#include "profile/CONSTANTS.h"

void splash::OnStarted() {
    engine::Log::SetEnabled(false);
    StartSequence(OpenMainMenu());
}

engine::Sequence splash::OpenMainMenu() {
    co_await engine::WaitSeconds{kWaitSeconds};
    GetEngine().OpenScene(CONSTANTS::MAIN_MANU_SCENE);
}
