/*
 * Ties the sliders and quality buttons to the player profile and the engine's audio. OnActivated()
 * subscribes the handlers and OnDeactivated() removes them, so reopening the pop-up does not stack
 * them up. OnStarted() fills the controls from the stored values. The handlers hold the pop-up by
 * a handle and do nothing once it is gone.
 */
#include "menus/SettingPopUp.h"

#include <fmt/format.h>

#include "menus/ButtonParts.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SceneReference.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/ui/UiSelection.h"
#include "profile/CONSTANTS.h"
#include "profile/UserData.h"

namespace {

constexpr engine::Color kChosenLabel{0, 0, 1, 1};
constexpr engine::Color kChosenBackground{1, 1, 1, 1};
constexpr engine::Color kOtherLabel{1, 1, 1, 1};
// Zero alpha hides the background, leaving just the white label of a button that is not chosen.
constexpr engine::Color kOtherBackground{0, 0, 0, 0};

}  // namespace

void SettingPopUp::OnActivated() {
    const engine::Handle<SettingPopUp> self(*this);
    if (engine::Button* save = btnSave.Get()) {
        // Saves nothing itself: each change was handed to the profile as it was made.
        save->clicked.Subscribe([self] {
            if (SettingPopUp* popup = self.Get()) {
                popup->Object().SetSwitchedOn(false);
            }
        });
    }
    if (engine::Slider* volume = engine::Require(*this, sldrValume, "sldrValume")) {
        volume->changed.Subscribe([self](float value) {
            if (SettingPopUp* popup = self.Get()) {
                popup->OnVolumeChanged(value);
            }
        });
    }
    if (engine::Slider* music = engine::Require(*this, sldrMusic, "sldrMusic")) {
        music->changed.Subscribe([self](float value) {
            if (SettingPopUp* popup = self.Get()) {
                popup->OnMusicChanged(value);
            }
        });
    }
}

void SettingPopUp::OnStarted() {
    UserData& profile = UserData::GetUserData();
    if (engine::Slider* music = sldrMusic.Get()) {
        music->Value(profile.Music());
    }
    if (engine::Slider* volume = sldrValume.Get()) {
        volume->Value(profile.Valume());
    }
    // The quality in effect: the stored one, or the one the picture uses until then.
    const bool chosen = GetEngine().Prefs().Holds(CONSTANTS::QUALITY);
    // While no quality is stored, the profile is not asked and the fixed default is lit. Passing
    // false leaves the lit button's background as the scene has it.
    Highlight(chosen ? profile.QualityIndex() : CONSTANTS::UNCHOSEN_QUALITY, false);
}

void SettingPopUp::OnDeactivated() {
    if (engine::Button* save = btnSave.Get()) {
        save->clicked.UnsubscribeAll();
    }
    // Clears every handler on both sliders, including those subscribed from elsewhere.
    for (const auto& slider : {sldrValume, sldrMusic}) {
        if (engine::Slider* s = slider.Get()) {
            s->changed.UnsubscribeAll();
        }
    }
}

void SettingPopUp::OnVolumeChanged(float value) {
    engine::Log::Info(fmt::format("Valume ==> {0}", value));
    UserData::GetUserData().Valume(value);
    engine::Audio::Of(GetEngine()).Volume(value);
}

void SettingPopUp::OnMusicChanged(float value) {
    engine::Log::Info(fmt::format("Music ==> {0}", value));
    // Kept apart from the sound value, although both sliders end in the same Volume() call. Sound
    // at 0.8 followed by music at 0.3 leaves the output at 0.3, with each value passed to its own
    // profile entry.
    UserData::GetUserData().Music(value);
    engine::Audio::Of(GetEngine()).Volume(value);
}

void SettingPopUp::SetQuality(std::int32_t indx) {
    engine::Log::Info("QualityIndex ==> " + std::to_string(indx));
    UserData::GetUserData().QualityIndex(indx);
    Highlight(indx, true);
}

// Repaints every button on each call, so the previous choice needs no remembering. With three
// buttons and `chosen` 2, buttons 0 and 1 get white labels on transparent and button 2 a blue
// label.
void SettingPopUp::Highlight(std::int32_t chosen, bool pressed) {
    for (std::size_t i = 0; i < btnQuality.size(); ++i) {
        engine::Button* button =
            engine::Require(*this, btnQuality[i], engine::ListField("btnQuality", i));
        if (button == nullptr) {
            continue;
        }
        // Compared as signed numbers, so a negative `chosen` matches no button.
        const bool isChosen = static_cast<std::int32_t>(i) == chosen;
        engine::Text* label = menus::PartOf<engine::Text>(*button);
        auto* background = button->Object().GetBehaviour<engine::Image>();
        if (isChosen) {
            engine::Selection::Of(GetEngine()).Select(button->Object());
        }
        if (label != nullptr) {
            label->color = isChosen ? kChosenLabel : kOtherLabel;
        }
        // The others are always cleared, which removes the white background of an earlier press;
        // the chosen one turns white only on a press.
        if (background != nullptr && (!isChosen || pressed)) {
            background->color = isChosen ? kChosenBackground : kOtherBackground;
        }
    }
}
