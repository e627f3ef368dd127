/*
 * Copies the stored quality and music settings into the drawing and audio modules in the input
 * phase of each frame, so a changed setting takes effect without a notification.
 */
#include "profile/SettingsFeed.h"

#include "platform/engine/media/Audio.h"
#include "platform/engine/media/SceneDrawing.h"
#include "profile/CONSTANTS.h"
#include "profile/UserData.h"

namespace {

constexpr float kDefaultMusic = 0.5f;

}  // namespace

SettingsFeed::SettingsFeed(engine::Engine& engine) : engine_(engine) {
    // The hook holds a raw `this`, so this object must outlive it.
    engine.AddPhaseHook(engine::FramePhase::Input, [this] { Apply(); });
}

void SettingsFeed::Apply() {
    const engine::Preferences& prefs = engine_.Prefs();
    const UserData& profile = UserData::GetUserData();
    const std::int32_t index = prefs.ReadInt(CONSTANTS::QUALITY, CONSTANTS::UNCHOSEN_QUALITY);
    // Out-of-range indexes still map to a level: -1 gives Low, 7 gives High.
    const engine::GraphicsQuality quality = index <= 0   ? engine::GraphicsQuality::Low
                                            : index == 1 ? engine::GraphicsQuality::Medium
                                                         : engine::GraphicsQuality::High;
    engine::SceneDrawing::Of(engine_).quality = quality;
    // A stored volume of 0 stays silent; only a missing key gives one half.
    engine::Audio::Of(engine_).musicVolume =
        prefs.Holds(CONSTANTS::MUSIC) ? profile.Music() : kDefaultMusic;
}
