#pragma once

#include "platform/engine/core/Math.h"
#include "platform/engine/ui/UiWidgets.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// How wide the back end's font draws a run of text, and how far apart its lines lie, at a
/// size in whole pixels.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    virtual float Width(std::string_view text, int pixels) const = 0;
    virtual float LineHeight(int pixels) const = 0;
};

/// Metrics from each glyph's advance at a reference size, scaled to the size asked: for a
/// font that scales evenly and draws without kerning. Each glyph is measured once.
class GlyphAdvances final : public FontMetrics {
  public:
    /// `advance` of a code point and `lineHeight` are in pixels at `referencePixels`.
    GlyphAdvances(int referencePixels, float lineHeight, std::function<float(char32_t)> advance);
    float Width(std::string_view text, int pixels) const override;
    float LineHeight(int pixels) const override;

  private:
    float Ascii(char32_t code) const;
    float Other(char32_t code) const;

    float reference_;
    float lineHeight_;
    std::function<float(char32_t)> advance_;
    // The advances measured: most texts are plain letters, read from a table (-1 until
    // measured); any other code point from a map.
    mutable std::array<float, 128> ascii_;
    mutable std::unordered_map<char32_t, float> others_;
};

/// A text to lay out in a rect of `size` around `center` (window pixels), wanted at
/// `pixels` high, turned by `rotation` (radians, clockwise on the screen) about the centre.
struct TextBox {
    std::string_view text;
    Vec2 center;
    Vec2 size;
    float pixels = 24.0f;
    TextAlignment alignment = TextAlignment::Center;
    float rotation = 0.0f;
};

/// One line of a laid-out text: drawn `pixels` high, centred on `center`, `size` its
/// measured width and line height.
struct TextRow {
    std::string text;
    Vec2 center;
    Vec2 size;
    int pixels = 0;
};

/// The smallest and largest font sizes a text is drawn at, in pixels.
inline constexpr int kMinTextPixels = 1;
inline constexpr int kMaxTextPixels = 400;

/// Lays `box` out in rows: the words go onto as many lines as the rect's width needs
/// (breaking only between words and at line breaks), then the size shrinks until the rows
/// fit the rect (a rect with no width or no height sets no bound that way). The rows stand
/// one under the other, centred on the rect's height and aligned across its width. A word
/// wider than the rect shrinks until it fits; an empty text has no rows.
std::vector<TextRow> LayOutText(const TextBox& box, const FontMetrics& metrics);

}  // namespace engine
