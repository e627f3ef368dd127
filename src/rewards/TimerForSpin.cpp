/*
 * Grants a free spin each time an hour has passed since a stored local time. Activation reads that
 * time from the preferences, each frame recomputes what is left from the clock, and a grant adds
 * to the stored count of spins, restarts the hour and switches the object off. Because the wait is
 * a clock difference and not a sum of frames, it also runs on while the object is off or the game
 * is closed.
 */
#include "rewards/TimerForSpin.h"

#include <fmt/format.h>

#include <string>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneReference.h"
#include "platform/engine/storage/Log.h"
#include "rewards/FreeSpins.h"

const engine::Duration TimerForSpin::nextFreeTurn = engine::Duration::FromHours(1);
bool TimerForSpin::isSpinActivated = false;

namespace {

/// "H:mm:ss" of the hours, minutes and seconds parts of a span (days are not shown).
std::string Countdown(engine::Duration left) {
    // Whole seconds only, the fraction is cut: 3599.9 seconds left gives 3599 and reads 0:59:59.
    const std::int64_t seconds = left.ticks / engine::Duration::kTicksPerSecond;
    return fmt::format("Free Spin in: {}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60,
                       seconds % 60);
}

}  // namespace

void TimerForSpin::OnActivated() {
    const engine::DateTime now = GetEngine().Clock().LocalNow();
    // With nothing stored yet the default is the current time, so a first run waits the full hour.
    const std::string stored = GetEngine().Prefs().ReadText(TIMER_KEY, now.ToString());
    if (auto parsed = engine::DateTime::Parse(stored)) {
        // Stored again as it is read when the timer leaves the screen.
        timeStamp = engine::StoredMomentAt(*parsed, now, TIMER_KEY);
    } else {
        // An edited store or an older build's text: the spin is due at once.
        engine::Log::Error("The stored \"TIMER_KEY\" \"" + stored +
                           "\" is not a date and time; a free spin is due");
        timeStamp = engine::DateTime::MinValue();
    }
}

void TimerForSpin::OnFrameStep() {
    remainingTime = nextFreeTurn - (GetEngine().Clock().LocalNow() - timeStamp);
    // A set flag holds back the next grant for one frame: the countdown shows, the flag clears,
    // and an hour already over is granted on the following frame.
    if (remainingTime.TotalMinutes() > 0.0 || isSpinActivated) {
        if (auto* text = engine::Require(*this, timerText, "timerText")) {
            text->Content(Countdown(remainingTime));
        }
        isSpinActivated = false;
    } else {
        if (auto* text = engine::Require(*this, timerText, "timerText")) {
            text->Content("One Free Spin Available");
        }
        ActivateFreeSpin();
    }
}

void TimerForSpin::ActivateFreeSpin() {
    engine::Preferences& prefs = GetEngine().Prefs();
    FreeSpins::Store(prefs, FreeSpins::Left(prefs) + 1);
    if (auto* price = engine::Require(*this, PriceText, "PriceText")) {
        price->Content(FreeSpins::Caption(FreeSpins::Left(prefs)));
    }
    isSpinActivated = true;
    timeStamp = GetEngine().Clock().LocalNow();
    if (auto* button = engine::Require(*this, SpinButton, "SpinButton")) {
        button->interactable = true;
    }
    // Comes last because switching off leads to OnDeactivated, which stores timeStamp; the new
    // hour must be set by then.
    Object().SetSwitchedOn(false);
}

void TimerForSpin::OnDeactivated() {
    StoreTimeStamp();
}

void TimerForSpin::OnApplicationPaused(bool paused) {
    if (paused) {
        StoreTimeStamp();
    }
}

void TimerForSpin::OnQuit() {
    StoreTimeStamp();
}

void TimerForSpin::StoreTimeStamp() {
    GetEngine().Prefs().WriteText(TIMER_KEY, timeStamp.ToString());
    GetEngine().Prefs().Save();
}
