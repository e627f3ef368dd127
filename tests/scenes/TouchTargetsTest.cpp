// Every control a finger uses on the phone's screens measures at least 48x48 CSS pixels at
// the landscape sizes of small and large phones.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiWidgets.h"
#include "scenes/Scenes.h"

namespace {

// Smallest width and height allowed, compared with the control's placed rectangle.
constexpr float kFingerPixels = 48.0f;

/// The live, usable controls smaller than a finger, listed with their sizes.
std::string SmallControls(engine::Engine& engine) {
    // Gathers every offender instead of stopping at the first, so one failure lists them all by
    // path and size.
    std::ostringstream small;
    engine::VisitInDrawOrder(
        engine, [&](engine::SceneObject& object, const engine::UiPlacement& at) {
            const auto* control = object.GetBehaviour<engine::Control>();
            // Hidden or disabled controls are passed over, as no finger can use them at that
            // moment.
            if (control == nullptr || !object.IsLive() || !control->CanBeUsed()) {
                return;
            }
            // One short side is enough to be listed: 120x40 is, while exactly 48x48 is not.
            if (at.rect.size.x < kFingerPixels || at.rect.size.y < kFingerPixels) {
                small << object.Path() << " " << at.rect.size.x << "x" << at.rect.size.y << "\n";
            }
        });
    return small.str();
}

TEST(Scenes, EveryControlIsAFingerWideOnPhones) {
    struct Screen {
        const char* scene;
        const char* press;  // opened from the scene, or nullptr
    };
    const Screen screens[] = {{"MainMenu", nullptr},
                              {"MainMenu", "Canvas/MainMenuPanel/Buttons/btnSettings"},
                              {"CarSelection", nullptr},
                              {"LevelSelection", nullptr},
                              {"GamePlay", nullptr}};
    for (const engine::Vec2 size : {engine::Vec2{844, 390}, engine::Vec2{667, 375}}) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.scene) + " at " + std::to_string(size.x));
            // A new engine for each screen and size, so no opened popup or stored setting carries
            // over to the next case.
            engine::Engine engine;
            scenes::RegisterScenes(engine.Scenes());
            engine.Prefs().WriteInt("MD", 0);
            // Set before the scene opens, so it is laid out at the phone's size from its first
            // frame.
            engine::UiScreen::Of(engine).pixelSize = size;
            engine.OpenScene(screen.scene);
            // Runs 8 s, so that controls which appear or move into place after loading are
            // measured where they settle.
            for (int frame = 0; frame < 400; ++frame) {
                engine.StepFrame(0.02);
            }
            if (screen.press != nullptr) {
                ASSERT_TRUE(engine::Press(engine, screen.press));
                // Gives what the press opened another second to settle.
                for (int frame = 0; frame < 50; ++frame) {
                    engine.StepFrame(0.02);
                }
            }
            // An empty list passes; otherwise the failure message prints the controls that are too
            // small.
            EXPECT_EQ(SmallControls(engine), "");
        }
    }
}

}  // namespace
