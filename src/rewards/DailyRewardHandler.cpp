/*
 * Runs a claim cycle from stored day flags, a stored day index and the time of the last claim.
 * Opening restores that time, and each physics step then checks whether 24 hours have passed and
 * offers the next day. A claim records the day and restarts the wait at once, while the coins are
 * credited later from the pop-up, either once or multiplied after an ad. The on-screen countdown
 * is separate from the due check, which compares clock times only.
 */
#include "rewards/DailyRewardHandler.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "ads/AdFacade.h"
#include "menus/TopBar.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneReference.h"
#include "platform/engine/storage/Log.h"

namespace {

constexpr std::string_view kLastClaimedKey = "LastClaimed";
// Holds the claimed day's index during the wait; once the wait is over, Check moves it to the day
// on offer.
constexpr std::string_view kLastClaimedDayKey = "lastClaimedDay";
// 1 once the day index has moved on for the current wait; a claim sets it back to 0.
constexpr std::string_view kClickedKey = "clicked";
// Seconds since the last claim, saved while the countdown runs and subtracted from its starting
// value on opening.
constexpr std::string_view kTimePassedKey = "Timepassed";
constexpr std::string_view kLeaveTimeKey = "LeaveTimeData";
constexpr std::string_view kShowIntKey = "ShowInt";
constexpr std::int32_t kShowIntRequest = 5;
constexpr double kPopupDelaySeconds = 0.5;
constexpr int kLastDay = DailyRewardHandler::kDays - 1;

std::string DayKey(std::int32_t day) {
    return "Day" + std::to_string(day);
}

bool IsDay(std::int32_t day) {
    return day >= 0 && day <= kLastDay;
}

/// The entry at `index`, empty when the list is shorter.
template <class T>
engine::Handle<T> At(const std::vector<engine::Handle<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

}  // namespace

void DailyRewardHandler::OnCreated() {
    engine::Preferences& prefs = GetEngine().Prefs();
    // With a scene value of 86400 and 3600 stored, the countdown resumes at 82800.
    timeRemaining -= prefs.ReadFloat(kTimePassedKey);
    const std::string lastClaimed = prefs.ReadText(kLastClaimedKey);
    if (!lastClaimed.empty()) {
        if (auto parsed = engine::DateTime::Parse(lastClaimed)) {
            const engine::DateTime now = GetEngine().Clock().LocalNow();
            oldDate = engine::StoredMomentAt(*parsed, now, kLastClaimedKey);
            if (oldDate != *parsed) {
                // Kept, so the next day falls due 24 hours from now, not on every opening.
                prefs.WriteText(kLastClaimedKey, oldDate.ToString());
            }
        } else {
            // An edited store or an older build's text: the calendar starts as never claimed.
            engine::Log::Error("The stored \"LastClaimed\" \"" + lastClaimed +
                               "\" is not a date and time; read as never claimed");
        }
    }
    // The reference time must be restored before this check, or each opening would count from the
    // earliest date and find a day due. The check may also move the day index on, which
    // ClaimedRewardDays then reads.
    Check();
    ClaimedRewardDays();
    activeCalimedOnes();
}

void DailyRewardHandler::OnFixedStep() {
    Check();
}

void DailyRewardHandler::OnQuit() {
    GetEngine().Prefs().WriteText(kLeaveTimeKey,
                                  std::to_string(GetEngine().Clock().LocalNow().ToBinary()));
}

bool DailyRewardHandler::DayHasFallenDue() const {
    // Exactly 24 hours already counts. A calendar never claimed measures from the earliest date,
    // so its first day is due at once.
    return GetEngine().Clock().LocalNow() - oldDate >=
           engine::Duration{engine::DateTime::kTicksPerDay};
}

void DailyRewardHandler::Check() {
    engine::Preferences& prefs = GetEngine().Prefs();
    currentDate = GetEngine().Clock().LocalNow();
    const engine::Duration sinceClaim = currentDate - oldDate;
    if (timeRemaining > 0.0f) {
        // The fixed step is subtracted because OnFixedStep calls this once per physics step;
        // calling it more often would make the countdown run fast.
        timeRemaining -= static_cast<float>(engine::Engine::kFixedStep);
        prefs.WriteFloat(kTimePassedKey, static_cast<float>(sinceClaim.TotalSeconds()));
        DisplayTime(timeRemaining);
    }
    if (!DayHasFallenDue()) {
        return;
    }
    // Day 0 is unclaimed on a fresh store and after a finished cycle. The stored index is then
    // offered as it is, since moving it on would skip the first day.
    if (prefs.ReadInt(DayKey(0)) != 1) {
        OfferDay(prefs.ReadInt(kLastClaimedDayKey));
        return;
    }
    timeRemaining = 0.0f;
    // The day index moves on once per wait, however long the player stayed away.
    if (prefs.ReadInt(kClickedKey) == 1) {
        // Without this return every physics step would advance the index. After day 2 is claimed,
        // the first due check stores 3, offers day 3 and sets the flag; later checks stop here.
        return;
    }
    const std::int32_t next = prefs.ReadInt(kLastClaimedDayKey) + 1;
    prefs.WriteInt(kLastClaimedDayKey, next);
    OfferDay(next);
    prefs.WriteInt(kClickedKey, 1);
}

void DailyRewardHandler::ClaimedRewardDays() {
    if (auto* panel = engine::Require(*this, dailyRewardPanel, "dailyRewardPanel")) {
        panel->SetSwitchedOn(true);
    }
    // Needed when the game is reopened with a day already on offer: Check then returns early
    // because the clicked flag is set, and the button is shown from here instead.
    if (IsDay(GetEngine().Prefs().ReadInt(kLastClaimedDayKey)) && DayHasFallenDue()) {
        OfferDay(GetEngine().Prefs().ReadInt(kLastClaimedDayKey));
        SetTimeTextEnabled(false);
    }
}

void DailyRewardHandler::activeCalimedOnes() {
    // The captions are not stored, so they are rebuilt from the day flags on each opening.
    for (int day = 0; day < kDays; ++day) {
        if (GetEngine().Prefs().ReadInt(DayKey(day)) != 1) {
            continue;
        }
        MarkCollected(day);
    }
}

void DailyRewardHandler::ClaimReward(std::int32_t i) {
    if (!IsDay(i)) {
        engine::Log::Error(
            fmt::format("There is no day {} to claim; days are 0 to {}", i, kLastDay));
        return;
    }
    engine::Preferences& prefs = GetEngine().Prefs();
    // Kept for the pop-up, whose buttons pay by this index after the claim has finished.
    dayNum = i;
    prefs.WriteInt(DayKey(i), 1);
    SetSwitchedOn(aCTIVATEDrEWARDiMG, i, "aCTIVATEDrEWARDiMG", false);
    MarkCollected(i);
    // Lets Check move the day index on once the new wait is over.
    prefs.WriteInt(kClickedKey, 0);
    LastClaimed = GetEngine().Clock().LocalNow();
    prefs.WriteText(kLastClaimedKey, LastClaimed.ToString());
    SetTimeTextEnabled(true);
    timeRemaining = kDaySeconds;
    // Claiming the last day starts a new cycle: the index returns to 0 and all seven flags are
    // cleared, including the one written above. The flag must therefore be set before this loop,
    // not after it.
    if (prefs.ReadInt(kLastClaimedDayKey) >= kLastDay) {
        prefs.WriteInt(kLastClaimedDayKey, 0);
        for (int day = 0; day < kDays; ++day) {
            prefs.WriteInt(DayKey(day), 0);
        }
    } else {
        prefs.WriteInt(kLastClaimedDayKey, i);
    }
    // Moves the in-memory reference time to now; otherwise the next check would still find the old
    // claim more than 24 hours back.
    ClaimedCheck(i);
    if (auto* text = engine::Require(*this, wonCashText, "wonCashText")) {
        // Only displays the amount; the coins are credited in PayOut.
        text->Content(std::to_string(Collect(dayNum)));
    }
    CallAfter(kPopupDelaySeconds, [this] { OpenPanel(); });
}

void DailyRewardHandler::ClaimedCheck(std::int32_t x) {
    oldDate = GetEngine().Clock().LocalNow();
    SetSwitchedOn(ClaimBtns, x, "ClaimBtns", false);
}

std::int32_t DailyRewardHandler::Collect(std::int32_t i) {
    return IsDay(i) ? kRewards[static_cast<std::size_t>(i)] : 0;
}

void DailyRewardHandler::OpenPanel() {
    if (auto* panel = engine::Require(*this, nextPanel, "nextPanel")) {
        panel->SetSwitchedOn(true);
    }
}

void DailyRewardHandler::CollectBtnPressed() {
    PayOut(Collect(dayNum));
}

void DailyRewardHandler::MultiplyRewardBtnPressed() {
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        // The ad may finish after this object is gone, so the callback holds a handle and pays
        // nothing when it no longer resolves.
        facade->ShowRewardedAdsBoth([self = engine::Handle<DailyRewardHandler>(*this)] {
            if (DailyRewardHandler* handler = self.Get()) {
                handler->MultiplyReward();
            }
        });
    }
}

void DailyRewardHandler::MultiplyReward() {
    // Day index 6 pays 5 * 7500 = 37500 coins.
    PayOut(kMultiplier * Collect(dayNum));
}

void DailyRewardHandler::PayOut(std::int32_t coins) {
    TopBar::PayGold(coins);
    if (auto* panel = engine::Require(*this, nextPanel, "nextPanel")) {
        panel->SetSwitchedOn(false);
    }
}

void DailyRewardHandler::back() {
    // With a facade, this method shows the ad and stores the request number but leaves the panels
    // as they are; switching them is the work of load().
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->ShowInterstitialAd();
        GetEngine().Prefs().WriteInt(kShowIntKey, kShowIntRequest);
    } else {
        load();
    }
}

void DailyRewardHandler::load() {
    if (auto* panel = engine::Require(*this, dailyRewardPanel, "dailyRewardPanel")) {
        panel->SetSwitchedOn(false);
    }
    if (auto* buttons = engine::Require(*this, mainMenuButtons, "mainMenuButtons")) {
        buttons->SetSwitchedOn(true);
    }
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->LoadInterstitialAd();
    }
}

void DailyRewardHandler::DisplayTime(float t) {
    // Casting drops the fractions, so 3725.9 shows as 01:02:05. The modulus of 48 lets a full day
    // read 24:00:00 instead of wrapping to zero.
    const auto hours = static_cast<int>(std::fmod(t / 3600.0f, 48.0f));
    const auto minutes = static_cast<int>(std::fmod(t / 60.0f, 60.0f));
    const auto seconds = static_cast<int>(std::fmod(t, 60.0f));
    if (auto* text = engine::Require(*this, timeText, "timeText")) {
        text->Content(fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds));
    }
}

void DailyRewardHandler::OfferDay(std::int32_t i) {
    // The index comes from the stored preferences, so a value outside 0 to 6 is ignored here.
    if (IsDay(i)) {
        SetSwitchedOn(ClaimBtns, i, "ClaimBtns", true);
        SetSwitchedOn(aCTIVATEDrEWARDiMG, i, "aCTIVATEDrEWARDiMG", false);
    }
}

void DailyRewardHandler::SetSwitchedOn(
    const std::vector<engine::Handle<engine::SceneObject>>& objects, int index, const char* field,
    bool active) {
    // A list that is too short yields an empty handle from At, so the entry is handled as an unset
    // reference and not read out of bounds.
    engine::SetRequiredActive(*this, At(objects, index),
                              engine::ListField(field, static_cast<std::size_t>(index)), active);
}

void DailyRewardHandler::MarkCollected(int day) {
    if (auto* text = engine::Require(*this, At(Claimed, day),
                                     engine::ListField("Claimed", static_cast<std::size_t>(day)))) {
        text->Content("COLLECTED");
    }
}

void DailyRewardHandler::SetTimeTextEnabled(bool enabled) {
    if (auto* text = engine::Require(*this, timeText, "timeText")) {
        text->enabled = enabled;
    }
}
