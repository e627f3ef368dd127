#pragma once

#include "app/front/Triangles.h"
#include "platform/engine/media/DrawList.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace desktop {

/// Where the set-up's DejaVu font lives on Debian.
inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// Renders a draw list onto an SDL renderer: shapes and pictures as coloured triangles,
/// texts through SDL2_ttf with a texture cached per text and size (kept while in use), at
/// the resolution scale of the list's quality. A text too wide for its rect goes onto more
/// lines where the rect is tall enough for them, and shrinks to fit what remains too large.
class SdlRenderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Clears and draws the whole list (does not present it).
    void Render(const engine::DrawList& list);
    /// Whether texts can be drawn: false when the font could not be opened.
    bool HasFont() const { return !fontMissing_; }
    std::size_t CachedTexts() const { return texts_.size(); }

  private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    void DrawCommands(const engine::DrawList& list);
    SDL_Texture* LowResolutionTarget(float scale);
    void Flush();
    void DrawText(const engine::TextCommand& command);
    TTF_Font* FontOfSize(int pixels);
    /// The texture of `text`, in lines at most `wrapWidth` pixels wide aligned as `alignment`
    /// when `wrapWidth` is above 0.
    TextTexture* TextureFor(const std::string& text, int pixels, int wrapWidth,
                            engine::TextAlignment alignment);
    void DropUnusedTexts();

    SDL_Renderer* renderer_;
    front::Triangles triangles_;
    std::vector<SDL_Vertex> vertices_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, TextTexture> texts_;
    std::uint64_t frame_ = 0;
    bool fontMissing_ = false;
    SDL_Texture* lowResolution_ = nullptr;
    int lowResolutionSize_[2] = {0, 0};
};

/// The share of the window's resolution the picture is drawn at: low quality draws at three
/// quarters, the others at full resolution.

}  // namespace desktop
