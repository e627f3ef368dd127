/*
 * Compares the run that just ended with the stored bests and fills in the result panel. On
 * activation it reads the mode and level, takes the drift total and the time from the scene's
 * components, stores what is better and then writes the texts. The stored values are updated
 * before the texts are built, so the bests shown already include this run.
 */
#include "gameplay/RunResult.h"

#include <cmath>

#include <fmt/format.h>

#include "gameplay/DriftScore.h"
#include "gameplay/Timer.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneReference.h"

namespace {

// Drift in mode 1, level 3 gives "best.drift.mode1.level3".
std::string Key(const char* what, int mode, int level) {
    return fmt::format("best.{}.mode{}.level{}", what, mode, level);
}

}  // namespace

std::string BestTimeKey(int mode, int level) {
    return Key("time", mode, level);
}

std::string BestDriftKey(int mode, int level) {
    return Key("drift", mode, level);
}

std::string RunResult::Clock(float seconds) {
    // Rounds down, so 83.9 seconds still reads 01:23.
    const int whole = static_cast<int>(std::floor(seconds));
    return fmt::format("{:02d}:{:02d}", whole / 60, whole % 60);
}

void RunResult::OnActivated() {
    engine::Engine& game = GetEngine();
    engine::Preferences& prefs = game.Prefs();
    const int mode = prefs.ReadInt("MD", 0);
    // Only mode 1 keeps bests per level; the other modes each share level 0.
    const int level = mode == 1 ? prefs.ReadInt("LEVEL_NUMBER", 0) : 0;
    const DriftScore* score = game.FindFirst<DriftScore>();
    const Timer* timer = game.FindFirst<Timer>();
    const long drift = score != nullptr ? score->Total() : 0;
    bool better = false;

    const std::string driftKey = BestDriftKey(mode, level);
    long bestDrift = prefs.ReadInt(driftKey, 0);
    if (drift > bestDrift) {
        bestDrift = drift;
        prefs.WriteInt(driftKey, static_cast<int>(drift));
        better = true;
    }
    std::string bests = fmt::format("BEST DRIFT {}", bestDrift);
    const std::string timeKey = BestTimeKey(mode, level);
    if (finished && timer != nullptr) {
        const float time = timer->Seconds();
        // The check for a stored key comes first, because the default of 0 would beat every first
        // time.
        if (!prefs.Holds(timeKey) || time < prefs.ReadFloat(timeKey, 0.0f)) {
            prefs.WriteFloat(timeKey, time);
            better = true;
            if (onNewBestTime) {
                onNewBestTime(game, mode, level);
            }
        }
    }
    if (prefs.Holds(timeKey)) {
        bests = "BEST " + Clock(prefs.ReadFloat(timeKey, 0.0f)) + "   " + bests;
    }
    if (engine::Text* text = scoreText.Get()) {
        text->Content(fmt::format("DRIFT SCORE {}", drift));
    }
    if (engine::Text* text = bestText.Get()) {
        text->Content(bests);
    }
    engine::SetRequiredActive(*this, newBest, "newBest", better);
}
