#pragma once

#include "app/desktop/DesktopGame.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/UiRect.h"
#include "scenes/Scenes.h"
#include "support/PlayerPaths.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace desktop_test {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

inline constexpr double kFrame = 1.0 / 60.0;

inline std::uint32_t Rgb(Color c) {
    const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
    return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

/// A 1280x720 window on SDL's dummy video driver with the software renderer: no display
/// needed, and every pixel can be read back.
class DesktopWindow : public ::testing::Test {
  protected:
    DesktopWindow() {
        // The developer's own display stays out of it (SDL would talk to its session bus).
        unsetenv("DISPLAY");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        scenes::RegisterScenes(engine.Scenes());
        desktop::WindowSettings settings;
        settings.software = true;
        settings.audio = false;
        game = std::make_unique<desktop::DesktopGame>(engine, settings);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(game->Frame(kFrame));
        }
    }
    /// The gameplay scene in free mode with `car`, past its count-in.
    void OpenGamePlay(int car) {
        engine.Prefs().WriteInt("MD", 0);
        engine.Prefs().WriteInt("CAR_NAME", car);
        engine.OpenScene("GamePlay");
        Frames(300);
    }
    Vec2 CenterOf(const std::string& path) const {
        return engine::PlacementOf(*engine.FindObject(path)).rect.Center();
    }
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
    static void MouseClick(Vec2 at) {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.button.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
            Push(e);
        }
    }
    /// The window's keys, mouse and frames for the scenarios both front ends share.
    testsupport::FrontEndDriver Driver() {
        testsupport::FrontEndDriver front;
        front.tapKey = [](engine::KeyCode key) {
            static constexpr SDL_Scancode kCodes[] = {
                SDL_SCANCODE_UP,    SDL_SCANCODE_DOWN,   SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT,
                SDL_SCANCODE_W,     SDL_SCANCODE_A,      SDL_SCANCODE_S,      SDL_SCANCODE_D,
                SDL_SCANCODE_SPACE, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN,
                SDL_SCANCODE_TAB};
            Key(kCodes[static_cast<std::size_t>(key)], true);
            Key(kCodes[static_cast<std::size_t>(key)], false);
        };
        front.pointer = [](int kind, Vec2 at) {
            SDL_Event e{};
            if (kind == 1) {
                e.motion.type = SDL_MOUSEMOTION;
                e.motion.x = static_cast<int>(at.x);
                e.motion.y = static_cast<int>(at.y);
            } else {
                e.button.type = kind == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = static_cast<int>(at.x);
                e.button.y = static_cast<int>(at.y);
            }
            Push(e);
        };
        front.run = [this](double seconds) {
            Frames(std::max(1, int(std::lround(seconds / kFrame))));
        };
        return front;
    }
    static void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        Push(e);
    }
    static void PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.caxis.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        Push(e);
    }

    engine::Engine engine;
    std::unique_ptr<desktop::DesktopGame> game;
};

}  // namespace desktop_test
