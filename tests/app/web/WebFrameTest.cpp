/*
 * Plays scripted page actions against a WebGame and checks how long a step the engine takes on
 * each animation frame. Every case starts with a fresh engine and page, runs its actions in order
 * and notes the engine's real step length right after each "f". Frame times are absolute, so an
 * ordinary step is the difference between two of them.
 */
#include "app/web/WebGame.h"

#include "platform/engine/events/FrameSteps.h"
#include "platform/engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WebFrames, TheFirstFrameAStallAndTheGameComingBackStepAsTheDesktopsDo) {
    constexpr double kFrame = engine::FrameSteps::kFrameSeconds;
    // What the page does, in order: "f" an animation frame at `at` s on the page's clock,
    // "hide" and "show" the page, "upright" a frame skipped behind the turn-the-phone card.
    struct Action {
        std::string what;
        double at = 0;
    };
    struct Case {
        const char* name;
        std::vector<Action> actions;
        std::vector<double> steps;  // of the frames, in seconds
    };
    // The stall leaves 42.02 - 40.02 = 2 s between frames yet steps 0.1, so a long gap is capped.
    // After a hide or a skipped frame the 60 s gap is dropped altogether, and the next frame steps
    // kFrame as the first one does.
    const Case cases[] = {
        {"the first frame, then the page's pace",
         {{"f", 40.0}, {"f", 40.02}, {"f", 40.05}},
         {kFrame, 0.02, 0.03}},
        {"a stall of two seconds", {{"f", 40.0}, {"f", 40.02}, {"f", 42.02}}, {kFrame, 0.02, 0.1}},
        {"hidden for a minute",
         {{"f", 40.0}, {"hide"}, {"show"}, {"f", 100.0}, {"f", 100.02}},
         {kFrame, kFrame, 0.02}},
        {"held upright for a minute",
         {{"f", 40.0}, {"upright"}, {"upright"}, {"f", 100.0}, {"f", 100.02}},
         {kFrame, kFrame, 0.02}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        web::WebGame page{engine, engine::GlyphAdvances(10, 12.0f, [](char32_t) { return 6.0f; })};
        page.Resize(1280, 720);
        std::vector<double> steps;
        for (const Action& a : c.actions) {
            if (a.what == "f") {
                page.Frame(a.at);
                steps.push_back(engine.RealStepLength());
            } else if (a.what == "upright") {
                page.FramesStopped();
            } else {
                page.Input().Hidden(a.what == "hide");
            }
        }
        // A mismatch must end the test here, because the loop below indexes c.steps by the number
        // of recorded steps.
        ASSERT_EQ(steps.size(), c.steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_NEAR(steps[i], c.steps[i], 1e-6) << "frame " << i;
        }
    }
}

}  // namespace
