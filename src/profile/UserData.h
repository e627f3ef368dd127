#pragma once

#include <cstdint>
#include <string_view>

/// `balance` + `amount`, held at the 32-bit limits instead of wrapping past them, with one
/// warning line when it is held. Every addition to a stored coin balance goes through it.
std::int32_t AddToBalance(std::int32_t balance, std::int64_t amount);

/// The player profile: coin balance, level progress, current choices and settings. It keeps
/// nothing itself; every call reads or writes the stored preferences of the running engine,
/// so two screens always see the same values. Main thread only.
class UserData {
  public:
    /// The single profile, created on the first call.
    static UserData& GetUserData();

    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    std::int32_t GetUserGold() const;
    /// Adds to the balance; a negative amount is added too. The balance stops at the 32-bit
    /// limits (AddToBalance).
    void AddGold(std::int32_t goldAmount);
    /// Takes from the balance, down to the 32-bit limit; sellers check GetUserGold() first.
    void ReducedGold(std::int32_t goldAmount);
    std::int32_t GetUserCash() const;

    /// Index of the highest level the player may open.
    std::int32_t GetCompletedLevel() const;
    /// Raises the completed-level count to `levelNumber`; it never falls.
    void SetLevelComplete(std::int32_t levelNumber);
    /// The count kept under the key `missionName`, 0 when absent.
    std::int32_t GetCompletedLevel(std::string_view missionName) const;
    /// Raises the count under the key `missionName` to `levelNumber`; it never falls.
    void SetLevelComplete(std::int32_t levelNumber, std::string_view missionName);

    std::int32_t GetSelectedLevel() const;
    /// 0-based index into the gameplay scene's level list.
    std::int32_t SelectedLevel() const;
    void SelectedLevel(std::int32_t value);
    /// 0 free mode, 1 level mode, 2 police mode.
    std::int32_t ModeNumber() const;
    void ModeNumber(std::int32_t value);
    /// 0-based index into the gameplay scene's vehicle list.
    std::int32_t SelectCar() const;
    void SelectCar(std::int32_t value);
    /// Sound volume, 0 to 1.
    float Valume() const;
    void Valume(float value);
    /// Music volume, 0 to 1.
    float Music() const;
    void Music(float value);
    std::int32_t QualityIndex() const;
    void QualityIndex(std::int32_t value);

    /// Marks the first start; later calls change nothing.
    void IsFirstTime();
    void UnlockSingleCar(std::string_view key, std::int32_t carIndex);
    void UnlockCarSkins(std::string_view key, std::int32_t car_number);
    /// True when the integer under `key` is non-zero.
    bool IsSkinUnlocked(std::string_view key) const;

  private:
    UserData() = default;
};
