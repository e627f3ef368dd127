// What laying a text out costs each frame a back end paints it: a label that fits at once,
// and a long message that wraps and then shrinks to fit its rect.
#include "platform/engine/media/TextLayout.h"

#include <benchmark/benchmark.h>

namespace {

// A font of glyphs 0.6 of their size wide, measured once each.
const engine::GlyphAdvances& Font() {
    static const engine::GlyphAdvances font(100, 117.0f, [](char32_t) { return 60.0f; });
    return font;
}

void BM_TextLayoutLabelThatFits(benchmark::State& state) {
    const engine::TextBox box{
        .text = "MAIN MENU", .center = {300, 50}, .size = {400, 90}, .pixels = 48};
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::LayOutText(box, Font()));
    }
}
BENCHMARK(BM_TextLayoutLabelThatFits);

void BM_TextLayoutMessageThatWrapsAndShrinks(benchmark::State& state) {
    const engine::TextBox box{.text = "YOU CAR IS READY FOR DRIVE AND UNLOCKED SUCCESSFULY",
                              .center = {640, 330},
                              .size = {573, 80},
                              .pixels = 40};
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::LayOutText(box, Font()));
    }
}
BENCHMARK(BM_TextLayoutMessageThatWrapsAndShrinks);

}  // namespace
