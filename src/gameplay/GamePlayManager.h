#pragma once

#include "gameplay/BaseLevel.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Sequence.h"
#include "platform/engine/ui/UiWidgets.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

/// Sets up a run of the gameplay scene for the stored mode, level and car: it switches on the
/// environment or level of the mode, places the chosen car at the mode's spawn point, shows
/// the objective panel in level and police mode, releases the police cars in police mode and
/// runs the in-play countdown that asks for an interstitial about once a minute of play.
/// Every object it uses already sits, inactive, in the scene.
class GamePlayManager : public engine::Behaviour {
  public:
    /// The manager of the running gameplay scene; empty once that scene is gone.
    static engine::Handle<GamePlayManager> instance;

    /// Level mode's levels, indexed by the selected level.
    std::vector<engine::Handle<BaseLevel>> Levels;
    /// The selectable cars, indexed by the selected car.
    std::vector<engine::Handle<engine::SceneObject>> Vahicles;
    /// The police cars, released one by one in police mode in this order.
    std::vector<engine::Handle<engine::SceneObject>> AI_Cars;
    engine::Handle<engine::SceneObject> playerPositionFreeMode;
    engine::Handle<engine::SceneObject> playerPositionPoliceMode;
    engine::Handle<engine::SceneObject> levelObject_PoliceMode;
    engine::Handle<engine::SceneObject> level_Object_FreeMode;
    /// Takes the level and car from the two test numbers instead of the profile.
    bool isTesting = false;
    std::int32_t testLevelNumber = 0;
    std::int32_t testVelocitiesNumber = 0;
    /// The result panels' next-level buttons; hidden in free and police mode.
    std::vector<engine::Handle<engine::SceneObject>> btnNext;
    /// The result panels' skip-level buttons; hidden in free and police mode.
    std::vector<engine::Handle<engine::SceneObject>> btnSkip;
    engine::Handle<engine::SceneObject> Objective_Panel;
    engine::Handle<engine::Text> Objective_Text;
    /// The objective panel's close button, shown after 8 s of real time.
    engine::Handle<engine::SceneObject> Cancel_Objective;
    /// The objective panel's skip button, hidden after 8 s of real time.
    engine::Handle<engine::SceneObject> Skip_button;
    /// Shown when play begins.
    engine::Handle<engine::SceneObject> Counting;
    /// Seconds of play left until the next forced interstitial.
    float CountDownTimer = 60.0f;
    /// Shows the countdown; its parent object is the badge that appears below 10 s.
    engine::Handle<engine::Text> CountDownText;
    /// Whether the advertising countdown runs; the result and pause panels switch it too.
    bool IsTimer = false;

    /// Shows the objective panel with `text` and freezes play (time scale 0).
    void DisplayObjective(std::string_view text);
    /// The objective panel's skip button: closes it behind an interstitial.
    void SkipObjectiveVideo();
    /// The objective panel's close button: closes it without an ad.
    void cancelClicked();
    /// One frame of the advertising countdown.
    void TimerAds();

  protected:
    void OnStarted() override;
    void OnFrameStep() override;

  private:
    void FreeMode();
    void LevelMode();
    void PoliceMode();
    /// Puts the car of this run at the spawn point `spawn`, the scene field `field`.
    void PlaceCar(const engine::Handle<engine::SceneObject>& spawn, std::string_view field);
    /// Puts car `carIndex` at the pose of `transform` and switches it on.
    void InitCar(const engine::Transform& transform, std::size_t carIndex);
    /// The car of this run, or nothing when the scene lists no car.
    std::optional<std::size_t> CarIndex() const;
    std::optional<std::size_t> LevelIndex() const;
    /// Hides the next and skip buttons, sending `skipEvent` once per skip button.
    void HideResultButtons(std::string_view skipEvent) const;
    /// Hides the objective panel and lets the world move again (time scale 1).
    void CloseObjective();
    /// Shows the count-in that begins play.
    void ShowCounting();
    engine::Sequence OnCancel();
    engine::Sequence ActiveObjectAfter(
        std::vector<engine::Handle<engine::SceneObject>> gameObjects);

    std::int32_t modeNumber = 0;
};
