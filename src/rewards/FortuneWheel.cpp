/*
 * Carries a spin from the button press to the paid prize. SpinBtnPressed leads, directly or
 * through a rewarded ad, to onClickSpinNow, which checks the balance and starts RotateWheel;
 * shortly after the wheel stops, GivePrize pays the selected segment and opens the panel. The
 * selection in _selectReward is shared by all these steps: it decides the payout, the picture and
 * what a further ad multiplies, until ClosePanel sets it back to 0. The balance lives in _coins
 * and reaches the preferences in OnQuit.
 */
#include "rewards/FortuneWheel.h"

#include <algorithm>
#include <cmath>

#include "ads/AdFacade.h"
#include "menus/TopBar.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneReference.h"
#include "platform/engine/tween/Tween.h"
#include "profile/UserData.h"
#include "rewards/FortuneWheelConfig.h"
#include "rewards/FreeSpins.h"

namespace {

constexpr std::int32_t kStopSteps = 12;
constexpr double kPrizeDelaySeconds = 0.5;
constexpr double kGiftDelaySeconds = 1.0;
constexpr double kCloseAfterMultiplySeconds = 2.0;
constexpr double kBalanceCountSeconds = 1.5;
constexpr double kMultiplyCountSeconds = 1.0;
constexpr double kPanelShowSeconds = 0.5;
constexpr double kPanelControlsSeconds = 0.25;
constexpr std::int32_t kTenXMultiplyPrize = 8000;
constexpr std::int32_t kFreeSpinsPerMultiply = 5;

engine::Handle<FortuneWheel> found;

// Turns the wheel to `degrees` about its axis, if it is still there.
void TurnWheelTo(const engine::Handle<engine::SceneObject>& wheel, float degrees) {
    if (engine::SceneObject* live = wheel.Get()) {
        // Read the whole rotation first, so that writing it back changes z and keeps x and y.
        engine::Vec3 euler = live->GetTransform().LocalEuler();
        euler.z = degrees;
        live->GetTransform().LocalEuler(euler);
    }
}

bool IsCoinSegment(std::int32_t index) {
    return index % 2 == 0;
}

// Wraps a member function as an ad payout. The lambda holds a handle instead of a raw pointer
// because the ad can finish after the wheel is gone; the payout then does nothing.
template <class Operation>
RewardUserDelegate Later(FortuneWheel& wheel, Operation operation) {
    return [self = engine::Handle<FortuneWheel>(wheel), operation] {
        if (FortuneWheel* live = self.Get()) {
            (live->*operation)();
        }
    };
}

}  // namespace

FortuneWheel* FortuneWheel::Instance() {
    // The handle tests false before the first lookup and again once its wheel is gone, so the
    // wheel of a later screen is looked up afresh.
    if (!found && engine::Engine::HasCurrent()) {
        found = engine::Engine::Current().FindFirst<FortuneWheel>();
    }
    return found.Get();
}

// ---- waking and persistence

void FortuneWheel::OnCreated() {
    engine::Preferences& prefs = GetEngine().Prefs();
    // Tests for the key, not its value: a player who has used up the spins has 0 stored and gets
    // no new one here.
    if (!prefs.Holds(FreeSpins::kTotalFreeSpinsKey)) {
        FreeSpins::Store(prefs, 1);
    }
    FortuneWheelConfig* config = FortuneWheelConfig::Instance();
    if (config == nullptr) {
        engine::ReportUnsetReference(*this, "FortuneWheelConfig");
    } else if (config->illuminatiDots.size() < dots.size()) {
        engine::ReportUnsetReference(*this, "FortuneWheelConfig.illuminatiDots");
    } else {
        // Both sprites must be in place before SetUpLights below, which starts the idle light
        // show. The size check above keeps copy_n within the list.
        std::copy_n(config->illuminatiDots.begin(), dots.size(), dots.begin());
    }
    // With nothing stored the balance starts at cost, which just passes the test in
    // onClickSpinNow.
    Coins(prefs.ReadInt(GameCurrencyPlayerPref, cost));
    if (auto* timer = engine::Require(*this, timer4Spin, "timer4Spin")) {
        timer->Object().SetSwitchedOn(true);
    }
    RefreshVideoIcon();
    if (auto* button = engine::Require(*this, spinButton, "spinButton")) {
        button->interactable = true;
    }
    spinning = false;
    // Whole-number division: 8 prizes give 45 degrees, 7 would give 51. An empty list gives 0
    // instead of a division by zero.
    anglePerReward = rewardCount() > 0 ? static_cast<float>(360 / rewardCount()) : 0.0f;
    if (auto* parent = engine::Require(*this, wheelPartsParent, "wheelPartsParent")) {
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            engine::SceneObject& segment = parent->Child(i);
            // With 45 degrees per reward, child 3 is set to -135 degrees.
            segment.GetTransform().LocalEuler({0, 0, -static_cast<float>(i) * anglePerReward});
            if (auto* part = segment.GetBehaviour<WheelPart>()) {
                wheelParts.emplace_back(*part);
            }
        }
    }
    SetUpLights();
    ClosePanel();
}

void FortuneWheel::OnStarted() {
    RefreshCaption();
    SetSwitchedOn(CollectBtn, "CollectBtn", false);
    SetSwitchedOn(TryAgainBtn, "TryAgainBtn", false);
    SetSwitchedOn(OpenGiftBtn, "OpenGiftBtn", false);
}

// Bound while active, so the panel can be closed and opened again and still spin.
void FortuneWheel::OnActivated() {
    // Both buttons share this handler, so trying again also costs a free spin or an ad.
    const auto spin = [this] { SpinBtnPressed(); };
    if (auto* button = engine::Require(*this, spinButton, "spinButton")) {
        button->clicked.Subscribe(spin, this);
    }
    if (auto* tryAgain = engine::Require(*this, TryAgainBtn, "TryAgainBtn")) {
        if (auto* button = tryAgain->GetBehaviour<engine::Button>()) {
            button->clicked.Subscribe(spin, this);
        }
    }
}

// Undoes OnActivated. Without it, closing and reopening the screen would leave two listeners on a
// button, and one press would call SpinBtnPressed twice.
void FortuneWheel::OnDeactivated() {
    if (auto* button = spinButton.Get()) {
        button->clicked.RemoveListenersOf(this);
    }
    if (auto* tryAgain = TryAgainBtn.Get()) {
        if (auto* button = tryAgain->GetBehaviour<engine::Button>()) {
            button->clicked.RemoveListenersOf(this);
        }
    }
}

void FortuneWheel::OnApplicationPaused(bool paused) {
    if (paused) {
        OnQuit();
    }
}

void FortuneWheel::OnQuit() {
    GetEngine().Prefs().WriteInt(GameCurrencyPlayerPref, _coins);
    GetEngine().Prefs().Save();
}

// ---- properties

void FortuneWheel::Coins(std::int32_t value) {
    _coins = value;
    if (auto* text = engine::Require(*this, coinsText, "coinsText")) {
        text->Content(FortuneWheelConfig::GetValueFormated(value));
    }
}

void FortuneWheel::SelectedReward(std::int32_t value) {
    // The inner max keeps the upper bound at 0 when there are no prizes, since std::clamp is
    // undefined if the upper bound lies below the lower. With 8 prizes, 9 becomes 7 and -1 becomes
    // 0.
    _selectReward = std::clamp(value, 0, std::max(rewardCount() - 1, 0));
    if (auto* text = engine::Require(*this, selectedText, "selectedText")) {
        text->Content(spinning ? GetReward(_selectReward) : std::string());
    }
}

std::int32_t FortuneWheel::rewardCount() const {
    const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
    return config != nullptr ? static_cast<std::int32_t>(config->prizes.size()) : 0;
}

std::int32_t FortuneWheel::targetToStopOn() {
    return DrawPrize(kStopSteps);
}

std::int32_t FortuneWheel::DrawPrize(std::int32_t count) {
    return GetEngine().GetRandom().Between(0, count);
}

// A missing configuration or an index outside the list gives 0, the same value as a special
// segment, so GivePrize then turns to SetReward.
std::int32_t FortuneWheel::PrizeAt(std::int32_t index) const {
    const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
    const auto i = static_cast<std::size_t>(index);
    return config != nullptr && index >= 0 && i < config->prizes.size() ? config->prizes[i] : 0;
}

// ---- the spin

void FortuneWheel::SpinBtnPressed() {
    // The free spin is not taken here but in onClickSpinNow, after its own checks. With no spin
    // left and no ad facade the press does nothing.
    if (FreeSpins::Left(GetEngine().Prefs()) > 0) {
        onClickSpinNow();
    } else if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->ShowRewardedAdsBoth(Later(*this, &FortuneWheel::onClickSpinNow));
    }
}

void FortuneWheel::onClickSpinNow() {
    if (!IsActive()) {
        return;  // an ad paid out after the screen was closed
    }
    ClosePanel();
    // Either a balance of at least cost or the timer's grant is enough. At a cost of 300, 299
    // coins without a grant stop here, before a free spin is used.
    if (_coins < cost && !TimerForSpin::isSpinActivated) {
        return;
    }
    // The grant is used up even when the balance alone would have allowed the spin.
    TimerForSpin::isSpinActivated = false;
    engine::Preferences& prefs = GetEngine().Prefs();
    if (const std::int32_t spins = FreeSpins::Left(prefs); spins > 0) {
        FreeSpins::Store(prefs, spins - 1);
        RefreshCaption();
        RefreshVideoIcon();
    }
    if (auto* button = engine::Require(*this, spinButton, "spinButton")) {
        button->interactable = false;
    }
    StartSpin();
}

void FortuneWheel::StartSpin() {
    if (spinning) {
        return;
    }
    const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
    if (config == nullptr) {
        engine::ReportUnsetReference(*this, "FortuneWheelConfig");
        return;
    }
    const std::int32_t step = targetToStopOn();
    // Has to come before the rotation is started: AnimateWheel stops every running sequence and
    // would end it.
    AnimateWheel(false);
    // At 45 degrees per reward, step 2 and 3 whole turns give a target of 90 + 1080 = 1170
    // degrees. Step 9 gives 405 before the whole turns, so it rests at the same angle as step 1.
    StartSequence(
        RotateWheel(config->duration, anglePerReward * static_cast<float>(step) +
                                          static_cast<float>(config->speedMultiplier) * 360.0f));
    ChangeActiveStateOfArray(ObjectsToTurnOffOnSpin, false);
}

engine::Sequence FortuneWheel::RotateWheel(double length, float target) {
    // While this is set, SelectedReward shows the prize text and StartSpin refuses another spin.
    spinning = true;
    const engine::Handle<engine::SceneObject> wheel = wheelToRotate;
    const float start = engine::Require(*this, wheel, "wheelToRotate") != nullptr
                            ? wheel->GetTransform().LocalEuler().z
                            : 0.0f;
    const float turn = target - start;
    const engine::Curve curve = FortuneWheelConfig::Instance()->animationCurve;
    double elapsed = 0.0;
    while (elapsed < length) {
        TurnWheelTo(wheel, start + turn * curve.Evaluate(static_cast<float>(elapsed / length)));
        elapsed += GetEngine().StepSeconds();
        co_await engine::NextFrame{};
    }
    // The last frame in the loop falls short of the full length, so the exact resting angle is set
    // here.
    TurnWheelTo(wheel, target);
    StartSequence(ShowHideParticles());
    // This count is for display. GivePrize follows after about half a second, and its AnimateWheel
    // call stops the 1.5 second count before RaiseBalance shows the real sum.
    StartSequence(
        CountTo(coinsText, _coins, _coins + PrizeAt(_selectReward), kBalanceCountSeconds));
}

engine::Sequence FortuneWheel::ShowHideParticles() {
    co_await engine::WaitSeconds{kPrizeDelaySeconds};
    GivePrize();
}

// ---- the prize

void FortuneWheel::GivePrize() {
    // Read once and handed to OpenPanel by value, so a later reset of the selection does not
    // change the panel being built.
    const std::int32_t s = _selectReward;
    const std::string prize = GetReward(s);
    if (auto* text = engine::Require(*this, PanelPrizeText, "PanelPrizeText")) {
        text->Content(prize);
    }
    ChangeActiveStateOfArray(ObjectsToTurnOffOnSpin, true);
    // Stops all sequences, which is why OpenPanel is started further down.
    AnimateWheel(true);
    spinning = false;
    if (const std::int32_t coins = PrizeAt(s); coins != 0) {
        RaiseBalance(coins);
    } else {
        SetReward(s);
    }
    RefreshVideoIcon();
    if (auto* button = engine::Require(*this, spinButton, "spinButton")) {
        button->interactable = true;
    }
    StartSequence(OpenPanel(s));
}

// Called when PrizeAt gives 0. The gift box and the duck match neither branch and pay nothing
// here.
void FortuneWheel::SetReward(std::int32_t index) {
    if (index == kTenXSegment) {
        RaiseBalance(kTenXPrize);
    } else if (index == kFreeSpinSegment) {
        engine::Preferences& prefs = GetEngine().Prefs();
        FreeSpins::Store(prefs, FreeSpins::Left(prefs) + 1);
        RefreshCaption();
    }
}

std::string FortuneWheel::GetReward(std::int32_t index) {
    std::string statement = "Congrats! You have won ";
    std::string prize;
    if (IsCoinSegment(index)) {
        prize = FortuneWheelConfig::GetValueFormated(PrizeAt(index));
    } else if (index == kFreeSpinSegment) {
        prize = "FREE SPIN";
    } else if (index == kTenXSegment) {
        prize = "10X";
    } else if (index == kGiftBoxSegment) {
        prize = "GIFT BOX";
    } else if (index == kDuckSegment) {
        prize = "DUCK";
        statement = " :( Better luck next time";
    } else {
        return prize;
    }
    if (auto* text = engine::Require(*this, PanelStatmentText, "PanelStatmentText")) {
        text->Content(statement);
    }
    return prize;
}

void FortuneWheel::RaiseBalance(std::int32_t coins) {
    Coins(AddToBalance(_coins, coins));
    TopBar::PayGold(coins);
}

engine::Sequence FortuneWheel::OpenPanel(std::int32_t n) {
    const auto index = static_cast<std::size_t>(n);
    if (auto* panel = engine::Require(*this, FinishPanel, "FinishPanel")) {
        if (panel->ChildCount() > 0) {
            // OpenGiftBox switches this card off, so it must come back on for the prize drawn from
            // the box.
            panel->Child(0).SetSwitchedOn(true);
        }
    }
    for (const auto& [holder, field] : {std::pair{PlatformRewardHolder, "PlatformRewardHolder"},
                                        std::pair{PanelPrizeHolder, "PanelPrizeHolder"}}) {
        if (auto* image = engine::Require(*this, holder, field)) {
            if (index < PrizesSprites.size()) {
                image->sprite = PrizesSprites[index];
                image->SizeToSprite();
            }
        }
    }
    if (auto* holder = PlatformRewardHolder.Get()) {
        holder->Object().SetSwitchedOn(true);
    }
    SetSwitchedOn(ConfettiObj, "ConfettiObj", n != 0 && n != kDuckSegment);
    co_await engine::WaitSeconds{kPanelShowSeconds};
    SetSwitchedOn(FinishPanel, "FinishPanel", true);
    co_await engine::WaitSeconds{kPanelControlsSeconds};
    SetSwitchedOn(RewardMultiplyBtn, "RewardMultiplyBtn",
                  n != kGiftBoxSegment && n != kDuckSegment);
    if (n == kDuckSegment) {
        SetSwitchedOn(TryAgainBtn, "TryAgainBtn", true);
    } else if (n == kGiftBoxSegment) {
        SetSwitchedOn(OpenGiftBtn, "OpenGiftBtn", true);
    } else {
        SetSwitchedOn(CollectBtn, "CollectBtn", true);
    }
    // Replaces the "10X" text with a count up to the 2000 coins that SetReward has already paid.
    if (n == kTenXSegment) {
        StartSequence(CountTo(PanelPrizeText, 0, kTenXPrize, kBalanceCountSeconds));
    }
}

void FortuneWheel::WatchVideoToMultiplyReward() {
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->ShowRewardedAdsBoth(Later(*this, &FortuneWheel::MultiplyReward));
    }
}

void FortuneWheel::MultiplyReward() {
    const std::int32_t s = _selectReward;
    // Guards the count animations alone; coins and spins are credited either way.
    const bool counts = IsActive();  // the ad may pay out after the screen was closed
    if (IsCoinSegment(s)) {
        const std::int32_t coins = PrizeAt(s);
        if (counts) {
            StartSequence(
                CountTo(PanelPrizeText, coins, kMultiplier * coins, kMultiplyCountSeconds));
        }
        RaiseBalance(kMultiplier * coins);
    } else if (s == kTenXSegment) {
        // The first 2000 were paid when the wheel stopped, so 8000 more make 10000, kMultiplier
        // times the prize.
        RaiseBalance(kTenXMultiplyPrize);
        if (counts) {
            StartSequence(CountTo(PanelPrizeText, kTenXPrize, kTenXPrize + kTenXMultiplyPrize,
                                  kMultiplyCountSeconds));
        }
    } else if (s == kFreeSpinSegment) {
        engine::Preferences& prefs = GetEngine().Prefs();
        // Read before storing, so the count starts at the old number: 1 spin left counts from 1 to
        // 6.
        const std::int32_t spins = FreeSpins::Left(prefs);
        if (counts) {
            StartSequence(CountTo(PanelPrizeText, spins, spins + kFreeSpinsPerMultiply,
                                  kMultiplyCountSeconds));
        }
        FreeSpins::Store(prefs, spins + kFreeSpinsPerMultiply);
    }
    SetSwitchedOn(ConfettiObj, "ConfettiObj", false);
    SetSwitchedOn(RewardMultiplyBtn, "RewardMultiplyBtn", false);
    SetSwitchedOn(OpenGiftBtn, "OpenGiftBtn", false);
    // The count takes one second, which leaves its result on view for another. ClosePanel then
    // also refreshes the spin caption.
    CallAfter(kCloseAfterMultiplySeconds, [this] { ClosePanel(); });
}

void FortuneWheel::WatchVideoToOpenReward() {
    OpenGiftBox();
}

void FortuneWheel::OpenGiftBox() {
    // Draws from the 8 segments, not the 12 resting steps, because the result is used as a segment
    // index. It can be 5 again, which offers another box.
    SelectedReward(DrawPrize(static_cast<std::int32_t>(FortuneWheelConfig::kSegments)));
    SetSwitchedOn(RewardMultiplyBtn, "RewardMultiplyBtn", false);
    SetSwitchedOn(ConfettiObj, "ConfettiObj", false);
    SetSwitchedOn(OpenGiftBtn, "OpenGiftBtn", false);
    if (auto* panel = engine::Require(*this, FinishPanel, "FinishPanel")) {
        if (panel->ChildCount() > 0) {
            panel->Child(0).SetSwitchedOn(false);
        }
    }
    StartSequence(GiveGiftPrize());
}

engine::Sequence FortuneWheel::GiveGiftPrize() {
    co_await engine::WaitSeconds{kGiftDelaySeconds};
    GivePrize();
}

// Clears the selection, so code that needs the prize, such as MultiplyReward, must read it before
// this runs.
void FortuneWheel::ClosePanel() {
    SelectedReward(0);
    RefreshCaption();
    SetSwitchedOn(CollectBtn, "CollectBtn", false);
    SetSwitchedOn(TryAgainBtn, "TryAgainBtn", false);
    SetSwitchedOn(OpenGiftBtn, "OpenGiftBtn", false);
    SetSwitchedOn(FinishPanel, "FinishPanel", false);
}

engine::Sequence FortuneWheel::CountTo(engine::Handle<engine::Text> text, std::int32_t from,
                                       std::int32_t to, double seconds) {
    // The callers' own steps report an unset text by its field's name.
    if (!text) {
        co_return;
    }
    text->Content(std::to_string(from));
    for (double elapsed = 0.0;;) {
        co_await engine::NextFrame{};
        elapsed += GetEngine().StepSeconds();
        // Fetched anew after each wait, as the text may have gone in the meantime.
        engine::Text* live = text.Get();
        if (live == nullptr) {
            co_return;
        }
        if (engine::HasReached(elapsed, seconds)) {
            live->Content(FortuneWheelConfig::GetValueFormated(to));
            co_return;
        }
        // Values in between are cut to whole numbers: from 0 to 2000 in 1.5 seconds, 0.75 seconds
        // shows 1,000.
        const double done = std::min(1.0, elapsed / seconds);
        live->Content(FortuneWheelConfig::GetValueFormated(
            static_cast<std::int32_t>(from + (to - from) * done)));
    }
}

// ---- the screen's state

void FortuneWheel::RefreshCaption() {
    if (auto* text = engine::Require(*this, PriceText, "PriceText")) {
        text->Content(FreeSpins::Caption(FreeSpins::Left(GetEngine().Prefs())));
    }
}

void FortuneWheel::RefreshVideoIcon() {
    // The same test as in FreeSpins::Caption, so the icon goes with the "Watch Video" text.
    SetSwitchedOn(VideoIcon, "VideoIcon", FreeSpins::Left(GetEngine().Prefs()) <= 0);
}

// Entries that are no longer there are skipped without a report.
void FortuneWheel::ChangeActiveStateOfArray(
    const std::vector<engine::Handle<engine::SceneObject>>& objects, bool active) {
    for (const auto& object : objects) {
        if (engine::SceneObject* live = object.Get()) {
            live->SetSwitchedOn(active);
        }
    }
}

void FortuneWheel::SetSwitchedOn(const engine::Handle<engine::SceneObject>& object,
                                 const char* field, bool active) {
    if (auto* live = engine::Require(*this, object, field)) {
        live->SetSwitchedOn(active);
    }
}
