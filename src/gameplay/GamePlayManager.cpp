#include "gameplay/GamePlayManager.h"

#include "ads/AdFacade.h"
#include "analytics/Admob_LogHelper.h"
#include "platform/engine/core/Engine.h"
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

void RequestInterstitial(engine::Engine& engine) {
    if (adCallingData* facade = FindAdFacade(engine)) {
        facade->ShowInterstitialAd();
        engine.Prefs().SetInt(kShowIntKey, kInterstitialJustAsked);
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
    if (level_Object_FreeMode) {
        level_Object_FreeMode->SetActive(true);
    }
    if (const auto car = CarIndex(); car && playerPositionFreeMode) {
        InitCar(playerPositionFreeMode->GetTransform(), *car);
    }
    engine::Log::Info("Free Mode");
    HideResultButtons("Free Mode _SkipBtn");
}

void GamePlayManager::LevelMode() {
    DisplayObjective(kLevelObjective);
    const auto levelIndex = LevelIndex();
    BaseLevel* level = levelIndex ? Levels[*levelIndex].Get() : nullptr;
    if (level == nullptr) {
        return;
    }
    level->Object().SetActive(true);
    if (const auto car = CarIndex(); car && level->playerPosition) {
        InitCar(level->playerPosition->GetTransform(), *car);
    }
}

void GamePlayManager::PoliceMode() {
    DisplayObjective(kPoliceObjective);
    if (levelObject_PoliceMode) {
        levelObject_PoliceMode->SetActive(true);
    }
    if (const auto car = CarIndex(); car && playerPositionPoliceMode) {
        InitCar(playerPositionPoliceMode->GetTransform(), *car);
    }
    StartSequence(ActiveObjectAfter(AI_Cars));
    HideResultButtons("_SkipBtn");
}

void GamePlayManager::InitCar(const engine::Transform& transform, std::size_t carIndex) {
    engine::SceneObject* car = Vahicles[carIndex].Get();
    if (car == nullptr) {
        engine::Log::Error(fmt::format("Car {} of the list is missing from the scene", carIndex));
        return;
    }
    car->GetTransform().Position(transform.Position());
    car->GetTransform().Rotation(transform.Rotation());
    car->SetActive(true);
}

std::optional<std::size_t> GamePlayManager::CarIndex() const {
    const std::int32_t selected =
        isTesting ? testVelocitiesNumber : UserData::GetUserData().SelectCar();
    if (Vahicles.empty()) {
        engine::Log::Error("The gameplay scene lists no car; none is placed");
        return std::nullopt;
    }
    if (InList(selected, Vahicles.size())) {
        return static_cast<std::size_t>(selected);
    }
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
    const std::size_t played =
        selected < 0 ? 0 : static_cast<std::size_t>(selected) % Levels.size();
    ReportMended("level", selected, Levels.size(), played);
    return played;
}

void GamePlayManager::HideResultButtons(std::string_view skipEvent) const {
    for (const auto& button : btnNext) {
        if (button) {
            button->SetActive(false);
        }
    }
    for (const auto& button : btnSkip) {
        if (button) {
            button->SetActive(false);
        }
        Admob_LogHelper::LogGAEvent(skipEvent);
    }
}

void GamePlayManager::DisplayObjective(std::string_view text) {
    if (Objective_Panel) {
        Objective_Panel->SetActive(true);
    }
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->ShowMediumBanner(AdPosition::BottomLeft);
    }
    if (Objective_Text) {
        Objective_Text->Content(std::string(text));
    }
    StartSequence(OnCancel());
    GetEngine().TimeScale(0.0f);
}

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
    if (Objective_Panel) {
        Objective_Panel->SetActive(false);
    }
    GetEngine().TimeScale(1.0f);
}

void GamePlayManager::ShowCounting() {
    if (Counting) {
        Counting->SetActive(true);
    }
}

// Real time, so that the frozen world (time scale 0) does not hold the close button back.
engine::Sequence GamePlayManager::OnCancel() {
    co_await engine::WaitRealSeconds{kSkipOnlySeconds};
    if (Cancel_Objective) {
        Cancel_Objective->SetActive(true);
    }
    if (Skip_button) {
        Skip_button->SetActive(false);
    }
}

// Game time stands still while the objective panel is up, so the first car comes 4 s after
// the panel closes.
engine::Sequence GamePlayManager::ActiveObjectAfter(
    std::vector<engine::Handle<engine::SceneObject>> gameObjects) {
    co_await engine::WaitSeconds{kPoliceReleaseSeconds};
    for (const auto& gameObject : gameObjects) {
        co_await engine::WaitSeconds{kPoliceReleaseSeconds};
        if (gameObject) {
            gameObject->SetActive(true);
        }
    }
}

void GamePlayManager::TimerAds() {
    if (modeNumber < kFreeMode || modeNumber > kPoliceMode || !IsTimer) {
        return;
    }
    CountDownTimer -= GetEngine().DeltaTime();
    const int wholeSeconds = static_cast<int>(CountDownTimer);
    if (CountDownText) {
        if (engine::SceneObject* badge = CountDownText->Object().Parent()) {
            badge->SetActive(CountDownTimer < kBadgeShownBelowSeconds);
        }
        CountDownText->Content(fmt::format("AD in {0}", wholeSeconds));
    }
    if (wholeSeconds == kAdDueAtWholeSecond) {
        RequestInterstitial(GetEngine());
        CountDownTimer = kAdPeriodSeconds;
    }
}
