/*
 * Breaks a text into paragraphs of words, wraps them greedily at one font size and, when the
 * result is too big for its rect, searches smaller sizes for the largest that fits. LayOutText
 * drives this: Words cuts the text, Wrapper builds and measures the lines for a size, and the
 * chosen lines become rows placed around the rect's centre. GlyphAdvances supplies widths by
 * adding up glyph advances, which it measures on first use. Its const methods fill those caches,
 * so sharing one object between threads needs a lock.
 */
#include "platform/engine/media/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// The code point that starts at `at` in UTF-8 `text`, moving `at` past it; a broken sequence
// reads as one replacement character a byte.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    // Plain char may be signed, so bytes from 0x80 up would turn negative and fail the comparisons
    // and shifts below.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t first = byte(at);
    // The lead byte's top bits give the number of bytes to follow: 110 means one, 1110 two and
    // 11110 three. A stray continuation byte (10...) or any other pattern gives -1.
    const int more = first < 0x80         ? 0
                     : (first >> 5) == 6  ? 1
                     : (first >> 4) == 14 ? 2
                     : (first >> 3) == 30 ? 3
                                          : -1;
    if (more == 0) {
        ++at;
        return first;
    }
    // The last byte of the sequence lies at `at + more`, so that index must still be inside the
    // text; this also covers a text cut off in mid-character.
    if (more < 0 || at + static_cast<std::size_t>(more) >= text.size()) {
        ++at;
        return U'\uFFFD';
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 bytes to follow. For C3
    // A9, C3 leaves 3, and (3 << 6) | 0x29 gives 0xE9.
    char32_t code = first & (0x3fu >> more);
    for (int i = 1; i <= more; ++i) {
        if ((byte(at + static_cast<std::size_t>(i)) >> 6) != 2) {
            // Skips only the lead byte, so that a good character right after the broken one is
            // still read.
            ++at;
            return U'\uFFFD';
        }
        code = (code << 6) | (byte(at + static_cast<std::size_t>(i)) & 0x3f);
    }
    at += static_cast<std::size_t>(more) + 1;
    return code;
}

// The text's paragraphs (apart at line breaks), each as its words (apart at spaces).
using Paragraphs = std::vector<std::vector<std::string_view>>;

// The words are views into `text`, which must outlive them. Runs of spaces yield no empty words,
// but each line break opens a paragraph, so "a  b\n" gives {a, b} and then an empty one. The loop
// goes one past the end to close the last word.
Paragraphs Words(std::string_view text) {
    Paragraphs paragraphs(1);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ' || text[i] == '\n') {
            if (i > start) {
                paragraphs.back().push_back(text.substr(start, i - start));
            }
            if (i < text.size() && text[i] == '\n') {
                paragraphs.emplace_back();
            }
            start = i + 1;
        }
    }
    return paragraphs;
}

// Floating-point sums may land a hair over a width they equal.
constexpr float kSlack = 0.01f;

// A text's lines at one size, each with its width.
struct Lines {
    std::vector<std::string> texts;
    std::vector<float> widths;
    bool fit = true;  // every line within the rect
};

// Holds references to the paragraphs and the metrics, so both must outlive it. At keeps no state
// between calls, which lets LayOutText try sizes in whatever order it likes.
class Wrapper {
  public:
    Wrapper(const Paragraphs& paragraphs, float width, float height, const FontMetrics& metrics)
        : paragraphs_(paragraphs), width_(width), height_(height), metrics_(metrics) {}

    // The lines at `pixels` and whether they fit the rect; empty lines stand for empty
    // paragraphs. Each line is measured as it grows, and once more only when it is one word.
    Lines At(int pixels) const {
        Lines lines;
        for (const auto& words : paragraphs_) {
            std::string line;
            float width = -1;  // not measured yet
            for (const std::string_view word : words) {
                if (line.empty()) {
                    line = std::string(word);
                    continue;
                }
                std::string longer = line + ' ' + std::string(word);
                const float longerWidth = metrics_.Width(longer, pixels);
                // The first word of a line is taken without this test, so an overlong word gets a
                // line to itself and Add then clears `fit`. In a width of 100, a line of 70 that
                // would grow to 110 is closed at 70 and the word starts the next.
                if (width_ > 0 && longerWidth > width_ + kSlack) {
                    Add(lines, std::move(line), width, pixels);
                    line = std::string(word);
                    width = -1;
                } else {
                    line = std::move(longer);
                    width = longerWidth;
                }
            }
            // Closes the paragraph's last line. A paragraph without words adds an empty line here,
            // which still counts towards the height.
            Add(lines, std::move(line), width, pixels);
        }
        if (height_ > 0 && static_cast<float>(lines.texts.size()) * metrics_.LineHeight(pixels) >
                               height_ + kSlack) {
            lines.fit = false;
        }
        return lines;
    }

  private:
    void Add(Lines& lines, std::string line, float width, int pixels) const {
        if (width < 0) {
            width = line.empty() ? 0.0f : metrics_.Width(line, pixels);
        }
        if (width_ > 0 && width > width_ + kSlack) {
            lines.fit = false;
        }
        lines.texts.push_back(std::move(line));
        lines.widths.push_back(width);
    }

    const Paragraphs& paragraphs_;
    float width_;
    float height_;
    const FontMetrics& metrics_;
};

}  // namespace

// The reference size is held to at least 1 because the widths and line heights are divided by it.
// The table starts at -1, not 0, since a glyph may well have an advance of 0.
GlyphAdvances::GlyphAdvances(int referencePixels, float lineHeight,
                             std::function<float(char32_t)> advance)
    : reference_(static_cast<float>(std::max(referencePixels, 1))),
      lineHeight_(lineHeight),
      advance_(std::move(advance)) {
    ascii_.fill(-1.0f);
}

// Adds the advances at the reference size and scales once at the end: advances of 10 and 12 at
// reference 20 give 44 at 40 pixels.
float GlyphAdvances::Width(std::string_view text, int pixels) const {
    float width = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t code = NextCodePoint(text, at);
        width += code < ascii_.size() ? Ascii(code) : Other(code);
    }
    return width * static_cast<float>(pixels) / reference_;
}

float GlyphAdvances::Ascii(char32_t code) const {
    float& advance = ascii_[code];
    if (advance < 0) {
        advance = advance_(code);
    }
    return advance;
}

float GlyphAdvances::Other(char32_t code) const {
    auto found = others_.find(code);
    if (found == others_.end()) {
        found = others_.emplace(code, advance_(code)).first;
    }
    return found->second;
}

float GlyphAdvances::LineHeight(int pixels) const {
    return lineHeight_ * static_cast<float>(pixels) / reference_;
}

std::vector<TextRow> LayOutText(const TextBox& box, const FontMetrics& metrics) {
    const Paragraphs paragraphs = Words(box.text);
    // A text of nothing but spaces and line breaks has no rows; past this point at least one word
    // exists.
    if (std::all_of(paragraphs.begin(), paragraphs.end(),
                    [](const auto& p) { return p.empty(); })) {
        return {};
    }
    const Wrapper wrapper(paragraphs, box.size.x, box.size.y, metrics);
    int pixels =
        std::clamp(static_cast<int>(std::lround(box.pixels)), kMinTextPixels, kMaxTextPixels);
    Lines lines = wrapper.At(pixels);
    if (!lines.fit) {
        // The largest size whose rows fit, or the smallest size when none does.
        int low = kMinTextPixels, high = pixels - 1;
        pixels = kMinTextPixels;
        // A binary search that counts on every size below a fitting one fitting too. From 24
        // pixels with 10 the largest fit, it tries 12, 6, 9, 10 and 11 and keeps 10. When the
        // wanted size is already the smallest, the loop does not run.
        while (low <= high) {
            const int middle = (low + high) / 2;
            if (wrapper.At(middle).fit) {
                pixels = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        // Wrapped again because the last size tried may not be the one kept.
        lines = wrapper.At(pixels);
    }

    const float lineHeight = metrics.LineHeight(pixels);
    // Centres the block of lines on 0: three lines of 20 start at -30, which puts their centres at
    // -20, 0 and 20.
    const float top = -lineHeight * static_cast<float>(lines.texts.size()) * 0.5f;
    const float cos = std::cos(box.rotation), sin = std::sin(box.rotation);
    std::vector<TextRow> rows;
    for (std::size_t i = 0; i < lines.texts.size(); ++i) {
        // Empty lines yield no row, yet `i` still counts them, so the gap they leave stays.
        if (lines.texts[i].empty()) {
            continue;
        }
        const float width = lines.widths[i];
        // The row's centre from the rect's, before the turn.
        float x = 0;
        // A row 40 wide in a rect 100 wide has its centre at -30 for left and 30 for right. With a
        // rect of no width, left-aligned rows begin at the rect's centre.
        if (box.alignment == TextAlignment::Left) {
            x = (width - box.size.x) * 0.5f;
        } else if (box.alignment == TextAlignment::Right) {
            x = (box.size.x - width) * 0.5f;
        }
        const float y = top + lineHeight * (static_cast<float>(i) + 0.5f);
        // Since y grows downwards, this rotation turns clockwise on the screen: at a quarter turn,
        // an offset to the right becomes one downwards.
        rows.push_back({std::move(lines.texts[i]),
                        {box.center.x + x * cos - y * sin, box.center.y + x * sin + y * cos},
                        {width, lineHeight},
                        pixels});
    }
    return rows;
}

}  // namespace engine
