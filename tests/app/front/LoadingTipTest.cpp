#include <gtest/gtest.h>

#include <algorithm>

#include "app/front/AdOverlay.h"
#include "platform/adnetwork/AdsOnScreen.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/UiRect.h"
#include "scenes/Scenes.h"

namespace {

bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
    return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x &&
           a.min.y < b.min.y + b.size.y && b.min.y < a.min.y + a.size.y;
}

// The loading screen shows its medium banner in the bottom-left corner: the tip, the bar and
// the title stay clear of it on every screen shape a player holds sideways.
TEST(Front, LoadingScreenTextStaysClearOfItsMediumBanner) {
    const adnetwork::ShownBanner banner{"unit/medium",
                                        adnetwork::kMediumRectangle,
                                        adnetwork::AdPosition::BottomLeft,
                                        true,
                                        true,
                                        {}};
    for (const engine::Vec2 screen : {engine::Vec2{1280, 720}, engine::Vec2{2532, 1170},
                                      engine::Vec2{1024, 768}, engine::Vec2{800, 600}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        engine::Engine engine;
        scenes::RegisterScenes(engine.Scenes());
        engine::UiScreen::Of(engine).pixelSize = screen;
        engine.Prefs().WriteText("FakeLoading", "MainMenu");
        engine.OpenScene("FakeLoading");
        engine.StepFrame(0.02);
        const engine::PixelRect ad = front::BannerRect(banner, screen);
        for (const char* path : {"Canvas/InstructiosText", "Canvas/fillBar", "Canvas/Title"}) {
            const engine::SceneObject* object = engine.FindObject(path);
            ASSERT_NE(object, nullptr) << path;
            EXPECT_FALSE(Overlap(engine::PlacementOf(*object).rect, ad)) << path;
        }
    }
}

}  // namespace
