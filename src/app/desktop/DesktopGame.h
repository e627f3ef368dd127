#pragma once

#include "app/CommandLine.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/SdlRenderer.h"
#include "app/front/AdOverlay.h"
#include "app/front/FrameDriver.h"
#include "app/front/SoundSynth.h"
#include "platform/engine/scene/Engine.h"

#include <SDL.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace desktop {

struct WindowSettings {
    app::WindowSize size;
    bool fullscreen = false;
    bool vsync = true;
    /// Draw with SDL's software renderer (tests, machines without a graphics driver).
    bool software = false;
    bool audio = true;
};

/// The game in a window: SDL video, audio and input around one engine. Each Frame() is the
/// front ends' frame (FrameDriver): the window's events in, the engine stepped, the sound fed,
/// the draw list painted in the window.
class DesktopGame final : private front::FrontEnd {
  public:
    DesktopGame(engine::Engine& engine, const WindowSettings& settings);
    ~DesktopGame() override;
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    /// Whether the window opened; when not, the reason went to the log.
    bool IsOpen() const { return renderer_ != nullptr; }
    /// One frame of `seconds`; false once the player closed the window.
    bool Frame(double seconds);
    /// Draws the last frame's list again and reads it back.
    Pixels Capture();
    bool SaveScreenshot(const std::filesystem::path& file);
    /// Whether presenting waits for the display (no pacing needed).
    bool Vsync() const { return vsync_; }

    SDL_Window* Window() const { return window_; }
    DesktopInput& Input() { return input_; }
    front::AdOverlay& Ads() { return driver_.Ads(); }
    const SdlRenderer& Painter() const { return *painter_; }
    front::Mixer& Sound() { return driver_.Sound(); }
    bool HasAudioDevice() const { return audioDevice_ != 0; }
    /// Seconds of the last frame spent stepping the game and drawing it.
    double LogicSeconds() const { return driver_.LogicSeconds(); }
    double DrawSeconds() const { return driver_.DrawSeconds(); }

  private:
    bool TakeEvents() override;
    void Rumble(float strength) override;
    void Paint(const engine::DrawList& list) override;
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void SyncScreen();
    void PaintFrameTimes(engine::DrawList& list);
    void OpenAudio();
    bool OpenAudioDevice();

    engine::Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> painter_;
    front::FrameDriver driver_;
    DesktopInput input_;
    SDL_AudioDeviceID audioDevice_ = 0;
    bool vsync_ = false;
    bool closed_ = false;
    bool showFrameTimes_ = false;
    std::array<float, 120> frameTimes_{};
    std::size_t frameIndex_ = 0;
    std::string frameTimesText_;
};

}  // namespace desktop
