/*
 * Checks how text is broken into rows, shrunk to fit a rect, aligned and turned, and how glyph
 * widths are measured and scaled. A made-up font with round numbers stands in for a real one, so
 * widths can be worked out by counting letters. Layout takes a box and the font and returns rows
 * with their text, pixel size, centre and extent, which the tests compare with values worked out
 * by hand.
 */
#include "platform/engine/media/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GlyphAdvances;
using engine::LayOutText;
using engine::TextAlignment;
using engine::TextBox;
using engine::TextRow;
using engine::Vec2;

/// A font whose every glyph is half as wide as its size and whose lines lie a size apart.
GlyphAdvances HalfWideFont() {
    // Measured at size 10 with an advance of 5 and a line height of 10, so at 20 pixels a letter
    // is 10 wide and a row 20 tall.
    return GlyphAdvances(10, 10.0f, [](char32_t) { return 5.0f; });
}

std::vector<std::string> Texts(const std::vector<TextRow>& rows) {
    std::vector<std::string> texts;
    for (const TextRow& row : rows) {
        texts.push_back(row.text);
    }
    return texts;
}

TEST(TextLayout, WrapsAtWordsThenShrinksUntilTheRowsFit) {
    struct Case {
        const char* what;
        const char* text;
        Vec2 size;
        float pixels;
        std::vector<std::string> rows;
        int drawnPixels;
    };
    // In the wrapping case 18 letters take 180 of 200 pixels, and the next word would make it 250.
    // In the shrinking case 14 letters at 15 pixels need 105 of 100, at 14 pixels 98, and two rows
    // of 14 fit the height of 40. A word is not split: 12 letters in 60 pixels leave 5 each, so
    // size 10.
    const Case cases[] = {
        {"fits", "DRIFT KING", {200, 40}, 20, {"DRIFT KING"}, 20},
        {"wraps", "keep away from the police", {200, 40}, 20, {"keep away from the", "police"}, 20},
        // At 20 and 15 pixels three rows are too tall; at 14 two rows fit.
        {"wraps then shrinks",
         "keep away from the police",
         {100, 40},
         20,
         {"keep away from", "the police"},
         14},
        {"a word wider than the rect", "TURBOCHARGED", {60, 100}, 20, {"TURBOCHARGED"}, 10},
        {"a line break", "LEVEL\nDONE", {200, 40}, 20, {"LEVEL", "DONE"}, 20},
        {"spaces collapse", "  GO   NOW  ", {200, 40}, 20, {"GO NOW"}, 20},
        {"no width bound",
         "keep away from the police",
         {0, 0},
         20,
         {"keep away from the police"},
         20},
        {"empty", "", {200, 40}, 20, {}, 0},
        {"only spaces", "   ", {200, 40}, 20, {}, 0},
    };
    const GlyphAdvances font = HalfWideFont();
    for (const Case& c : cases) {
        const std::vector<TextRow> rows = LayOutText(
            TextBox{.text = c.text, .center = {100, 50}, .size = c.size, .pixels = c.pixels}, font);
        EXPECT_EQ(Texts(rows), c.rows) << c.what;
        for (const TextRow& row : rows) {
            EXPECT_EQ(row.pixels, c.drawnPixels) << c.what;
            // Counting bytes as letters works here because the texts are plain ASCII.
            EXPECT_FLOAT_EQ(row.size.x, 0.5f * c.drawnPixels * row.text.size()) << c.what;
            EXPECT_FLOAT_EQ(row.size.y, static_cast<float>(c.drawnPixels)) << c.what;
            // A size of zero means no bound, so there is nothing to hold the row against.
            if (c.size.x > 0) {
                EXPECT_LE(row.size.x, c.size.x) << c.what;
            }
        }
        if (c.size.y > 0) {
            EXPECT_LE(static_cast<float>(rows.size()) * static_cast<float>(c.drawnPixels), c.size.y)
                << c.what;
        }
    }
}

TEST(TextLayout, RowsStandUnderEachOtherAlignedAcrossTheRect) {
    struct Case {
        TextAlignment alignment;
        float firstX;   // the first row ("GO", 20 wide) in a rect from x 0 to 200
        float secondX;  // the second ("NOW", 30 wide)
    };
    const GlyphAdvances font = HalfWideFont();
    // The centre of a row is compared, not its edge, so it moves with the width: half of 20 is 10
    // and half of 30 is 15, added to the left edge at 0 or taken from the right edge at 200.
    for (const Case c : {Case{TextAlignment::Left, 10, 15}, Case{TextAlignment::Center, 100, 100},
                         Case{TextAlignment::Right, 190, 185}}) {
        const auto rows = LayOutText({.text = "GO\nNOW",
                                      .center = {100, 50},
                                      .size = {200, 100},
                                      .pixels = 20,
                                      .alignment = c.alignment},
                                     font);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_FLOAT_EQ(rows[0].center.x, c.firstX);
        EXPECT_FLOAT_EQ(rows[1].center.x, c.secondX);
        // Two rows of 20 centred on the rect's middle.
        EXPECT_FLOAT_EQ(rows[0].center.y, 40);
        EXPECT_FLOAT_EQ(rows[1].center.y, 60);
    }
}

TEST(TextLayout, TurnedTextTurnsItsRowsAboutTheRectsCentre) {
    const GlyphAdvances font = HalfWideFont();
    // A quarter turn clockwise: the first row, above the middle, lands right of it.
    const auto rows = LayOutText({.text = "GO\nNOW",
                                  .center = {100, 50},
                                  .size = {200, 100},
                                  .pixels = 20,
                                  .rotation = 3.14159265f / 2},
                                 font);
    ASSERT_EQ(rows.size(), 2u);
    // Unturned, the rows are centred at (100, 40) and (100, 60). The offsets of -10 and +10 in y
    // become +10 and -10 in x. No alignment is given, and the values hold because rows are centred
    // by default.
    EXPECT_NEAR(rows[0].center.x, 110, 1e-4);
    EXPECT_NEAR(rows[0].center.y, 50, 1e-4);
    EXPECT_NEAR(rows[1].center.x, 90, 1e-4);
}

TEST(TextLayout, GlyphAdvancesMeasureEachCodePointOnceAndScaleWithTheSize) {
    int measured = 0;
    // Counts its calls, so a width that is measured again instead of being remembered shows up in
    // the total.
    const GlyphAdvances font(100, 120.0f, [&](char32_t code) {
        ++measured;
        return code == U'\u00e9' ? 60.0f : 50.0f;
    });
    // Measured at size 100, so 20 pixels scale by 0.2: 210 becomes 42.
    EXPECT_FLOAT_EQ(font.Width("caf\u00e9", 20), (3 * 50 + 60) * 0.2f);  // a two-byte glyph once
    EXPECT_FLOAT_EQ(font.Width("face", 20), 4 * 50 * 0.2f);
    // Checked before the broken byte below, which could add a measurement of its own.
    EXPECT_EQ(measured, 5);  // c, a, f, é, e
    EXPECT_FLOAT_EQ(font.LineHeight(50), 60.0f);
    EXPECT_FLOAT_EQ(font.Width("\xff", 10), 5.0f);  // a broken byte is one glyph
}

}  // namespace
