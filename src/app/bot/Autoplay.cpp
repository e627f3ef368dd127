/*
 * Plays the game from a plan of runs, working from two hooks in each frame's input phase. Frame
 * notices scene changes and calls the handler listed for the active scene, which presses buttons
 * or, in the gameplay scene, follows the run through its panels. Drive steers the car while a run
 * is in play and undecided. Wins and losses are counted from the game's own event, while the
 * panels decide when the plan moves on. The hooks share the state of the current run, and next_
 * points at the run being played or sought.
 */
#include "app/bot/Autoplay.h"

#include "gameplay/EventRelay.h"
#include "gameplay/PlayerCollision.h"
#include "gameplay/PlayerController.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/input/InputActions.h"
#include "profile/CONSTANTS.h"
#include "profile/UserData.h"

#include <fmt/format.h>

#include <algorithm>

namespace bot {

namespace {

constexpr std::int32_t kLevelMode = 1;
constexpr double kPressEverySeconds = 1.0;
// A press that should have changed the scene and did not within this long is taken over.
constexpr double kLoadWaitSeconds = 2.0;
// Serves both as a scene name and as the preference key from which GamePlay reads the scene to
// load.
constexpr const char* kLoadingScene = "FakeLoading";
constexpr const char* kStartScene = "Startup";

const char* ModeName(std::int32_t mode) {
    switch (mode) {
        case 0:
            return "free";
        case 2:
            return "police";
        default:
            return "level";
    }
}

}  // namespace

Autoplay::Autoplay(engine::Engine& engine)
    : engine_(engine), plan_(DefaultPlan()), wallStart_(std::chrono::steady_clock::now()) {
    // Menu scenes each get one entry: the buttons a player presses there.
    table_ = {
        {kStartScene, [this] { Startup(); }},
        {std::string(CONSTANTS::MAIN_MANU_SCENE), [this] { MainMenu(); }},
        {std::string(CONSTANTS::CAR_SELECTION), [this] { CarSelection(); }},
        {std::string(CONSTANTS::MODE_SELECTION), [this] { ModeSelection(); }},
        {std::string(CONSTANTS::LEVEL_SELECTION), [this] { LevelSelection(); }},
        {kLoadingScene, [] {}},
        {std::string(CONSTANTS::GAMEPLAY_SCENE), [this] { GamePlay(); }},
    };
    // Like a player's hands: the bot looks at the scene and acts before this frame's fixed
    // steps, so the car's physics step of the same frame drives with what it chose.
    engine.AddPhaseHook(engine::FramePhase::Input, [this] { Frame(); });
    engine.AddPhaseHook(engine::FramePhase::Input, [this] { Drive(); });
    // EdgeScore is no outcome and is skipped; any other state but LevelComplete counts as a loss.
    // Passing this as the owner lets the destructor remove the listener, which captures the bot
    // and must not outlive it.
    EventRelay::OnEventAction.Subscribe(
        [this](EventRelay::GameState state, engine::Behaviour&) {
            if (state != EventRelay::GameState::EdgeScore) {
                ++tally_.announced;
                OnOutcome(state == EventRelay::GameState::LevelComplete);
            }
        },
        this);
}

Autoplay::~Autoplay() {
    EventRelay::OnEventAction.RemoveListenersOf(this);
}

// Replaces the plan and starts it from its first run; the tally and the recorded outcomes are
// kept.
Autoplay& Autoplay::SwitchOn(engine::Engine& engine, std::vector<Run> plan) {
    Autoplay& bot = Of(engine);
    bot.plan_ = std::move(plan);
    bot.next_ = 0;
    return bot;
}

std::vector<Run> Autoplay::DefaultPlan() {
    std::vector<Run> plan{{1, 0}, {1, 1}, {1, 2}, {0, 0}, {2, 0}};
    for (std::int32_t level = 3; level < 10; ++level) {
        plan.push_back({1, level});
    }
    return plan;
}

std::vector<Run> Autoplay::PlanOfMode(std::int32_t mode) {
    // More runs than any bounded session gets through; the plan's end quits the game.
    constexpr int kRuns = 1000;
    constexpr std::int32_t kLevels = 10;
    std::vector<Run> plan;
    for (int run = 0; run < kRuns; ++run) {
        // Levels wrap after the tenth, so run 13 of level mode plays level 3; the other modes use
        // level 0.
        plan.push_back({mode, mode == kLevelMode ? run % kLevels : 0});
    }
    return plan;
}

std::string Autoplay::SummaryLine() const {
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    const double game = engine_.GameTime();
    // An open run is added to the unfinished figure here without changing the tally, so the line
    // can be asked for in the middle of a run. With no wall time elapsed the speed is shown as 0
    // instead of dividing by zero.
    return fmt::format(
        "autoplay: won {}, lost {}, unfinished {} of {} runs; outcomes announced {}; drift steps "
        "{}; crashes {}; {:.1f} s of game time in {:.1f} s ({:.0f}x)",
        tally_.won, tally_.lost, tally_.unfinished + (runOpen_ ? 1 : 0), tally_.runs,
        tally_.announced, tally_.driftSteps, tally_.crashes, game, wall,
        wall > 0.0 ? game / wall : 0.0);
}

// ---- every frame

void Autoplay::Frame() {
    const std::string& scene = engine_.ActiveSceneName();
    if (scene != scene_) {
        // The scene changed under a run that had no outcome, so it is closed as unfinished here.
        // Clearing runOpen_ keeps it from being counted twice.
        if (runOpen_) {
            ++tally_.unfinished;
            runOpen_ = false;
        }
        scene_ = scene;
        sceneSince_ = engine_.RealTime();
        inRun_ = false;
        // A negative time means no press to wait for, so the first press in a new scene is not
        // delayed.
        lastPress_ = -1.0;
    }
    const auto entry = table_.find(scene);
    if (entry != table_.end()) {
        entry->second();
    }
    const bool menu = scene != CONSTANTS::GAMEPLAY_SCENE;
    // Scenes without a table entry and the loading scene count as menus too, so neither can hold
    // the bot for good. Restarting the timer gives the directly opened run another full 20 seconds
    // to appear.
    if (menu && engine_.RealTime() - sceneSince_ > kStallSeconds) {
        engine::Log::Warning("autoplay: \"" + scene + "\" held the bot for " +
                             fmt::format("{:.0f}", kStallSeconds) + " s; opening the next run");
        sceneSince_ = engine_.RealTime();
        OpenRunDirectly();
    }
}

bool Autoplay::Live(std::string_view path) const {
    const engine::SceneObject* object = engine_.FindObject(path);
    return object != nullptr && object->IsLive();
}

// Only a press that succeeds starts the one-second wait, so a button that is not ready is tried
// again on the next frame. False means either that nothing could be pressed or that the wait is
// still on.
bool Autoplay::PressAny(const std::vector<std::string>& paths) {
    if (lastPress_ >= 0.0 && engine_.RealTime() - lastPress_ < kPressEverySeconds) {
        return false;
    }
    for (const std::string& path : paths) {
        if (engine::Press(engine_, path)) {
            lastPress_ = engine_.RealTime();
            return true;
        }
    }
    return false;
}

// Stores the mode and level before opening the scene, in place of the menus that were passed over.
// It leaves next_ alone, since only EndRun moves the plan on.
void Autoplay::OpenRunDirectly() {
    if (PlanDone()) {
        engine_.QuitApplication();
        return;
    }
    const Run& run = plan_[next_];
    UserData& profile = UserData::GetUserData();
    profile.ModeNumber(run.mode);
    profile.SelectedLevel(run.level);
    engine_.OpenScene(CONSTANTS::GAMEPLAY_SCENE);
}

// ---- the table's entries

void Autoplay::Startup() {
    // The splash opens the main menu by itself; without one the bot starts playing.
    if (!engine_.Scenes().Contains(CONSTANTS::MAIN_MANU_SCENE)) {
        OpenRunDirectly();
    }
}

void Autoplay::MainMenu() {
    if (PlanDone()) {
        engine_.QuitApplication();
        return;
    }
    PressAny({"Canvas/MainMenuPanel/Buttons/btnPlay"});
}

void Autoplay::CarSelection() {
    PressAny({"Canvas/btnSelect"});
}

void Autoplay::ModeSelection() {
    if (PlanDone()) {
        return;
    }
    static const char* const kButtons[] = {"Canvas/Modes/btnFreeMode", "Canvas/Modes/btnLevelMode",
                                           "Canvas/Modes/btnPoliceMode"};
    const std::int32_t mode = plan_[next_].mode;
    // A mode outside 0 to 2 falls back to the level button, which also keeps the array index in
    // range.
    PressAny({kButtons[mode >= 0 && mode <= 2 ? mode : kLevelMode]});
}

void Autoplay::LevelSelection() {
    if (PlanDone()) {
        return;
    }
    // Plan levels count from 0 and the buttons from 1, so level 3 presses Level_4.
    const std::string level = "Level_" + std::to_string(plan_[next_].level + 1);
    if (PressAny({"Canvas/LevelGrid/" + level})) {
        lastPress_ = -1.0;  // the start button follows at once
        PressAny({"Canvas/LevelGrid/btnStart"});
    }
}

// The checks run in order of precedence: a new run, a departure under way, the objective panel,
// the result panels, the pause panel, and last the time limit. Each panel that is live ends the
// frame's work here, so lower checks see only a scene without the panels above them.
void Autoplay::GamePlay() {
    // A restart can bring back a scene of the same name, which Frame alone would not notice; the
    // lost handle to the old manager marks the new run. Until a manager exists nothing is counted
    // and the next frame tries again.
    if (!inRun_ || !run_) {
        engine::SceneObject* manager = engine_.FindObject("GamePlayManager");
        if (manager == nullptr) {
            return;
        }
        run_ = *manager;
        inRun_ = true;
        runOpen_ = true;
        ++tally_.runs;
        decided_ = won_ = leaving_ = timedOut_ = false;
        runStart_ = engine_.GameTime();
    }
    if (leaving_) {
        if (engine_.RealTime() - leftAt_ > kLoadWaitSeconds) {
            // The press was made but no scene came: the bot stands in for a missing one.
            leaving_ = false;
            // The stored target is opened in place of the press that led nowhere. If the engine
            // does not know that scene, the next run is opened directly.
            const std::string target = engine_.Prefs().ReadText(kLoadingScene);
            if (!PlanDone() && target == CONSTANTS::GAMEPLAY_SCENE) {
                engine_.OpenScene(target);
            } else if (engine_.Scenes().Contains(target)) {
                engine_.OpenScene(target);
            } else {
                OpenRunDirectly();
            }
        }
        return;
    }
    if (Live("Canvas/Objective_Panel")) {
        PressAny({"Canvas/Objective_Panel/Skip_button", "Canvas/Objective_Panel/Cancel_Objective"});
        return;
    }
    if (Live("Canvas/pnlLevelComplete")) {
        // RunName is read before EndRun moves next_ on, so the outcome names the run just won.
        // Afterwards plan_[next_ - 1] is that run, and the PlanDone test guards both lookups. In
        // the default plan, winning level 0 leads to level 1 through btnNext, while winning level
        // 2 leads to free mode, so it goes home.
        EndRun(RunName() + " won", true);
        const bool nextLevel = !PlanDone() && plan_[next_].mode == kLevelMode &&
                               plan_[next_ - 1].mode == kLevelMode &&
                               plan_[next_].level == plan_[next_ - 1].level + 1;
        Leave(nextLevel ? "Canvas/pnlLevelComplete/btnNext" : "Canvas/pnlLevelComplete/btnHome");
        return;
    }
    if (Live("Canvas/pnlLevelFail")) {
        // Each planned run gets one retry. The first loss keeps next_ and raises retries_ from 0
        // to 1; a second loss moves the plan on and returns it to 0. Both losses are listed in the
        // outcomes.
        const bool again = retries_ < 1;
        EndRun(RunName() + " lost", !again);
        retries_ = again ? retries_ + 1 : 0;
        Leave(again ? "Canvas/pnlLevelFail/btnRestart" : "Canvas/pnlLevelFail/btnHome");
        return;
    }
    if (Live("Canvas/pnlLevelPause")) {
        // timedOut_ tells a pause the bot made to abandon the run from any other pause, which it
        // simply resumes.
        if (timedOut_) {
            EndRun(RunName() + " unfinished", true);
            Leave("Canvas/pnlLevelPause/btnHome");
        } else {
            PressAny({"Canvas/pnlLevelPause/btnResume"});
        }
        return;
    }
    if (!decided_ && engine_.GameTime() - runStart_ > kRunLimitSeconds) {
        // Once set, the flag must stay set: PressAny returns false during its one-second wait, and
        // that must not undo an earlier successful pause.
        timedOut_ = PressAny({"Canvas/GameControls/btnPause"}) || timedOut_;
    }
}

// Clears the press wait so the button is tried at once. The bot counts as leaving even if the
// press fails, and GamePlay takes over after kLoadWaitSeconds.
void Autoplay::Leave(std::string_view button) {
    lastPress_ = -1.0;
    PressAny({std::string(button)});
    leaving_ = true;
    leftAt_ = engine_.RealTime();
}

std::string Autoplay::RunName() const {
    const Run run = next_ < plan_.size() ? plan_[next_] : Run{};
    return run.mode == kLevelMode ? "level " + std::to_string(run.level) : ModeName(run.mode);
}

// Wins and losses are only listed here, as OnOutcome tallies them. An unfinished run has no event,
// so it is tallied here, unless an outcome has already closed it. Without advance the same run is
// played again.
void Autoplay::EndRun(const std::string& outcome, bool advance) {
    outcomes_.push_back(outcome);
    if (runOpen_ && outcome.ends_with("unfinished")) {
        ++tally_.unfinished;
        runOpen_ = false;
    }
    if (advance && next_ < plan_.size()) {
        ++next_;
        retries_ = 0;
    }
}

void Autoplay::OnOutcome(bool won) {
    // Only the first outcome of a run counts; later ones raise just the announced figure.
    if (!inRun_ || decided_ || engine_.ActiveSceneName() != CONSTANTS::GAMEPLAY_SCENE) {
        return;
    }
    decided_ = true;
    runOpen_ = false;
    won_ = won;
    ++(won ? tally_.won : tally_.lost);
}

// ---- the car, once a frame

void Autoplay::Drive() {
    input::InputActions& actions = input::InputActions::Of(engine_);
    const engine::SceneObject* controls = engine_.FindObject("Canvas/GameControls");
    // The bot drives only while the controls are live and their x scale is above zero. At other
    // times its input is released, so no pedal or steering stays held through a panel or a scene
    // change.
    const bool playing = inRun_ && !decided_ && !leaving_ && controls != nullptr &&
                         controls->IsLive() && controls->GetTransform().LocalScale().x > 0.0f;
    if (!playing) {
        actions.Release(input::Source::Bot);
        return;
    }
    if (!driver_.Driving()) {
        auto* car = engine_.FindFirst<vehicle::DriftDetector>();
        auto* route = engine_.FindFirst<world::Route>();
        if (car == nullptr || route == nullptr) {
            return;
        }
        driver_.Take(*car, *route);
        // Starts from the car's present count, so only steps made from now on enter the tally.
        stepsSeen_ = car->Steps();
        // Crashes: hits of the crash tags (walls, police) and hits that cost health (traffic).
        if (auto* collision = car->Object().GetBehaviour<PlayerCollision>()) {
            collision->OnCollisionEnterEvent = [this] { ++tally_.crashes; };
        }
        if (auto* player = car->Object().GetBehaviour<PlayerController>()) {
            health_ = *player;
            healthSeen_ = player->Health();
        }
    }
    actions.From(input::Source::Bot) = driver_.Step(engine_.StepSeconds());
    if (const vehicle::DriftDetector* car = driver_.Car()) {
        tally_.driftSteps += car->Steps() - stepsSeen_;
        stepsSeen_ = car->Steps();
    }
    if (const PlayerController* player = health_.Get()) {
        // Adds the health lost since the last look: a fall from 3 to 2 adds 1, while a rise from 2
        // to 3 adds 0 instead of taking a crash away.
        tally_.crashes += std::max(healthSeen_ - player->Health(), 0);
        healthSeen_ = player->Health();
    }
}

}  // namespace bot
