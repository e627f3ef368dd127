#pragma once

#include <cstdint>
#include <string_view>

/// Names of the scenes and of the profile's stored keys. Holds constants only.
class CONSTANTS final {
  public:
    CONSTANTS() = delete;

    static constexpr std::string_view MAIN_MANU_SCENE = "MainMenu";
    static constexpr std::string_view GAMEPLAY_SCENE = "GamePlay";
    static constexpr std::string_view CAR_SELECTION = "CarSelection";
    static constexpr std::string_view MODE_SELECTION = "ModeSelection";
    static constexpr std::string_view LEVEL_SELECTION = "LevelSelection";

    static constexpr std::string_view SELECTED_LEVEL_NUMBER = "LEVEL_NUMBER";
    static constexpr std::string_view SELECTED_MODE = "MD";
    /// Holds the garage's chosen car as an index into the gameplay scene's vehicle list.
    static constexpr std::string_view SELECED_CAR = "CAR_NAME";
    static constexpr std::string_view USER_CASH = "CASH";
    static constexpr std::string_view COMPLETED_LEVELS_BASIC = "CL";
    static constexpr std::string_view USER_GOLD = "GOLD";
    static constexpr std::string_view GAME_START_FIRST_TIME = "GSFT";
    static constexpr std::string_view VOLUME = "VLM";
    static constexpr std::string_view MUSIC = "MSIC";
    static constexpr std::string_view QUALITY = "QLTY";
    /// The quality index in effect until the player chooses one: high, everything drawn.
    static constexpr std::int32_t UNCHOSEN_QUALITY = 2;
};
