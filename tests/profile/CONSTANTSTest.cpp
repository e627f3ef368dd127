#include "profile/CONSTANTS.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/scene/Engine.h"
#include "profile/UserData.h"

namespace {

// A player's stored file holds the keys as earlier versions of the game wrote them: the
// profile reads and writes its values under the same texts, so no player loses a coin, a
// level or a setting when the game updates.
TEST(Profile, AStoredFileOfAnEarlierVersionKeepsItsMeaning) {
    engine::Engine engine;
    UserData& profile = UserData::GetUserData();
    struct Row {
        const char* storedKey;
        std::int32_t stored;
        std::function<std::int32_t()> read;
        std::function<void(std::int32_t)> write;
    };
    const Row rows[] = {
        {"GOLD", 12500, [&] { return profile.GetUserGold(); },
         [&](std::int32_t v) { profile.AddGold(v - profile.GetUserGold()); }},
        {"CASH", 40, [&] { return profile.GetUserCash(); }, nullptr},
        {"CL", 7, [&] { return profile.GetCompletedLevel(); },
         [&](std::int32_t v) { profile.SetLevelComplete(v); }},
        {"LEVEL_NUMBER", 3, [&] { return profile.SelectedLevel(); },
         [&](std::int32_t v) { profile.SelectedLevel(v); }},
        {"MD", 2, [&] { return profile.ModeNumber(); },
         [&](std::int32_t v) { profile.ModeNumber(v); }},
        {"CAR_NAME", 4, [&] { return profile.SelectCar(); },
         [&](std::int32_t v) { profile.SelectCar(v); }},
        {"QLTY", 1, [&] { return profile.QualityIndex(); },
         [&](std::int32_t v) { profile.QualityIndex(v); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.storedKey);
        engine.Prefs().WriteInt(row.storedKey, row.stored);
        EXPECT_EQ(row.read(), row.stored);
        if (row.write) {
            row.write(row.stored + 1);
            EXPECT_EQ(engine.Prefs().ReadInt(row.storedKey), row.stored + 1);
        }
    }
    engine.Prefs().WriteFloat("VLM", 0.25f);
    engine.Prefs().WriteFloat("MSIC", 0.75f);
    EXPECT_EQ(profile.Valume(), 0.25f);
    EXPECT_EQ(profile.Music(), 0.75f);
    profile.IsFirstTime();
    EXPECT_EQ(engine.Prefs().ReadInt("GSFT"), 1);
}

}  // namespace
