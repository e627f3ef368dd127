#include "profile/CONSTANTS.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Scene names are what the scene registry and the loading scene's stored target agree on,
// and the keys are what players' stored files hold: neither may drift.
TEST(Profile, SceneNamesAndKeysKeepTheirFixedTexts) {
    struct Row {
        std::string_view constant;
        std::string_view text;
    };
    const Row rows[] = {
        {CONSTANTS::MAIN_MANU_SCENE, "MainMenu"},
        {CONSTANTS::GAMEPLAY_SCENE, "GamePlay"},
        {CONSTANTS::CAR_SELECTION, "CarSelection"},
        {CONSTANTS::MODE_SELECTION, "ModeSelection"},
        {CONSTANTS::LEVEL_SELECTION, "LevelSelection"},
        {CONSTANTS::SELECTED_LEVEL_NUMBER, "LEVEL_NUMBER"},
        {CONSTANTS::SELECTED_MODE, "MD"},
        {CONSTANTS::SELECED_CAR, "CAR_NAME"},
        {CONSTANTS::USER_CASH, "CASH"},
        {CONSTANTS::COMPLETED_LEVELS_BASIC, "CL"},
        {CONSTANTS::USER_GOLD, "GOLD"},
        {CONSTANTS::GAME_START_FIRST_TIME, "GSFT"},
        {CONSTANTS::VOLUME, "VLM"},
        {CONSTANTS::MUSIC, "MSIC"},
        {CONSTANTS::QUALITY, "QLTY"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.constant, row.text);
    }
}

}  // namespace
