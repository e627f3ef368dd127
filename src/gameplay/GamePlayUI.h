#pragma once

#include "gameplay/EventRelay.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Sequence.h"
#include "platform/engine/ui/UiWidgets.h"
#include "platform/vehicle/FollowCamera.h"

#include <string_view>

/// The gameplay screen's overlay: it ends a run on the level-complete or level-failed panel
/// when the outcome is announced, records level progress, pauses and resumes play, leaves
/// through the loading scene for the main menu, the next level or a restart, and offers the
/// doubled reward and the level skip behind rewarded ads. It listens to the outcomes while
/// its object is active.
class GamePlayUI : public engine::Behaviour {
  public:
    engine::Handle<engine::SceneObject> pnlLevelComplete;
    engine::Handle<engine::SceneObject> pnlLevelFail;
    engine::Handle<engine::SceneObject> pnlLevelPause;
    /// The on-screen driving controls.
    engine::Handle<engine::SceneObject> GameControls;
    /// The follow camera; a finished run leaves it looking at where the car was.
    engine::Handle<vehicle::FollowCamera> cC_Camera;
    /// The celebration effect, copied under the camera's pivot on a win.
    engine::Handle<engine::SceneObject> winParticle;
    /// Shown when an edge score is earned.
    engine::Handle<engine::SceneObject> edgScoreObj;
    /// The failed panel's line that says why the run was lost; optional.
    engine::Handle<engine::Text> failReason;

    /// The outcome announcements; the sender is not used.
    void EventRelay_OnEventAction(EventRelay::GameState state, engine::Behaviour& Sender);

    /// Freezes play (time scale 0) behind the pause panel.
    void PauseButtonPressed();
    void ResumeButtonPressed();
    /// To the main menu through the loading scene.
    void HomeButtonPressed();
    /// To the next level through the loading scene; the level is not checked against the list.
    void NextButtonPressed();
    /// The same level again through the loading scene.
    void ResetButtonPressed();
    /// A rewarded ad whose reward only shows " 2x Reward " in the info pop-up.
    void DoubleReward();
    /// A rewarded ad whose reward goes on to the next level.
    void SkipLevel();

  protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnStarted() override;

  private:
    void LevelFailed();
    /// Writes why the run was lost, as `Sender` lost it, into `failReason` when there is one.
    void ExplainFailure(const engine::Behaviour& Sender);
    void LevelCompleted();
    /// Lets the camera stop following the car: it rests where the car is now.
    void DetachCamera();
    /// Hides the driving controls and shows the result panel `panel`, the field `field`.
    void ShowPanel(const engine::Handle<engine::SceneObject>& panel, std::string_view field);
    /// Opens the loading scene towards `scene` 0.2 s later.
    void LeaveFor(std::string_view scene);
    engine::Sequence LoadFakeScene();
};
