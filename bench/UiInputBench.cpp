// One frame's input and widget work over a screen of 200 buttons: with the pointer still no
// widget is hit-tested; with the pointer moving, one hit test a frame finds what it hovers.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/events/InputEvents.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiPointers.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiWidgets.h"
#include "platform/input/Bindings.h"

namespace {

constexpr int kWidgets = 200;

// A canvas with its buttons, already stepped once, so the first frame after set-up isn't part of
// what is measured.
struct ButtonScreen {
    ButtonScreen() {
        // Called for its effect on the engine alone; the result isn't needed.
        input::Bindings::Of(engine);
        engine::SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddBehaviour<engine::Canvas>();
        for (int i = 0; i < kWidgets; ++i) {
            engine::SceneObject& button = engine.CreateObject("btn" + std::to_string(i), &canvas);
            auto& rect = button.AddBehaviour<engine::UiRect>();
            // Twenty columns 90 apart and ten rows 50 apart, so buttons of 80 by 40 leave gaps of
            // 10. Button 45 is in column 5, row 2, at (-410, -150). `i / 20` must stay an integer
            // division to give whole rows.
            rect.size = {80, 40};
            rect.offset = {static_cast<float>(i % 20) * 90 - 860,
                           static_cast<float>(i / 20) * 50 - 250};
            button.AddBehaviour<engine::Image>();
            button.AddBehaviour<engine::Button>();
        }
        engine.StepFrame(1.0 / 60.0);
    }
    engine::Engine engine;
};

void Frames(benchmark::State& state, bool moving) {
    ButtonScreen screen;
    auto& events = engine::InputEvents::Of(screen.engine);
    const auto& pointers = engine::UiPointers::Of(screen.engine);
    // Hit tests made during set-up are subtracted later, so the counter covers the measured frames
    // only.
    const std::int64_t before = pointers.HitTests();
    float x = 0;
    for (auto _ : state) {
        if (moving) {
            // Moves 7 to the right each frame along y = 540. After 1897 comes 1904, and the frame
            // after that starts again at 0.
            x = x > 1900 ? 0 : x + 7;
            events.Push(
                engine::InputEvent::Pointer(engine::InputEvent::Kind::PointerMove, 1, {x, 540}));
        }
        // The move is pushed before the step, so this frame handles it.
        screen.engine.StepFrame(1.0 / 60.0);
    }
    // An average over the measured frames, read once the loop has ended.
    state.counters["hit_tests_per_frame"] =
        static_cast<double>(pointers.HitTests() - before) / static_cast<double>(state.iterations());
}

void BM_InputAndUiFrameWith200WidgetsPointerStill(benchmark::State& state) {
    Frames(state, false);
}
BENCHMARK(BM_InputAndUiFrameWith200WidgetsPointerStill)->Unit(benchmark::kMicrosecond);

void BM_InputAndUiFrameWith200WidgetsPointerMoving(benchmark::State& state) {
    Frames(state, true);
}
BENCHMARK(BM_InputAndUiFrameWith200WidgetsPointerMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
