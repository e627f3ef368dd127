/*
 * Reads and writes the player's values straight through to the current engine's preferences, with
 * no cached copy to keep in step. Gold changes pass through a saturating addition before they are
 * stored, and level progress passes through a helper that refuses lower values. The remaining
 * setters store what they are given without a range check, so callers must pass valid indexes and
 * volumes.
 */
#include "profile/UserData.h"

#include <limits>
#include <string>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"
#include "profile/CONSTANTS.h"

namespace {

// Looked up on every call instead of being kept, because the profile is a static object and must
// follow whichever engine is current. An engine must therefore exist before any profile value is
// used.
engine::Preferences& Store() {
    return engine::Engine::Current().Prefs();
}

void RaiseCount(std::string_view key, std::int32_t levelNumber) {
    // With 3 stored, level 2 changes nothing and level 5 writes 5. An absent key counts as 0, so a
    // negative level is not stored there.
    if (levelNumber >= Store().ReadInt(key)) {
        Store().WriteInt(key, levelNumber);
    }
}

}  // namespace

std::int32_t AddToBalance(std::int32_t balance, std::int64_t amount) {
    using Limits = std::numeric_limits<std::int32_t>;
    // The sum is formed in 64 bits so that passing the limit can be detected: 2147483647 + 1
    // becomes 2147483648 here, and 2147483647 is returned.
    const std::int64_t sum = std::int64_t{balance} + amount;
    if (sum > Limits::max() || sum < Limits::min()) {
        const std::int32_t held = sum > Limits::max() ? Limits::max() : Limits::min();
        engine::Log::Warning("A balance of " + std::to_string(balance) + " and " +
                             std::to_string(amount) + " more would pass the limit; it stays at " +
                             std::to_string(held));
        return held;
    }
    return static_cast<std::int32_t>(sum);
}

UserData& UserData::GetUserData() {
    static UserData profile;
    return profile;
}

std::int32_t UserData::GetUserGold() const {
    return Store().ReadInt(CONSTANTS::USER_GOLD);
}

void UserData::AddGold(std::int32_t goldAmount) {
    engine::Log::Info("Adding Gold amount" + std::to_string(goldAmount));
    const std::int32_t total = AddToBalance(GetUserGold(), goldAmount);
    engine::Log::Info("Adding total Gold amount" + std::to_string(total));
    Store().WriteInt(CONSTANTS::USER_GOLD, total);
}

void UserData::ReducedGold(std::int32_t goldAmount) {
    engine::Log::Info("Reducing Gold");
    // The amount is widened before it is negated, since the lowest 32-bit value has no positive
    // counterpart in 32 bits. There is no floor at zero: a balance of 100 reduced by 150 is stored
    // as -50.
    Store().WriteInt(CONSTANTS::USER_GOLD, AddToBalance(GetUserGold(), -std::int64_t{goldAmount}));
}

std::int32_t UserData::GetUserCash() const {
    return Store().ReadInt(CONSTANTS::USER_CASH);
}

std::int32_t UserData::GetCompletedLevel() const {
    return GetCompletedLevel(CONSTANTS::COMPLETED_LEVELS_BASIC);
}

void UserData::SetLevelComplete(std::int32_t levelNumber) {
    RaiseCount(CONSTANTS::COMPLETED_LEVELS_BASIC, levelNumber);
}

std::int32_t UserData::GetCompletedLevel(std::string_view missionName) const {
    return Store().ReadInt(missionName);
}

void UserData::SetLevelComplete(std::int32_t levelNumber, std::string_view missionName) {
    RaiseCount(missionName, levelNumber);
}

std::int32_t UserData::GetSelectedLevel() const {
    return SelectedLevel();
}

std::int32_t UserData::SelectedLevel() const {
    return Store().ReadInt(CONSTANTS::SELECTED_LEVEL_NUMBER);
}

void UserData::SelectedLevel(std::int32_t value) {
    Store().WriteInt(CONSTANTS::SELECTED_LEVEL_NUMBER, value);
}

std::int32_t UserData::ModeNumber() const {
    return Store().ReadInt(CONSTANTS::SELECTED_MODE);
}

void UserData::ModeNumber(std::int32_t value) {
    Store().WriteInt(CONSTANTS::SELECTED_MODE, value);
}

std::int32_t UserData::SelectCar() const {
    return Store().ReadInt(CONSTANTS::SELECED_CAR);
}

void UserData::SelectCar(std::int32_t value) {
    Store().WriteInt(CONSTANTS::SELECED_CAR, value);
}

float UserData::Valume() const {
    return Store().ReadFloat(CONSTANTS::VOLUME);
}

void UserData::Valume(float value) {
    Store().WriteFloat(CONSTANTS::VOLUME, value);
}

float UserData::Music() const {
    return Store().ReadFloat(CONSTANTS::MUSIC);
}

void UserData::Music(float value) {
    Store().WriteFloat(CONSTANTS::MUSIC, value);
}

std::int32_t UserData::QualityIndex() const {
    return Store().ReadInt(CONSTANTS::QUALITY);
}

void UserData::QualityIndex(std::int32_t value) {
    Store().WriteInt(CONSTANTS::QUALITY, value);
}

void UserData::IsFirstTime() {
    // An absent key and a stored 0 both count as not yet marked.
    if (Store().ReadInt(CONSTANTS::GAME_START_FIRST_TIME) == 0) {
        Store().WriteInt(CONSTANTS::GAME_START_FIRST_TIME, 1);
    }
}

void UserData::UnlockSingleCar(std::string_view key, std::int32_t carIndex) {
    Store().WriteInt(key, carIndex);
}

void UserData::UnlockCarSkins(std::string_view key, std::int32_t car_number) {
    Store().WriteInt(key, car_number);
}

bool UserData::IsSkinUnlocked(std::string_view key) const {
    // The number itself does not matter: a 3 written by UnlockCarSkins reads as unlocked, a 0 as
    // locked.
    return Store().ReadInt(key) != 0;
}
