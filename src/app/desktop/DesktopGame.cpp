/*
 * Puts one engine in an SDL window. The constructor opens video, window, renderer, painter and
 * then audio, and returns early when there is nothing to draw with, so a null renderer_ marks a
 * game that did not open. The caller then repeats Frame(), which hands `*this` to the frame driver
 * as its front end; events, rumble and painting come back through the private overrides. Closing
 * the window only sets closed_, which makes TakeEvents() and later calls of Frame() return false.
 * SyncScreen() keeps the engine's screen size and the mouse scale in step with the window.
 */
#include "app/desktop/DesktopGame.h"

#include "platform/engine/media/SceneDrawing.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/ui/UiRect.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace desktop {

namespace {

constexpr const char* kTitle = "Drift Game";

// The window icon, drawn from code: a tyre mark curling round an orange disc.
SDL_Surface* MakeIcon() {
    constexpr int kSize = 32;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) {
        return nullptr;
    }
    auto* pixels = static_cast<Uint32*>(icon->pixels);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The centre lies between pixels 15 and 16, which keeps the disc symmetric. Pixel (0,
            // 0) is 21.9 away and stays transparent, (16, 16) is 0.7 away and orange, (25, 16) is
            // 9.5 away and falls in the dark ring.
            const float dx = x - 15.5f;
            const float dy = y - 15.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            Uint8 c[4] = {0, 0, 0, 0};
            if (r < 15.5f) {
                c[0] = 240, c[1] = 130, c[2] = 20, c[3] = 255;
            }
            // The dx limit leaves the ring open on the left. Alpha is already 255 here, because
            // the ring lies wholly inside the disc.
            if (r > 8.0f && r < 11.5f && dx > -6.0f) {
                c[0] = c[1] = c[2] = 30;
            }
            // The pitch is in bytes and may include padding, so the row step is taken from it and
            // not from kSize.
            pixels[y * (icon->pitch / 4) + x] = SDL_MapRGBA(icon->format, c[0], c[1], c[2], c[3]);
        }
    }
    return icon;
}

// SDL calls this on its own audio thread, with the userdata set in OpenAudioDevice(). SDL counts
// bytes and the mixer counts floats: a buffer of 4096 bytes is 1024 mono samples.
void AudioCallback(void* mixer, Uint8* stream, int bytes) {
    static_cast<front::Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(sizeof(float)));
}

}  // namespace

DesktopGame::DesktopGame(engine::Engine& engine, const WindowSettings& settings)
    : engine_(engine), driver_(engine), input_(engine) {
    // Must come before SDL_Init, which would otherwise install handlers that turn SIGINT and
    // SIGTERM into SDL_QUIT events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("No window: ") + SDL_GetError());
        return;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.size.width, settings.size.height, flags);
    if (window_ == nullptr) {
        engine::Log::Error(std::string("No window: ") + SDL_GetError());
        return;
    }
    if (SDL_Surface* icon = MakeIcon()) {
        SDL_SetWindowIcon(window_, icon);
        // SDL copies the icon into the window, so the surface can go at once.
        SDL_FreeSurface(icon);
    }
    if (!settings.software) {
        renderer_ = SDL_CreateRenderer(
            window_, -1,
            SDL_RENDERER_ACCELERATED | (settings.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u));
    }
    // Reached both when software drawing was asked for and when no accelerated renderer could be
    // made.
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        engine::Log::Error(std::string("No renderer: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // Taken from the renderer that was made, not from the settings: the software fallback does not
    // ask for vsync, and RunDesktop() sleeps between frames when this is false.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    painter_ = std::make_unique<SdlRenderer>(renderer_);
    engine::SceneDrawing::Of(engine_).AddOverlayPainter(
        [this](engine::DrawList& l) { PaintFrameTimes(l); });
    if (settings.audio) {
        OpenAudio();
    }
    SyncScreen();
}

DesktopGame::~DesktopGame() {
    // The device goes first: closing it waits for a running callback, and the callback uses the
    // mixer inside driver_, which is destroyed after this body.
    if (audioDevice_ != 0) {
        SDL_CloseAudioDevice(audioDevice_);
    }
    // The painter works on renderer_, so it is released while that still exists.
    painter_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    TTF_Quit();
    SDL_Quit();
}

void DesktopGame::OpenAudio() {
    // The sound libraries print their own complaints about a missing sound card; the game
    // says it once, in its log.
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    // Redirects only when both descriptors are there; without the saved copy stderr could not be
    // put back. The flush before it sends text already buffered to the real stderr.
    if (savedStderr >= 0 && devNull >= 0) {
        dup2(devNull, STDERR_FILENO);
    }
    const bool opened = OpenAudioDevice();
    // Flushed while stderr still points at /dev/null, or buffered complaints would come out after
    // it is restored.
    std::fflush(stderr);
    if (savedStderr >= 0 && devNull >= 0) {
        dup2(savedStderr, STDERR_FILENO);
    }
    for (const int fd : {savedStderr, devNull}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    if (!opened) {
        engine::Log::Info(std::string("No audio device, the game runs silent: ") + SDL_GetError());
        return;
    }
    // SDL opens a device paused; the callback starts running from here.
    SDL_PauseAudioDevice(audioDevice_, 0);
}

bool DesktopGame::OpenAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = front::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &AudioCallback;
    want.userdata = &driver_.Sound();
    SDL_AudioSpec got{};
    // With no allowed changes SDL converts to whatever the hardware takes, so the callback gets
    // the format in `want` and `got` needs no check. A device id of 0 means failure.
    audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    return audioDevice_ != 0;
}

void DesktopGame::SyncScreen() {
    int pixelsW = 0, pixelsH = 0, pointsW = 0, pointsH = 0;
    SDL_GetRendererOutputSize(renderer_, &pixelsW, &pixelsH);
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    engine::UiScreen::Of(engine_).pixelSize = {static_cast<float>(pixelsW),
                                               static_cast<float>(pixelsH)};
    // SDL reports the mouse in window points while the game draws in pixels: 2560 pixels across
    // 1280 points give 2. A size of zero falls back to 1 instead of dividing by it.
    input_.pixelsPerPoint = {pointsW > 0 ? float(pixelsW) / float(pointsW) : 1.0f,
                             pointsH > 0 ? float(pixelsH) / float(pointsH) : 1.0f};
}

void DesktopGame::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine::InputEvents::Of(engine_).Focus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine::InputEvents::Of(engine_).Focus(true);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            SyncScreen();
            break;
        default:
            break;
    }
}

bool DesktopGame::Frame(double seconds) {
    // The order matters: without a renderer, or once closed, the driver is not run at all. A frame
    // that ends the game leaves no entry in the frame times.
    if (!IsOpen() || closed_ || !driver_.Frame(seconds, *this)) {
        return false;
    }
    frameTimes_[frameIndex_++ % frameTimes_.size()] =
        static_cast<float>(driver_.LogicSeconds() + driver_.DrawSeconds());
    return true;
}

bool DesktopGame::TakeEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            closed_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event.window);
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                   event.key.keysym.scancode == SDL_SCANCODE_F11) {
            const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            // Updates the sizes at once, so events later in the same queue are already scaled for
            // the new window.
            SyncScreen();
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                   event.key.keysym.scancode == SDL_SCANCODE_F3) {
            showFrameTimes_ = !showFrameTimes_;
        } else {
            input_.Handle(event);
        }
    }
    return !closed_;
}

void DesktopGame::Rumble(float strength) {
    input_.Rumble(strength);
}

void DesktopGame::Paint(const engine::DrawList& list) {
    painter_->Render(list);
    SDL_RenderPresent(renderer_);
}

void DesktopGame::PaintFrameTimes(engine::DrawList& list) {
    if (!showFrameTimes_) {
        return;
    }
    // Bars of the last frames' times in the bottom-left corner, 3 pixels a millisecond, with
    // the line of 60 frames a second.
    constexpr float kBarWidth = 3.0f;
    constexpr float kPixelsPerMs = 3.0f;
    constexpr float kGraphHeight = 100.0f;
    const engine::Vec2 screen = engine::UiScreen::Of(engine_).pixelSize;
    // The graph's base is 40 pixels above the bottom edge; the backdrop reaches 28 below the base
    // to hold the text, which leaves a margin of 12.
    const engine::Vec2 origin{12, screen.y - kGraphHeight - 40};
    const float width = kBarWidth * static_cast<float>(frameTimes_.size());
    const float base = origin.y + kGraphHeight;
    list.Rect(engine::DrawLayer::Overlay, origin, {width, kGraphHeight + 28}, {0, 0, 0, 0.65f});
    list.Rect(engine::DrawLayer::Overlay, {origin.x, base - 16.7f * kPixelsPerMs}, {width, 1},
              {0.3f, 1, 0.3f, 0.9f});
    float worst = 0;
    for (std::size_t i = 0; i < frameTimes_.size(); ++i) {
        // frameIndex_ points at the slot to be written next, which is the oldest once the ring is
        // full, so time runs from left to right. Slots not yet written are 0 and draw no bar.
        const float ms = frameTimes_[(frameIndex_ + i) % frameTimes_.size()] * 1000.0f;
        worst = std::max(worst, ms);
        // Bars are cut at 100 pixels, about 33 ms; `worst` is taken before the cut and shows the
        // true figure.
        const float h = std::min(ms * kPixelsPerMs, kGraphHeight);
        list.Rect(
            engine::DrawLayer::Overlay, {origin.x + kBarWidth * static_cast<float>(i), base - h},
            {kBarWidth - 1, h},
            ms > 16.7f ? engine::Color{1, 0.3f, 0.2f, 1} : engine::Color{0.9f, 0.9f, 0.9f, 1});
    }
    // The figures change twice a second, so they stay readable and their text is drawn
    // from the cache in between.
    if (frameIndex_ % 30 == 0 || frameTimesText_.empty()) {
        char line[96];
        std::snprintf(line, sizeof line, "logic %.2f ms  draw %.2f ms  worst %.1f ms",
                      LogicSeconds() * 1000.0, DrawSeconds() * 1000.0, static_cast<double>(worst));
        frameTimesText_ = line;
    }
    list.Words(engine::DrawLayer::Overlay, frameTimesText_, {origin.x + width / 2, base + 14},
               {width, 18}, 14, engine::TextAlignment::Center, engine::Color::White());
}

Pixels DesktopGame::Capture() {
    if (!IsOpen()) {
        return {};
    }
    // Drawn again because the back buffer's content is undefined after a present. It is read back
    // before any new present for the same reason.
    painter_->Render(engine::SceneDrawing::Of(engine_).List());
    return ReadPixels(renderer_);
}

bool DesktopGame::SaveScreenshot(const std::filesystem::path& file) {
    std::string error;
    if (!WritePng(Capture(), file, error)) {
        engine::Log::Error("Screenshot not written: " + error);
        return false;
    }
    return true;
}

}  // namespace desktop
