/*
 * Checks that the quality button shown as lit in the settings popup and the quality used for
 * drawing agree, both at the start and after each press. The fixture opens the popup from the main
 * menu; Lit reads the label colours, and Drawn steps a frame before reading the scene's drawing
 * data.
 */
#include "profile/SettingsFeed.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/media/SceneDrawing.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiSelection.h"
#include "platform/engine/ui/UiWidgets.h"
#include "scenes/Scenes.h"

namespace {

using engine::GraphicsQuality;

/// The main menu's settings, opened as a player opens them.
struct SettingsOnTheMainMenu {
    SettingsOnTheMainMenu() {
        scenes::RegisterScenes(engine.Scenes());
        engine.OpenScene("MainMenu");
        engine.StepFrame(0.02);
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(engine::Press(engine, "Canvas/MainMenuPanel/Buttons/btnSettings"));
        engine.StepFrame(0.02);
    }
    /// The quality button lit: the one whose label is blue.
    std::string Lit() const {
        std::string lit;
        for (const char* name : {"LOW", "MEDIUM", "HIGH"}) {
            const engine::SceneObject* label =
                engine.FindObject(std::string("Canvas/SettingsPopup/btnQuality") + name + "/Label");
            // Red is checked as well as blue, since a white label also has full blue.
            if (label != nullptr && label->GetBehaviour<engine::Text>()->color.b == 1.0f &&
                label->GetBehaviour<engine::Text>()->color.r == 0.0f) {
                // Names are appended, so two lit buttons would give "LOWHIGH" and none an empty
                // string; equality with one name proves that just that one is lit.
                lit += name;
            }
        }
        return lit;
    }
    /// The quality the next frame draws at.
    GraphicsQuality Drawn() {
        engine.StepFrame(0.02);
        return engine::SceneDrawing::Of(engine).quality;
    }

    engine::Engine engine;
};

TEST(Scenes, TheLitQualityButtonIsTheQualityThePictureUses) {
    SettingsOnTheMainMenu settings;
    // A fresh installation draws everything, and says so.
    EXPECT_EQ(settings.Lit(), "HIGH");
    EXPECT_EQ(settings.Drawn(), GraphicsQuality::High);
    // HIGH comes last: it is the starting state, so only after the others does pressing it show a
    // change.
    for (const auto& [name, quality] : {std::pair{"LOW", GraphicsQuality::Low},
                                        {"MEDIUM", GraphicsQuality::Medium},
                                        {"HIGH", GraphicsQuality::High}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(
            engine::Press(settings.engine, std::string("Canvas/SettingsPopup/btnQuality") + name));
        // Read before Drawn steps a frame, so the label must change with the press itself.
        EXPECT_EQ(settings.Lit(), name);
        EXPECT_EQ(settings.Drawn(), quality);
    }
}

}  // namespace
