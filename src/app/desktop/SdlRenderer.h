#pragma once

#include "app/front/Triangles.h"
#include "platform/engine/media/DrawList.h"
#include "platform/engine/media/TextLayout.h"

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
/// texts through SDL2_ttf in the rows the engine lays them out in (measured with the same
/// font), with a texture cached per row and size (kept while in use), at the resolution
/// scale of the list's quality.
class SdlRenderer final : public engine::FontMetrics {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Clears and draws the whole list (does not present it).
    void Render(const engine::DrawList& list);
    /// Whether texts can be drawn: false when the font could not be opened.
    bool HasFont() const { return !fontMissing_; }
    std::size_t CachedTexts() const { return texts_.size(); }

    float Width(std::string_view text, int pixels) const override;
    float LineHeight(int pixels) const override;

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
    TTF_Font* FontOfSize(int pixels) const;
    TextTexture* TextureFor(const std::string& text, int pixels);
    void DropUnusedTexts();

    SDL_Renderer* renderer_;
    front::Triangles triangles_;
    std::vector<SDL_Vertex> vertices_;
    mutable std::map<int, TTF_Font*> fonts_;
    // Widths measured, by size and text; forgotten all at once when many.
    mutable std::unordered_map<std::string, float> widths_;
    std::unordered_map<std::string, TextTexture> texts_;
    std::uint64_t frame_ = 0;
    mutable bool fontMissing_ = false;
    SDL_Texture* lowResolution_ = nullptr;
    int lowResolutionSize_[2] = {0, 0};
};

}  // namespace desktop
