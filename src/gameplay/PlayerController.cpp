/*
 * Announces the two outcomes the car itself can cause: reaching the finish, and being wrecked by
 * traffic. The mode is read once at the start and decides whether the finish counts; traffic hits
 * count in every mode.
 */
#include "gameplay/PlayerController.h"

#include "analytics/Admob_LogHelper.h"
#include "gameplay/EventRelay.h"
#include "platform/engine/physics/Contact.h"
#include "platform/engine/storage/Log.h"
#include "profile/UserData.h"

namespace {
constexpr std::int32_t kFreeMode = 0;
constexpr std::int32_t kPoliceMode = 2;
constexpr std::int32_t kTrafficFailCode = 3;
}  // namespace

void PlayerController::OnStarted() {
    mode = UserData::GetUserData().ModeNumber();
}

void PlayerController::OnZoneEntered(const engine::Contact& contact) {
    if (mode == kFreeMode || mode == kPoliceMode) {
        return;
    }
    if (contact.otherTag == "Finished") {
        EventRelay::eventRelay(EventRelay::GameState::LevelComplete, *this);
    }
}

void PlayerController::OnCollisionBegin(const engine::Contact& contact) {
    if (contact.otherTag != "Traffic") {
        return;
    }
    engine::Log::Info("Reduced Health");
    --health;
    // Fails below zero, not at it: with health 3, the fourth hit is the one announced. The log
    // entry depends on what the relay returns.
    if (health < 0 && EventRelay::eventRelay(EventRelay::GameState::LeveFailed, *this)) {
        Admob_LogHelper::MissionOrLevelFailEventLog("_Level", kTrafficFailCode);
    }
}
