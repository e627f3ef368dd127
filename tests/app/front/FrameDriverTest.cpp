#include "app/front/FrameDriver.h"

#include "platform/engine/media/Audio.h"
#include "platform/engine/media/DrawList.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiWidgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Notes = std::vector<std::string>;

/// Notes its frame step; in the frame `crashAt`, asks the pads to rumble.
class Stepper : public engine::Behaviour {
  public:
    std::shared_ptr<Notes> notes;
    int crashAt = -1;

  private:
    void OnFrameStep() override {
        notes->push_back("step");
        if (++frames_ == crashAt) {
            engine::Audio::Of(GetEngine()).Rumble(0.7f);
        }
    }
    int frames_ = 0;
};

/// A front end that notes what the driver asks of it, and what the picture holds.
class NotingFront : public front::FrontEnd {
  public:
    explicit NotingFront(std::shared_ptr<Notes> notes) : notes_(std::move(notes)) {}
    bool open = true;
    std::size_t painted = 0;

  private:
    bool TakeEvents() override {
        notes_->push_back("events");
        return open;
    }
    void Rumble(float strength) override {
        notes_->push_back("rumble " + std::to_string(strength).substr(0, 3));
    }
    void Paint(const engine::DrawList& list) override {
        notes_->push_back("paint");
        painted = list.Commands().size();
    }
    std::shared_ptr<Notes> notes_;
};

TEST(FrameDriver, EventsThenTheStepThenTheRumbleThenThePictureOfThatStep) {
    engine::Engine engine;
    engine::UiScreen::Of(engine).pixelSize = {800, 600};
    const auto notes = std::make_shared<Notes>();
    auto& stepper = engine.CreateObject("Stepper").AddBehaviour<Stepper>();
    stepper.notes = notes;
    stepper.crashAt = 2;
    front::FrameDriver driver(engine);
    NotingFront front(notes);

    ASSERT_TRUE(driver.Frame(1.0 / 60, front));
    EXPECT_EQ(*notes, (Notes{"events", "step", "paint"}));
    EXPECT_EQ(front.painted, 0u);

    // A widget made between frames is in the next frame's picture.
    engine::SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddBehaviour<engine::Canvas>();
    engine::SceneObject& panel = engine.CreateObject("Panel", &canvas);
    panel.AddBehaviour<engine::UiRect>().size = {100, 100};
    panel.AddBehaviour<engine::Image>();
    notes->clear();
    ASSERT_TRUE(driver.Frame(1.0 / 60, front));
    EXPECT_EQ(*notes, (Notes{"events", "step", "rumble 0.7", "paint"}));
    EXPECT_GT(front.painted, 0u);

    // Closed: no step and no picture.
    front.open = false;
    notes->clear();
    EXPECT_FALSE(driver.Frame(1.0 / 60, front));
    EXPECT_EQ(*notes, (Notes{"events"}));
}

}  // namespace
