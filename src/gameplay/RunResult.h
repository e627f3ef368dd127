#pragma once

#include <functional>
#include <string>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/ui/UiWidgets.h"

/// The stored keys of a player's best runs, per mode ("MD") and level: the shortest time of a
/// finished run and the highest drift score of any run.
std::string BestTimeKey(int mode, int level);
std::string BestDriftKey(int mode, int level);

/// On a result panel: when the panel opens, the run's drift score (and, on the panel of a
/// finished run, its time) are held against the player's bests for the stored mode and level;
/// a better one is stored, and the panel shows the run, the bests and "NEW BEST".
class RunResult : public engine::Behaviour {
  public:
    /// The panel of a finished run: its time counts towards the best time.
    bool finished = false;
    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::Text> bestText;
    engine::Handle<engine::SceneObject> newBest;
    /// Called when a finished run sets a new best time, with the stored mode and level.
    std::function<void(engine::Engine&, int mode, int level)> onNewBestTime;

    /// "01:23" for 83 seconds.
    static std::string Clock(float seconds);

  protected:
    void OnActivated() override;
};
