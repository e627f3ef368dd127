#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/bot/RouteDriver.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Handle.h"

class PlayerController;

namespace bot {

/// One run the bot means to play: a mode (0 free, 1 level, 2 police) and, in level mode, a
/// level.
struct Run {
    std::int32_t mode = 1;
    std::int32_t level = 0;
};

/// What the bot has done so far.
struct Tally {
    /// Runs of the gameplay scene begun; each ends won, lost or unfinished.
    int runs = 0;
    int won = 0;
    int lost = 0;
    int unfinished = 0;
    /// Outcomes the game announced (a win or a loss), to hold against won + lost.
    int announced = 0;
    std::int64_t driftSteps = 0;
    int crashes = 0;
    double gameSeconds = 0.0;
};

/// The bot that plays the game as a player would: attached to the engine, it looks at the
/// running scene every frame and acts through the same widgets (pressed by their object
/// paths) and input actions (the bot source) a player uses. What it does in each scene is
/// one entry of a table from scene name to handler. It plays its plan of runs in order and
/// asks the game to quit once the plan is done. A menu scene that does not take it on
/// within kStallSeconds, or a loading target that is not there, is skipped by opening the
/// next run's gameplay scene with the run's choices stored as the menus store them.
class Autoplay : public engine::EngineModule {
  public:
    static constexpr double kStallSeconds = 20.0;
    /// Game seconds after which a free or police run is left through the pause panel.
    static constexpr double kRunLimitSeconds = 150.0;

    explicit Autoplay(engine::Engine& engine);
    ~Autoplay() override;
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    static Autoplay& Of(engine::Engine& engine) { return engine.Module<Autoplay>(); }
    /// Attaches the bot to `engine` with its plan (by default levels 0, 1 and 2 of level
    /// mode, free mode, police mode, then levels 3 to 9).
    static Autoplay& SwitchOn(engine::Engine& engine, std::vector<Run> plan = DefaultPlan());
    static std::vector<Run> DefaultPlan();
    /// Runs of one mode only: police mode again and again, or the levels of level mode in
    /// turn (0 free, 1 level, 2 police).
    static std::vector<Run> PlanOfMode(std::int32_t mode);

    const Tally& Counts() const { return tally_; }
    /// Outcome of each run played to its end, in order: "level 0 won", "police lost", ...
    const std::vector<std::string>& Outcomes() const { return outcomes_; }
    bool PlanDone() const { return next_ >= plan_.size(); }
    /// "autoplay: won 3, lost 1, unfinished 0 of 4 runs; outcomes announced 4; drift steps
    /// 412; crashes 5; 600.0 s of game time in 4.2 s (143x)"; a run still being played counts
    /// as unfinished.
    std::string SummaryLine() const;

  private:
    using Handler = std::function<void()>;

    void Frame();
    void Drive();
    void OnOutcome(bool won);

    void Startup();
    void MainMenu();
    void CarSelection();
    void ModeSelection();
    void LevelSelection();
    void GamePlay();
    /// Presses the first of `paths` that can be pressed now, at most once a second.
    bool PressAny(const std::vector<std::string>& paths);
    bool Live(std::string_view path) const;
    void Leave(std::string_view button);
    void OpenRunDirectly();
    void EndRun(const std::string& outcome, bool advance);
    std::string RunName() const;

    engine::Engine& engine_;
    std::map<std::string, Handler, std::less<>> table_;
    std::vector<Run> plan_;
    std::size_t next_ = 0;
    RouteDriver driver_;
    Tally tally_;
    std::vector<std::string> outcomes_;
    std::chrono::steady_clock::time_point wallStart_;

    std::string scene_;
    double sceneSince_ = 0.0;
    double lastPress_ = -1.0;
    // The run in the gameplay scene now, known by its manager's object (a reload of the same
    // scene is a new run).
    engine::Handle<engine::SceneObject> run_;
    bool inRun_ = false;
    // A run begun that has neither an outcome nor been left unfinished yet.
    bool runOpen_ = false;
    bool decided_ = false;
    bool won_ = false;
    bool leaving_ = false;
    bool timedOut_ = false;
    double leftAt_ = 0.0;
    double runStart_ = 0.0;
    int retries_ = 0;
    std::int64_t stepsSeen_ = 0;
    engine::Handle<PlayerController> health_;
    std::int32_t healthSeen_ = 0;
};

}  // namespace bot
