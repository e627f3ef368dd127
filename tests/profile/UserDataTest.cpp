/*
 * The player's profile is a single shared object whose values live in the preferences of the
 * running engine. Each test or case therefore creates its own Engine first, which gives it an
 * empty store, and only then calls the profile. Most checks go through the profile on one side and
 * directly to a stored key on the other, so they pin down the key texts as well as the values.
 * Gold changes are also judged by the lines they log.
 */
#include "profile/UserData.h"

#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Engine;

UserData& Profile() {
    return UserData::GetUserData();
}

// Keeps the order of the lines and drops their levels, so tests can compare the whole output at
// once.
std::vector<std::string> Texts(const engine::MemoryLogSink& sink) {
    std::vector<std::string> texts;
    for (const auto& line : sink.Lines()) {
        texts.push_back(line.text);
    }
    return texts;
}

TEST(Profile, FreshInstallationReadsZero) {
    Engine engine;
    EXPECT_EQ(Profile().GetUserGold(), 0);
    EXPECT_EQ(Profile().GetUserCash(), 0);
    EXPECT_EQ(Profile().GetCompletedLevel(), 0);
    EXPECT_EQ(Profile().GetSelectedLevel(), 0);
    EXPECT_EQ(Profile().SelectedLevel(), 0);
    EXPECT_EQ(Profile().ModeNumber(), 0);
    EXPECT_EQ(Profile().SelectCar(), 0);
    EXPECT_EQ(Profile().QualityIndex(), 0);
    EXPECT_EQ(Profile().Valume(), 0.0f);
    EXPECT_EQ(Profile().Music(), 0.0f);
}

TEST(Profile, EveryScreenGetsTheSameProfileAndItReadsTheRunningStore) {
    UserData* first = nullptr;
    {
        // The inner block ends this engine before the next one starts, while the pointer to the
        // profile stays valid.
        Engine engine;
        first = &UserData::GetUserData();
        first->AddGold(40);
        EXPECT_EQ(first->GetUserGold(), 40);
    }
    Engine next;
    EXPECT_EQ(&UserData::GetUserData(), first);
    EXPECT_EQ(first->GetUserGold(), 0);  // nothing kept from the previous store
}

TEST(Profile, GoldChangesStopAtThe32BitLimitsWithOneWarning) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* name;
        std::int32_t balance;
        bool add;
        std::int32_t amount;
        std::int32_t expected;
    };
    // 2,147,483,600 + 250 would be 203 above the largest value, so the balance stops there. In the
    // last case 0 - kMin is 2,147,483,648, one too many for 32 bits, and kMin cannot be negated in
    // 32 bits either.
    const Case cases[] = {
        {"add", 250, true, 100, 350},
        {"add negative", 10, true, -20, -10},
        {"reduce below zero", 50, false, 80, -30},
        {"reduce negative", 5, false, -5, 10},
        {"add up to the top", kMax - 250, true, 250, kMax},
        {"add past the top stays at the top", 2'147'483'600, true, 250, kMax},
        {"add negative past the bottom", kMin + 5, true, -20, kMin},
        {"reduce past the bottom stays at the bottom", kMin, false, 1, kMin},
        {"reduce by the most negative amount", 0, false, kMin, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        // Stored before the log is captured, so the capture covers the gold change alone.
        engine.Prefs().WriteInt("GOLD", c.balance);
        engine::LogCapture log;
        if (c.add) {
            Profile().AddGold(c.amount);
        } else {
            Profile().ReducedGold(c.amount);
        }
        EXPECT_EQ(engine.Prefs().ReadInt("GOLD"), c.expected);
        EXPECT_EQ(Profile().GetUserGold(), c.expected);
        // Worked out in 64 bits, where neither the sum nor the negated amount can overflow.
        const std::int64_t exact =
            std::int64_t{c.balance} + (c.add ? std::int64_t{c.amount} : -std::int64_t{c.amount});
        int warnings = 0;
        for (const engine::LogLine& line : log.Sink().Lines()) {
            warnings += line.level == engine::LogLevel::Warning ? 1 : 0;
        }
        // A warning is due only when the result was cut off. Landing exactly on the limit, as in
        // "add up to the top", gives none.
        EXPECT_EQ(warnings, exact == c.expected ? 0 : 1);
    }
}

TEST(Profile, GoldChangesWriteTheirLogLines) {
    Engine engine;
    engine.Prefs().WriteInt("GOLD", 250);
    engine::LogCapture log;
    Profile().AddGold(100);
    // The amount follows the text without a space, and the second line gives the balance after the
    // change: 250 + 100 = 350.
    EXPECT_EQ(Texts(log.Sink()),
              (std::vector<std::string>{"Adding Gold amount100", "Adding total Gold amount350"}));

    // Emptied before each change, so every comparison sees the lines of one call only.
    log.Sink().Clear();
    Profile().ReducedGold(400);
    // A reduction logs one line without numbers, even though 350 - 400 takes the balance below
    // zero.
    EXPECT_EQ(Texts(log.Sink()), (std::vector<std::string>{"Reducing Gold"}));
    EXPECT_EQ(Profile().GetUserGold(), -50);

    log.Sink().Clear();
    Profile().AddGold(-7);
    EXPECT_EQ(Texts(log.Sink()),
              (std::vector<std::string>{"Adding Gold amount-7", "Adding total Gold amount-57"}));
}

TEST(Profile, CompletedLevelsNeverFall) {
    struct Case {
        std::int32_t stored;
        std::int32_t completed;
        std::int32_t expected;
    };
    // The larger of the two numbers wins, so replaying level 3 after reaching 5 keeps 5, and -1
    // does not lower a stored 0.
    const Case cases[] = {{5, 3, 5}, {5, 5, 5}, {5, 6, 6}, {0, 0, 0}, {0, 2, 2}, {0, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " then " << c.completed);
        Engine engine;
        engine.Prefs().WriteInt("CL", c.stored);
        // The mission form keeps its own record under the mission's name and must follow the same
        // rule.
        engine.Prefs().WriteInt("Desert", c.stored);
        Profile().SetLevelComplete(c.completed);
        Profile().SetLevelComplete(c.completed, "Desert");
        EXPECT_EQ(engine.Prefs().ReadInt("CL"), c.expected);
        EXPECT_EQ(Profile().GetCompletedLevel(), c.expected);
        EXPECT_EQ(Profile().GetCompletedLevel("Desert"), c.expected);
    }
}

TEST(Profile, MissionFormsUseOnlyTheirOwnKey) {
    Engine engine;
    EXPECT_EQ(Profile().GetCompletedLevel("Mountain"), 0);
    Profile().SetLevelComplete(4, "Mountain");
    EXPECT_EQ(engine.Prefs().ReadInt("Mountain"), 4);
    // Asks whether the key exists, since reading it would give 0 for a missing key too.
    EXPECT_FALSE(engine.Prefs().Holds("CL"));
    EXPECT_EQ(Profile().GetCompletedLevel(), 0);
}

TEST(Profile, ChoicesAndSettingsLiveUnderTheirKeysUnchecked) {
    struct IntProperty {
        const char* key;
        std::function<void(std::int32_t)> write;
        std::function<std::int32_t()> read;
    };
    // LEVEL_NUMBER appears twice because SelectedLevel and GetSelectedLevel both have to read the
    // same key.
    const IntProperty ints[] = {
        {"LEVEL_NUMBER", [](std::int32_t v) { Profile().SelectedLevel(v); },
         [] { return Profile().SelectedLevel(); }},
        {"LEVEL_NUMBER", [](std::int32_t v) { Profile().SelectedLevel(v); },
         [] { return Profile().GetSelectedLevel(); }},
        {"MD", [](std::int32_t v) { Profile().ModeNumber(v); },
         [] { return Profile().ModeNumber(); }},
        {"CAR_NAME", [](std::int32_t v) { Profile().SelectCar(v); },
         [] { return Profile().SelectCar(); }},
        {"QLTY", [](std::int32_t v) { Profile().QualityIndex(v); },
         [] { return Profile().QualityIndex(); }},
    };
    for (const IntProperty& p : ints) {
        SCOPED_TRACE(p.key);
        Engine engine;
        p.write(7);  // beyond every list and mode: stored as it is
        EXPECT_EQ(engine.Prefs().ReadInt(p.key), 7);
        // Writing and reading are checked separately against the store. A write and a read that
        // shared the same wrong key would otherwise agree with each other.
        engine.Prefs().WriteInt(p.key, -3);
        EXPECT_EQ(p.read(), -3);
    }

    struct FloatProperty {
        const char* key;
        std::function<void(float)> write;
        std::function<float()> read;
    };
    const FloatProperty floats[] = {
        {"VLM", [](float v) { Profile().Valume(v); }, [] { return Profile().Valume(); }},
        {"MSIC", [](float v) { Profile().Music(v); }, [] { return Profile().Music(); }},
    };
    for (const FloatProperty& p : floats) {
        SCOPED_TRACE(p.key);
        Engine engine;
        // Above 1 on purpose, to show that the value is not limited. 1.5 and 0.25 are exact in
        // binary, so they can be compared for equality.
        p.write(1.5f);
        EXPECT_EQ(engine.Prefs().ReadFloat(p.key), 1.5f);
        engine.Prefs().WriteFloat(p.key, 0.25f);
        EXPECT_EQ(p.read(), 0.25f);
    }
}

TEST(Profile, CashIsReadFromItsKey) {
    Engine engine;
    engine.Prefs().WriteInt("CASH", 900);
    EXPECT_EQ(Profile().GetUserCash(), 900);
}

TEST(Profile, UnlocksWriteTheGivenNumber) {
    Engine engine;
    // A key that was never written counts as locked.
    EXPECT_FALSE(Profile().IsSkinUnlocked("NeverWritten"));
    Profile().UnlockSingleCar("Roadster", 3);
    // The given number itself is stored, not just a flag, and 3 reads as unlocked.
    EXPECT_EQ(engine.Prefs().ReadInt("Roadster"), 3);
    EXPECT_TRUE(Profile().IsSkinUnlocked("Roadster"));
    Profile().UnlockCarSkins("Car_2", 2);
    EXPECT_EQ(engine.Prefs().ReadInt("Car_2"), 2);
    // Writing 0 locks the skin again, so these calls can also take an unlock back.
    Profile().UnlockCarSkins("Car_2", 0);
    EXPECT_FALSE(Profile().IsSkinUnlocked("Car_2"));
}

TEST(Profile, FirstStartIsMarkedOnlyWhileUnmarked) {
    Engine engine;
    Profile().IsFirstTime();
    EXPECT_EQ(engine.Prefs().ReadInt("GSFT"), 1);
    // A mark other than 1 makes an overwrite visible: if the second call wrote again, the value
    // would fall back to 1.
    engine.Prefs().WriteInt("GSFT", 2);
    Profile().IsFirstTime();
    EXPECT_EQ(engine.Prefs().ReadInt("GSFT"), 2);
}

}  // namespace
