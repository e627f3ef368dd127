/*
 * Turns a draw list into SDL calls, gathering triangles in triangles_ and sending them in batches
 * when a text has to come between them or the list ends. Render counts the frame, picks the window
 * or a smaller texture as target, walks the commands in list order and then frees texts that have
 * gone unused. Laying out a text calls back into Width and LineHeight, so measuring and rendering
 * share the fonts opened by FontOfSize. Fonts, measured widths and row textures are cached by
 * pixel size, the latter two by text as well.
 */
#include "app/desktop/SdlRenderer.h"

#include "app/front/SpriteArt.h"
#include "platform/engine/storage/Log.h"

#include <algorithm>
#include <cmath>

namespace desktop {

using engine::DrawCommand;
using engine::Vec2;

namespace {

// Texts not drawn for this many frames give their texture back.
constexpr std::uint64_t kTextKeepFrames = 120;

// Clamps first, so that 1.2 gives 255 rather than wrapping round in eight bits; 0.5 gives 127.5,
// rounded to 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // A library already initialised elsewhere is used as it is. If starting it fails, fontMissing_
    // keeps FontOfSize from trying to open a font, while shapes and pictures still draw.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        engine::Log::Error(std::string("Text cannot be drawn: ") + TTF_GetError());
        fontMissing_ = true;
    }
}

// The renderer is not destroyed here, and it must still exist at this point, since the textures
// belong to it.
SdlRenderer::~SdlRenderer() {
    if (lowResolution_ != nullptr) {
        SDL_DestroyTexture(lowResolution_);
    }
    for (auto& [key, text] : texts_) {
        SDL_DestroyTexture(text.texture);
    }
    for (auto& [size, font] : fonts_) {
        TTF_CloseFont(font);
    }
}

void SdlRenderer::Render(const engine::DrawList& list) {
    // Counted before drawing, because TextureFor stamps texts with this number and DropUnusedTexts
    // compares against it at the end.
    ++frame_;
    // At a lower resolution scale the picture is drawn smaller, into a texture, in the same
    // window coordinates, and then stretched over the window.
    const float scale = list.ResolutionShare();
    // When the texture cannot be created the target stays null and the frame is drawn straight to
    // the window at full size.
    SDL_Texture* target = scale < 1.0f ? LowResolutionTarget(scale) : nullptr;
    if (target != nullptr) {
        SDL_SetRenderTarget(renderer_, target);
        SDL_RenderSetScale(renderer_, scale, scale);
    }
    const engine::Color clear = list.ClearColor();
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
    SDL_RenderClear(renderer_);
    DrawCommands(list);
    if (target != nullptr) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
        SDL_RenderCopy(renderer_, target, nullptr, nullptr);
    }
    DropUnusedTexts();
}

SDL_Texture* SdlRenderer::LowResolutionTarget(float scale) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A 1920 x 1080 output at scale 0.5 gives 960 x 540; at least one pixel a side is kept, as a
    // texture cannot have a zero size.
    const int tw = std::max(1, static_cast<int>(static_cast<float>(w) * scale));
    const int th = std::max(1, static_cast<int>(static_cast<float>(h) * scale));
    // Reused until the window or the scale changes its size; a failed creation leaves null, so the
    // next call tries again.
    if (lowResolution_ == nullptr || lowResolutionSize_[0] != tw || lowResolutionSize_[1] != th) {
        if (lowResolution_ != nullptr) {
            SDL_DestroyTexture(lowResolution_);
        }
        lowResolution_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, tw, th);
        if (lowResolution_ != nullptr) {
            SDL_SetTextureScaleMode(lowResolution_, SDL_ScaleModeNearest);
        }
        lowResolutionSize_[0] = tw;
        lowResolutionSize_[1] = th;
    }
    return lowResolution_;
}

void SdlRenderer::DrawCommands(const engine::DrawList& list) {
    for (const DrawCommand& command : list.Commands()) {
        switch (command.kind) {
            case DrawCommand::Kind::Shape:
                front::DrawShape(triangles_, list, list.ShapeOf(command));
                break;
            case DrawCommand::Kind::Picture:
                front::DrawPicture(triangles_, list.PictureOf(command));
                break;
            case DrawCommand::Kind::Text:
                Flush();
                DrawText(list.TextOf(command));
                break;
        }
    }
    Flush();
}

void SdlRenderer::Flush() {
    if (triangles_.Empty()) {
        return;
    }
    vertices_.clear();
    for (const front::Vertex& v : triangles_.Vertices()) {
        vertices_.push_back({{v.x, v.y}, {v.r, v.g, v.b, v.a}, {0, 0}});
    }
    // Opaque triangles are filled straight into the picture; blending would send each one
    // through a surface of its own and a blit. Runs keep the order they were drawn in.
    const std::vector<int>& indices = triangles_.Indices();
    auto opaque = [&](std::size_t triangle) {
        const int* corner = indices.data() + triangle * 3;
        return vertices_[corner[0]].color.a == 255 && vertices_[corner[1]].color.a == 255 &&
               vertices_[corner[2]].color.a == 255;
    };
    const std::size_t count = indices.size() / 3;
    for (std::size_t first = 0; first < count;) {
        const bool solid = opaque(first);
        std::size_t end = first + 1;
        // Opaque, opaque, translucent, opaque makes three runs: indices 0 to 5, 6 to 8 and 9 to
        // 11.
        while (end < count && opaque(end) == solid) {
            ++end;
        }
        SDL_SetRenderDrawBlendMode(renderer_, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices.data() + first * 3, static_cast<int>((end - first) * 3));
        first = end;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    triangles_.Clear();
}

TTF_Font* SdlRenderer::FontOfSize(int pixels) const {
    if (fontMissing_) {
        return nullptr;
    }
    // A new size gets an empty entry, filled by the open below. One failed open sets fontMissing_,
    // so later calls return null whatever the size and this error is logged once.
    auto& font = fonts_[pixels];
    if (font == nullptr) {
        font = TTF_OpenFont(kFontPath, pixels);
        if (font == nullptr) {
            engine::Log::Error(std::string("Text cannot be drawn: no font at ") + kFontPath);
            fontMissing_ = true;
        }
    }
    return font;
}

float SdlRenderer::Width(std::string_view text, int pixels) const {
    constexpr std::size_t kWidthsKept = 4096;
    // For "Hello" at 16 pixels the key is "16 Hello"; skipping 8 - 5 = 3 characters yields a
    // terminated copy of the text, which the view itself need not be.
    std::string key = std::to_string(pixels) + ' ' + std::string(text);
    if (auto found = widths_.find(key); found != widths_.end()) {
        return found->second;
    }
    TTF_Font* font = FontOfSize(pixels);
    int w = 0, h = 0;
    // The key ends with the text, terminated.
    if (font == nullptr ||
        TTF_SizeUTF8(font, key.c_str() + key.size() - text.size(), &w, &h) != 0) {
        return 0.0f;
    }
    if (widths_.size() >= kWidthsKept) {
        widths_.clear();
    }
    widths_.emplace(std::move(key), static_cast<float>(w));
    return static_cast<float>(w);
}

float SdlRenderer::LineHeight(int pixels) const {
    TTF_Font* font = FontOfSize(pixels);
    // Without a font the pixel size stands in, so rows still have a height.
    return font != nullptr ? static_cast<float>(TTF_FontHeight(font)) : static_cast<float>(pixels);
}

SdlRenderer::TextTexture* SdlRenderer::TextureFor(const std::string& text, int pixels) {
    const std::string key = std::to_string(pixels) + ' ' + text;
    if (auto found = texts_.find(key); found != texts_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }
    TTF_Font* font = FontOfSize(pixels);
    if (font == nullptr) {
        return nullptr;
    }
    // White, so one texture serves every colour through its colour modulation.
    constexpr SDL_Color kWhite{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), kWhite);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    TextTexture entry{texture, surface->w, surface->h, frame_};
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        return nullptr;
    }
    // The pointer stays valid while other texts are added, as an unordered_map keeps its elements
    // in place; it ends when DropUnusedTexts erases the entry.
    return &texts_.emplace(key, entry).first->second;
}

void SdlRenderer::DrawText(const engine::TextCommand& command) {
    for (const engine::TextRow& row : engine::LayOutText(engine::TextBoxOf(command), *this)) {
        TextTexture* text = TextureFor(row.text, row.pixels);
        if (text == nullptr) {
            return;
        }
        const auto w = static_cast<float>(text->width), h = static_cast<float>(text->height);
        // Rows come with their centre, while SDL wants the top-left corner. With no pivot given
        // below, the row turns about its own centre, by radians converted to degrees.
        const SDL_FRect target{row.center.x - w / 2, row.center.y - h / 2, w, h};
        SDL_SetTextureColorMod(text->texture, Byte(command.color.r), Byte(command.color.g),
                               Byte(command.color.b));
        SDL_SetTextureAlphaMod(text->texture, Byte(command.color.a));
        SDL_RenderCopyExF(renderer_, text->texture, nullptr, &target,
                          command.rotation * 180.0 / 3.14159265358979, nullptr, SDL_FLIP_NONE);
    }
}

void SdlRenderer::DropUnusedTexts() {
    std::erase_if(texts_, [this](auto& entry) {
        // A text last drawn in frame 10 survives through frame 130 and is destroyed in frame 131.
        if (frame_ - entry.second.lastUsed <= kTextKeepFrames) {
            return false;
        }
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace desktop
