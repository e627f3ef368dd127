/*
 * Takes a run from its announced outcome, or from a button, to what follows it. Outcomes arrive
 * through the event relay while the overlay is active; winning and losing both stop the
 * advertising countdown, rest the camera and bring up a result panel. The leaving buttons meet in
 * LeaveFor, which ends the run, stores the destination scene in the preferences and opens the
 * loading scene after a short wait. The countdown flag is shared with GamePlayManager. That
 * manager and the ad facade are looked up at each use, and the step is skipped when there is none.
 */
#include "gameplay/GamePlayUI.h"

#include "ads/AdFacade.h"
#include "analytics/Admob_LogHelper.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/InfoPopup.h"
#include "gameplay/PlayerController.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneReference.h"
#include "profile/CONSTANTS.h"
#include "profile/UserData.h"

#include <string>

namespace {

constexpr std::string_view kLoadingScene = "FakeLoading";
// The preferences key that holds the scene to go on to. It has the same text as the loading
// scene's name but is a separate use, so either can change alone.
constexpr std::string_view kLoadingTargetKey = "FakeLoading";
constexpr double kLeaveDelaySeconds = 0.2;
constexpr std::int32_t kFailCode = 4;
constexpr std::int32_t kCompleteCode = 2;
// PlayerController keeps the same mode number as kPoliceMode, so the two must change together.
constexpr std::int32_t kPoliceModeNumber = 2;

void SetCountdownRunning(bool running) {
    if (GamePlayManager* manager = GamePlayManager::instance.Get()) {
        manager->IsTimer = running;
    }
}

void HideMediumBanner(engine::Engine& engine) {
    if (adCallingData* facade = FindAdFacade(engine)) {
        facade->HideMediumBannerEvent();
    }
}

}  // namespace

void GamePlayUI::OnActivated() {
    // The listener captures `this` and is registered under it as owner. OnDeactivated removes it
    // by that owner, so the relay does not call into an overlay that is switched off.
    EventRelay::OnEventAction.Subscribe(
        [this](EventRelay::GameState state, engine::Behaviour& sender) {
            EventRelay_OnEventAction(state, sender);
        },
        this);
}

void GamePlayUI::OnDeactivated() {
    EventRelay::OnEventAction.RemoveListenersOf(this);
}

void GamePlayUI::OnStarted() {
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->Show_SmallBanner1();
        facade->Show_SmallBanner2();
    }
}

void GamePlayUI::EventRelay_OnEventAction(EventRelay::GameState state, engine::Behaviour& Sender) {
    switch (state) {
        case EventRelay::GameState::LeveFailed:
            // The reason is written first, so the line is already right when LevelFailed shows the
            // panel.
            ExplainFailure(Sender);
            LevelFailed();
            Admob_LogHelper::MissionOrLevelFailEventLog("_Level", kFailCode);
            break;
        case EventRelay::GameState::LevelComplete:
            LevelCompleted();
            Admob_LogHelper::MissionOrLevelCompletedEventLog("_Level ", kCompleteCode);
            break;
        case EventRelay::GameState::EdgeScore:
            engine::SetRequiredActive(*this, edgScoreObj, "edgScoreObj", true);
            break;
    }
}

void GamePlayUI::LevelFailed() {
    SetCountdownRunning(false);
    DetachCamera();
    ShowPanel(pnlLevelFail, "pnlLevelFail");
    Admob_LogHelper::LogGAEvent("_Level_Failed.");
}

// The car's own health runs out in traffic; the drift meter's damage bar fills from crashes
// into barriers and, in police mode, from the police ramming the car.
void GamePlayUI::ExplainFailure(const engine::Behaviour& Sender) {
    engine::Text* line = failReason.Get();
    if (line == nullptr) {
        return;
    }
    // The sender's type is tested before the mode, so a car wrecked by traffic in police mode is
    // still put down to traffic. PlayerController announces a failure only when its health has run
    // out.
    if (dynamic_cast<const PlayerController*>(&Sender) != nullptr) {
        line->Content("Wrecked in traffic: too many hits.");
    } else if (UserData::GetUserData().ModeNumber() == kPoliceModeNumber) {
        line->Content("Caught by the police.");
    } else {
        line->Content("Crashed out: the damage bar is full.");
    }
}

void GamePlayUI::LevelCompleted() {
    SetCountdownRunning(false);
    UserData& profile = UserData::GetUserData();
    const std::int32_t level = profile.GetSelectedLevel();
    // The selected level is a list index starting at 0, so winning level 0 passes 1 here, while
    // the log event below carries the index itself.
    profile.SetLevelComplete(level + 1);
    DetachCamera();
    engine::SceneObject* burst = engine::Require(*this, winParticle, "winParticle");
    vehicle::FollowCamera* camera = engine::Require(*this, cC_Camera, "cC_Camera");
    engine::SceneObject* pivot =
        camera ? engine::Require(*camera, camera->pivot, "pivot") : nullptr;
    // A missing effect, camera or pivot costs only the celebration; the panel below is shown
    // either way.
    if (burst != nullptr && pivot != nullptr) {
        GetEngine().Copy(*burst, pivot);
    }
    ShowPanel(pnlLevelComplete, "pnlLevelComplete");
    Admob_LogHelper::LogGAEvent("_Level_Completed." + std::to_string(level));
}

// The camera is handed an empty object of its own where the car is now, so the view stays
// there while the finished run's car drives out of it, instead of following it.
void GamePlayUI::DetachCamera() {
    vehicle::FollowCamera* camera = engine::Require(*this, cC_Camera, "cC_Camera");
    if (camera == nullptr) {
        return;
    }
    // With no car to take the pose from, the camera's own pose is used, so the target is set in
    // both cases.
    const engine::SceneObject* car = camera->target.Get();
    const engine::Transform& now = car != nullptr ? car->GetTransform() : camera->GetTransform();
    engine::SceneObject& rest = GetEngine().CreateObject("CameraRest");
    rest.GetTransform().Position(now.Position());
    rest.GetTransform().Rotation(now.Rotation());
    camera->target = rest;
}

void GamePlayUI::ShowPanel(const engine::Handle<engine::SceneObject>& panel,
                           std::string_view field) {
    engine::SetRequiredActive(*this, GameControls, "GameControls", false);
    engine::SetRequiredActive(*this, panel, field, true);
}

// Two things stop here: the world, through the time scale, and the advertising countdown, through
// its flag. ResumeButtonPressed starts both again.
void GamePlayUI::PauseButtonPressed() {
    GetEngine().TimeScale(0.0f);
    engine::SetRequiredActive(*this, pnlLevelPause, "pnlLevelPause", true);
    SetCountdownRunning(false);
    Admob_LogHelper::LogGAEvent("_Pause_Game");
}

void GamePlayUI::ResumeButtonPressed() {
    HideMediumBanner(GetEngine());
    SetCountdownRunning(true);
    GetEngine().TimeScale(1.0f);
    engine::SetRequiredActive(*this, pnlLevelPause, "pnlLevelPause", false);
}

void GamePlayUI::HomeButtonPressed() {
    // Undoes the freeze of PauseButtonPressed, so that a time scale of 0 is not carried out of the
    // run.
    GetEngine().TimeScale(1.0f);
    HideMediumBanner(GetEngine());
    LeaveFor(CONSTANTS::MAIN_MANU_SCENE);
}

void GamePlayUI::NextButtonPressed() {
    HideMediumBanner(GetEngine());
    UserData& profile = UserData::GetUserData();
    // Stored before leaving, because the gameplay scene sets itself up from the stored level when
    // it opens again. From level 3 the player goes on to level 4.
    profile.SelectedLevel(profile.GetSelectedLevel() + 1);
    LeaveFor(CONSTANTS::GAMEPLAY_SCENE);
}

void GamePlayUI::ResetButtonPressed() {
    GetEngine().TimeScale(1.0f);
    HideMediumBanner(GetEngine());
    LeaveFor(CONSTANTS::GAMEPLAY_SCENE);
}

// The world runs on while the loading scene is 0.2 s away: a crash then must not decide the
// run the player has left.
void GamePlayUI::LeaveFor(std::string_view scene) {
    EventRelay::LeaveRun(*this);
    // Written before the sequence starts, so the destination is in place by the time the loading
    // scene opens.
    GetEngine().Prefs().WriteText(kLoadingTargetKey, scene);
    StartSequence(LoadFakeScene());
}

engine::Sequence GamePlayUI::LoadFakeScene() {
    HideMediumBanner(GetEngine());
    // The sequence gives control back here and opens the scene when it is resumed, so the button
    // handler returns without blocking the frame.
    co_await engine::WaitSeconds{kLeaveDelaySeconds};
    GetEngine().OpenScene(kLoadingScene);
}

void GamePlayUI::DoubleReward() {
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->ShowRewardedAdsBoth([] {
            // The pop-up is looked up when the reward arrives, not when the ad is asked for. The
            // callback therefore holds nothing of this scene.
            if (InfoPopup* popup = InfoPopup::GetInfoPopup()) {
                popup->ShowInfoPopup(" 2x Reward ");
            }
        });
    }
}

// The facade keeps the reward callback beyond this scene, so it holds the overlay by a
// handle and does nothing once the overlay is gone.
void GamePlayUI::SkipLevel() {
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->ShowRewardedAdsBoth([overlay = engine::Handle<GamePlayUI>(*this)] {
            if (GamePlayUI* ui = overlay.Get()) {
                ui->NextButtonPressed();
            }
        });
    }
}
