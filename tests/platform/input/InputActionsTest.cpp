/*
 * Checks how driving input from several sources merges into one reading and how long a menu press
 * stays visible. Each test builds its own engine and reaches the input state through it, so
 * nothing carries over between tests.
 */
#include "platform/input/InputActions.h"

#include <gtest/gtest.h>

namespace {

using input::InputActions;
using input::MenuAction;
using input::Source;

TEST(InputActions, SourcesHeldTogetherCombine) {
    engine::Engine engine;
    InputActions& actions = InputActions::Of(engine);
    actions.From(Source::Keyboard) = {.throttle = 1.0f, .steer = -0.4f};
    actions.From(Source::Touch) = {.throttle = 0.5f, .steer = 0.9f, .handbrake = true};
    actions.From(Source::Gamepad) = {.brake = 2.0f, .steer = -0.9f, .boost = true};

    const input::DrivingActions driving = actions.Driving();
    EXPECT_FLOAT_EQ(driving.throttle, 1.0f);
    EXPECT_FLOAT_EQ(driving.brake, 1.0f);  // clamped
    EXPECT_FLOAT_EQ(driving.steer, 0.9f);  // the strongest; touch comes first on the tie
    EXPECT_TRUE(driving.handbrake);
    EXPECT_TRUE(driving.boost);

    // With touch and gamepad released, the keyboard's -0.4 is the one steering value left, so a
    // source's share must vanish on release and not linger in the merged reading.
    actions.Release(Source::Touch);
    actions.Release(Source::Gamepad);
    EXPECT_FLOAT_EQ(actions.Driving().steer, -0.4f);
    EXPECT_FALSE(actions.Driving().handbrake);
}

TEST(InputActions, MenuPressesLastOneFrame) {
    engine::Engine engine;
    InputActions& actions = InputActions::Of(engine);
    actions.Press(MenuAction::Confirm);
    EXPECT_TRUE(actions.WasPressed(MenuAction::Confirm));
    EXPECT_FALSE(actions.WasPressed(MenuAction::Back));
    engine.StepFrame(1.0 / 60);
    EXPECT_FALSE(actions.WasPressed(MenuAction::Confirm));
}

}  // namespace
