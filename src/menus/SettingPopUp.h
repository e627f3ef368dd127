#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/ui/UiWidgets.h"

/// The settings pop-up: sound and music sliders (either one sets the global volume at once),
/// graphics quality buttons and a save button that closes the pop-up. The choices are
/// stored in the player profile; the quality is stored and highlighted only. Before the
/// player chooses a quality the highest one is lit: the one the picture uses until then.
class SettingPopUp : public engine::Behaviour {
  public:
    /// Closes the pop-up; may be absent.
    engine::Handle<engine::Button> btnSave;
    engine::Handle<engine::Slider> sldrValume;
    engine::Handle<engine::Slider> sldrMusic;
    /// One per quality index; each has a text label as a child and its own background.
    std::vector<engine::Handle<engine::Button>> btnQuality;

    void SetQuality(std::int32_t indx);

  protected:
    void OnActivated() override;
    void OnStarted() override;
    void OnDeactivated() override;

  private:
    void OnVolumeChanged(float value);
    void OnMusicChanged(float value);
    /// The chosen button blue on white (background left as it is unless `pressed`), the
    /// others white on transparent.
    void Highlight(std::int32_t chosen, bool pressed);
};
