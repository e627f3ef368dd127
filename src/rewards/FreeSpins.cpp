/*
 * Keeps the free spins as one stored number and words it as a caption, with zero and negative
 * counts treated alike.
 */
#include "rewards/FreeSpins.h"

#include "platform/engine/storage/Preferences.h"

namespace FreeSpins {

std::int32_t Left(const engine::Preferences& prefs) {
    return prefs.ReadInt(kTotalFreeSpinsKey);
}

void Store(engine::Preferences& prefs, std::int32_t spins) {
    prefs.WriteInt(kTotalFreeSpinsKey, spins);
}

std::string Caption(std::int32_t spins) {
    return spins <= 0 ? "Watch Video" : std::to_string(spins) + " Free Spins Left";
}

}  // namespace FreeSpins
