/*
 * Sets up a gameplay run for the stored mode and then counts down to the next interstitial ad. The
 * start opens the mode's objects and puts the selected car at a spawn point. Level and police mode
 * also put up an objective panel that freezes game time; closing it restores time, shows the
 * count-in and switches the ad timer on. Free mode has no panel and does the last two at once.
 */
#include "gameplay/GamePlayManager.h"

#include "ads/AdFacade.h"
#include "analytics/Admob_LogHelper.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneReference.h"
#include "platform/engine/storage/Log.h"
#include "profile/UserData.h"

#include <fmt/format.h>

#include <string>

engine::Handle<GamePlayManager> GamePlayManager::instance;

namespace {

constexpr std::int32_t kFreeMode = 0;
constexpr std::int32_t kLevelMode = 1;
constexpr std::int32_t kPoliceMode = 2;

constexpr std::string_view kLevelObjective =
    "Prevent yourself from Car accidents and Complete you Lap while drifting";
constexpr std::string_view kPoliceObjective =
    "Prevent yourself to be caught by Police and avoid Car accidents and Drift";

constexpr double kSkipOnlySeconds = 8.0;
constexpr double kPoliceReleaseSeconds = 2.0;
constexpr float kAdPeriodSeconds = 60.0f;
constexpr float kBadgeShownBelowSeconds = 10.0f;
constexpr int kAdDueAtWholeSecond = 1;

constexpr std::string_view kShowIntKey = "ShowInt";
constexpr std::int32_t kInterstitialJustAsked = 5;

bool InList(std::int32_t selected, std::size_t count) {
    return selected >= 0 && static_cast<std::size_t>(selected) < count;
}

// A selection outside its list is a fault of the stored profile (the next-level button
// raises the level past the last one); the run goes on with a valid entry instead.
void ReportMended(std::string_view list, std::int32_t selected, std::size_t count,
                  std::size_t played) {
    engine::Log::Error(
        fmt::format("Selected {0} {1} is outside the {2} entries of the list; "
                    "{0} {3} is played instead",
                    list, selected, count, played));
}

// The preference is written only when there was a facade to ask, so it does not record a request
// that was not made.
void RequestInterstitial(engine::Engine& engine) {
    if (adCallingData* facade = FindAdFacade(engine)) {
        facade->ShowInterstitialAd();
        engine.Prefs().WriteInt(kShowIntKey, kInterstitialJustAsked);
    }
}

}  // namespace

void GamePlayManager::OnStarted() {
    instance = *this;
    modeNumber = UserData::GetUserData().ModeNumber();
    switch (modeNumber) {
        case kFreeMode:
            FreeMode();
            break;
        case kLevelMode:
            LevelMode();
            break;
        case kPoliceMode:
            PoliceMode();
            break;
        // An unknown mode opens nothing and places no car, and TimerAds stays idle for it too.
        default:
            break;
    }
}

void GamePlayManager::OnFrameStep() {
    TimerAds();
}

void GamePlayManager::FreeMode() {
    IsTimer = true;
    ShowCounting();
    engine::SetRequiredActive(*this, level_Object_FreeMode, "level_Object_FreeMode", true);
    PlaceCar(playerPositionFreeMode, "playerPositionFreeMode");
    engine::Log::Info("Free Mode");
    HideResultButtons("Free Mode _SkipBtn");
}

void GamePlayManager::LevelMode() {
    DisplayObjective(kLevelObjective);
    const auto levelIndex = LevelIndex();
    BaseLevel* level = levelIndex ? engine::Require(*this, Levels[*levelIndex],
                                                    engine::ListField("Levels", *levelIndex))
                                  : nullptr;
    // Null both for an empty list and for an unset entry. The objective panel is already up by
    // then, but no level is switched on and no car is placed.
    if (level == nullptr) {
        return;
    }
    // Comes before the car and spawn lookups, so a missing one of those still leaves the level
    // switched on.
    level->Object().SetSwitchedOn(true);
    if (const auto car = CarIndex()) {
        if (auto* spawn = engine::Require(*level, level->playerPosition, "playerPosition")) {
            InitCar(spawn->GetTransform(), *car);
        }
    }
}

void GamePlayManager::PoliceMode() {
    DisplayObjective(kPoliceObjective);
    engine::SetRequiredActive(*this, levelObject_PoliceMode, "levelObject_PoliceMode", true);
    PlaceCar(playerPositionPoliceMode, "playerPositionPoliceMode");
    // The list is passed by value, so the sequence keeps its own copy of the handles across its
    // waits.
    StartSequence(ActiveObjectAfter(AI_Cars));
    HideResultButtons("_SkipBtn");
}

// Without a car in the list or a spawn point, no car is moved or switched on.
void GamePlayManager::PlaceCar(const engine::Handle<engine::SceneObject>& spawn,
                               std::string_view field) {
    if (const auto car = CarIndex()) {
        if (engine::SceneObject* point = engine::Require(*this, spawn, field)) {
            InitCar(point->GetTransform(), *car);
        }
    }
}

// Expects an index inside Vahicles, as CarIndex returns; the range is not checked again here.
void GamePlayManager::InitCar(const engine::Transform& transform, std::size_t carIndex) {
    engine::SceneObject* car =
        engine::Require(*this, Vahicles[carIndex], engine::ListField("Vahicles", carIndex));
    if (car == nullptr) {
        return;
    }
    // Placed before it is switched on, so the car becomes active at its spawn point rather than
    // where the scene left it.
    car->GetTransform().Position(transform.Position());
    car->GetTransform().Rotation(transform.Rotation());
    car->SetSwitchedOn(true);
}

std::optional<std::size_t> GamePlayManager::CarIndex() const {
    // With isTesting set, the test number replaces the stored selection but still goes through the
    // range check below.
    const std::int32_t selected =
        isTesting ? testVelocitiesNumber : UserData::GetUserData().SelectCar();
    if (Vahicles.empty()) {
        engine::Log::Error("The gameplay scene lists no car; none is placed");
        return std::nullopt;
    }
    if (InList(selected, Vahicles.size())) {
        return static_cast<std::size_t>(selected);
    }
    // A selection outside the list, negative or too large, becomes the first car; LevelIndex wraps
    // large ones instead.
    ReportMended("car", selected, Vahicles.size(), 0);
    return 0;
}

std::optional<std::size_t> GamePlayManager::LevelIndex() const {
    const std::int32_t selected =
        isTesting ? testLevelNumber : UserData::GetUserData().GetSelectedLevel();
    if (Levels.empty()) {
        engine::Log::Error("The gameplay scene lists no level; none is opened");
        return std::nullopt;
    }
    if (InList(selected, Levels.size())) {
        return static_cast<std::size_t>(selected);
    }
    // Past the end the levels start over: with 10 levels, selection 10 plays entry 0 and 12 plays
    // entry 2. Negatives are caught first, because the cast would turn them into huge numbers with
    // an arbitrary remainder.
    const std::size_t played =
        selected < 0 ? 0 : static_cast<std::size_t>(selected) % Levels.size();
    ReportMended("level", selected, Levels.size(), played);
    return played;
}

void GamePlayManager::HideResultButtons(std::string_view skipEvent) const {
    for (std::size_t i = 0; i < btnNext.size(); ++i) {
        engine::SetRequiredActive(*this, btnNext[i], engine::ListField("btnNext", i), false);
    }
    for (std::size_t i = 0; i < btnSkip.size(); ++i) {
        engine::SetRequiredActive(*this, btnSkip[i], engine::ListField("btnSkip", i), false);
        Admob_LogHelper::LogGAEvent(skipEvent);
    }
}

void GamePlayManager::DisplayObjective(std::string_view text) {
    engine::SetRequiredActive(*this, Objective_Panel, "Objective_Panel", true);
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->ShowMediumBanner(AdPosition::BottomLeft);
    }
    if (engine::Text* objective = engine::Require(*this, Objective_Text, "Objective_Text")) {
        objective->Content(std::string(text));
    }
    StartSequence(OnCancel());
    // Game time stays frozen until CloseObjective sets the scale back to 1, so each way of closing
    // the panel has to go through it.
    GetEngine().TimeScale(0.0f);
}

// Leaves the panel as cancelClicked does, but asks for an interstitial on the way.
void GamePlayManager::SkipObjectiveVideo() {
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->HideMediumBannerEvent();
    }
    RequestInterstitial(GetEngine());
    CloseObjective();
    ShowCounting();
    IsTimer = true;
}

void GamePlayManager::cancelClicked() {
    IsTimer = true;
    CloseObjective();
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->HideMediumBannerEvent();
    }
    ShowCounting();
}

void GamePlayManager::CloseObjective() {
    engine::SetRequiredActive(*this, Objective_Panel, "Objective_Panel", false);
    GetEngine().TimeScale(1.0f);
}

void GamePlayManager::ShowCounting() {
    engine::SetRequiredActive(*this, Counting, "Counting", true);
}

// Real time, so that the frozen world (time scale 0) does not hold the close button back.
engine::Sequence GamePlayManager::OnCancel() {
    co_await engine::WaitRealSeconds{kSkipOnlySeconds};
    engine::SetRequiredActive(*this, Cancel_Objective, "Cancel_Objective", true);
    engine::SetRequiredActive(*this, Skip_button, "Skip_button", false);
}

// Game time stands still while the objective panel is up, so the first car comes 4 s after
// the panel closes.
engine::Sequence GamePlayManager::ActiveObjectAfter(
    std::vector<engine::Handle<engine::SceneObject>> gameObjects) {
    co_await engine::WaitSeconds{kPoliceReleaseSeconds};
    for (std::size_t i = 0; i < gameObjects.size(); ++i) {
        // Each further car follows 2 s after the one before, the second at 6 s and the third at 8
        // s. An unset entry still uses up its 2 s.
        co_await engine::WaitSeconds{kPoliceReleaseSeconds};
        engine::SetRequiredActive(*this, gameObjects[i], engine::ListField("AI_Cars", i), true);
    }
}

void GamePlayManager::TimerAds() {
    // Nothing counts down or changes on the badge for an unknown mode or while IsTimer is false.
    if (modeNumber < kFreeMode || modeNumber > kPoliceMode || !IsTimer) {
        return;
    }
    CountDownTimer -= GetEngine().StepSeconds();
    const int wholeSeconds = static_cast<int>(CountDownTimer);
    if (engine::Text* text = engine::Require(*this, CountDownText, "CountDownText")) {
        // The badge is the text's parent, shown only below 10 s. After the timer goes back to 60,
        // the next frame hides it again.
        if (engine::SceneObject* badge = text->Object().Parent()) {
            badge->SetSwitchedOn(CountDownTimer < kBadgeShownBelowSeconds);
        }
        text->Content(fmt::format("AD in {0}", wholeSeconds));
    }
    // The cast drops the fraction, so this first holds just below 2 s, for example at 1.98.
    // Resetting the timer at once keeps the following frames from asking again, and it restarts
    // even when there is no ad facade.
    if (wholeSeconds == kAdDueAtWholeSecond) {
        RequestInterstitial(GetEngine());
        CountDownTimer = kAdPeriodSeconds;
    }
}
