/*
 * Keeps a daily reward in two stored preferences, the time of the last claim and the index of the
 * next day, and works out what the screen shows from them on each call. Both buttons end in Claim,
 * one directly and one through the video's payout, and Claim checks for itself that today is still
 * open. Activation subscribes the buttons and deactivation releases them, while each frame step
 * redraws.
 */
#include "platform/calendar/RewardCalendar.h"
#include "platform/engine/scene/SceneReference.h"

#include <optional>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"

namespace calendar {

// Compares calendar dates, not elapsed hours: a claim at 23:59 can be followed by another at
// 00:01. Nothing stored, or text that does not parse, counts as claimable.
bool RewardCalendar::CanClaim() const {
    const std::string stored = GetEngine().Prefs().ReadText(LastClaimKey());
    if (stored.empty()) {
        return true;
    }
    const std::optional<engine::DateTime> last = engine::DateTime::Parse(stored);
    if (!last) {
        return true;  // reported when the screen opens
    }
    return GetEngine().Clock().LocalNow().Date() > last->Date();
}

std::int32_t RewardCalendar::Day() const {
    const auto count = static_cast<std::int32_t>(rewards.size());
    const std::int32_t day = GetEngine().Prefs().ReadInt(DayKey());
    // The remainder keeps an old index valid after the list gets shorter: a stored 9 with 7
    // rewards gives 2. An empty list or a negative index gives 0.
    return count > 0 && day >= 0 ? day % count : 0;
}

std::int32_t RewardCalendar::TodaysReward() const {
    return rewards.empty() ? 0 : rewards[static_cast<std::size_t>(Day())];
}

bool RewardCalendar::Claim() {
    if (!CanClaim() || rewards.empty()) {
        return false;
    }
    // Read before the day is stored, since TodaysReward follows the stored day and would give
    // tomorrow's coins afterwards.
    const std::int32_t coins = TodaysReward();
    engine::Preferences& prefs = GetEngine().Prefs();
    prefs.WriteText(LastClaimKey(), GetEngine().Clock().LocalNow().ToString());
    // Wraps after the last reward: with 7 rewards, day 6 is followed by (6 + 1) % 7 = 0.
    prefs.WriteInt(DayKey(), (Day() + 1) % static_cast<std::int32_t>(rewards.size()));
    if (payReward) {
        payReward(coins);
    }
    Refresh();
    return true;
}

void RewardCalendar::WatchVideo() {
    if (!CanClaim() || !showRewardedVideo) {
        return;
    }
    // The payout may run after this calendar is gone, so it holds a handle and checks it instead
    // of capturing this.
    showRewardedVideo([self = engine::Handle<RewardCalendar>(*this)] {
        RewardCalendar* calendar = self.Get();
        if (calendar == nullptr) {
            return;
        }
        const std::int32_t coins = calendar->TodaysReward();
        // Claim fails if today's reward was taken while the video ran; the callback is then
        // skipped.
        if (calendar->Claim() && calendar->videoRewardClaimed) {
            calendar->videoRewardClaimed(coins);
        }
    });
}

void RewardCalendar::OnActivated() {
    engine::Preferences& prefs = GetEngine().Prefs();
    const std::string stored = prefs.ReadText(LastClaimKey());
    const std::optional<engine::DateTime> last = engine::DateTime::Parse(stored);
    if (!stored.empty() && !last) {
        engine::Log::Error("The stored \"" + LastClaimKey() + "\" \"" + stored +
                           "\" is not a date and time; today's reward is claimable");
    } else if (last) {
        // A claim stored by a clock set ahead counts from now: tomorrow's reward comes tomorrow.
        const engine::DateTime now = GetEngine().Clock().LocalNow();
        if (engine::StoredMomentAt(*last, now, LastClaimKey()) != *last) {
            prefs.WriteText(LastClaimKey(), now.ToString());
        }
    }
    // Passing this as the owner is what lets OnDeactivated find and release the listener.
    if (auto* button = engine::Require(*this, claimButton, "claimButton")) {
        button->clicked.Subscribe([this] { Claim(); }, this);
    }
    if (auto* button = engine::Require(*this, videoButton, "videoButton")) {
        button->clicked.Subscribe([this] { WatchVideo(); }, this);
    }
    Refresh();
}

void RewardCalendar::OnDeactivated() {
    for (const auto& handle : {claimButton, videoButton}) {
        if (engine::Button* button = handle.Get()) {
            button->clicked.RemoveListenersOf(this);
        }
    }
}

// The day can turn while the screen is open.
void RewardCalendar::OnFrameStep() {
    Refresh();
}

void RewardCalendar::Refresh() {
    const bool claimable = CanClaim();
    if (auto* text = engine::Require(*this, rewardText, "rewardText")) {
        // Days are stored from 0 but shown from 1: day 0 of the default list reads "DAY 1: 100".
        text->Content(claimable ? "DAY " + std::to_string(Day() + 1) + ": " +
                                      std::to_string(TodaysReward())
                                : "COME BACK TOMORROW");
    }
    for (const auto& handle : {claimButton, videoButton}) {
        if (engine::Button* button = handle.Get()) {
            button->interactable = claimable;
        }
    }
}

}  // namespace calendar
