// The page's picture read as the page script reads it (with the layout of PictureFormat.h, which
// the build writes into the script): every command ends where the next begins, the triangles'
// corners lie in the vertex array, and what the start-up screen and the garage draw is in it.
#include "app/web/WebGame.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/web/PictureFormat.h"
#include "menus/SceneFlow.h"
#include "platform/engine/media/TextLayout.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiRect.h"
#include "scenes/Scenes.h"

namespace {

namespace p = web::picture;

/// What a page would paint: the texts, and the corners of each colour.
struct Painted {
    std::vector<std::string> texts;
    std::set<std::uint32_t> colours;
    std::size_t corners = 0;
};

Painted Decode(const web::WebGame& page) {
    const std::vector<float>& picture = page.Picture();
    const std::vector<web::PictureVertex>& vertices = page.Vertices();
    Painted painted;
    EXPECT_GE(picture.size(), static_cast<std::size_t>(p::kHeaderLength));
    std::size_t i = p::kHeaderLength;
    std::size_t next = 0;  // the triangles come in order, each run after the last
    while (i < picture.size()) {
        if (picture[i] == p::kKindTriangles) {
            const auto first = static_cast<std::size_t>(picture[i + p::kTrianglesFirst]);
            const auto count = static_cast<std::size_t>(picture[i + p::kTrianglesCount]);
            EXPECT_EQ(first, next);
            EXPECT_EQ(count % 3, 0u);
            EXPECT_LE(first + count, vertices.size());
            for (std::size_t v = first; v < first + count && v < vertices.size(); ++v) {
                const web::PictureVertex& c = vertices[v];
                painted.colours.insert(std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 |
                                       std::uint32_t(c.b) << 8 | c.a);
            }
            next = first + count;
            painted.corners += count;
            i += p::kTrianglesLength;
        } else {
            EXPECT_EQ(picture[i], p::kKindText) << "at " << i;
            if (picture[i] != p::kKindText) {
                break;
            }
            const auto index = static_cast<std::size_t>(picture[i + p::kTextIndex]);
            EXPECT_EQ(index, painted.texts.size());
            EXPECT_GT(picture[i + p::kTextPixels], 0.0f);
            EXPECT_EQ(picture[i + p::kTextAlpha] > 0.0f, true);
            painted.texts.push_back(page.Text(index));
            i += p::kTextLength;
        }
    }
    EXPECT_EQ(i, picture.size());
    EXPECT_EQ(next, vertices.size());
    return painted;
}

struct Page {
    Page() {
        scenes::RegisterScenes(engine.Scenes());
        page.Resize(1280, 720);
    }
    void Open(const std::string& scene, int frames) {
        engine.OpenScene(scene);
        for (int frame = 0; frame < frames; ++frame) {
            Frame();
        }
    }
    /// The next animation frame, 0.02 s of the page's clock after the one before.
    void Frame() { page.Frame(seconds += 0.02); }
    bool Shows(const Painted& painted, const std::string& text) const {
        for (const std::string& t : painted.texts) {
            if (t == text) {
                return true;
            }
        }
        return false;
    }

    engine::Engine engine;
    double seconds = 0;
    /// A page's font whose glyphs are all 0.6 of its size wide, its lines 1.2 apart.
    web::WebGame page{engine, engine::GlyphAdvances(10, 12.0f, [](char32_t) { return 6.0f; })};
};

TEST(WebPicture, TheStartUpScreenPaintsItsBackgroundAndItsTitle) {
    Page page;
    page.Open("Startup", 60);
    const std::vector<float>& picture = page.page.Picture();
    ASSERT_GE(picture.size(), static_cast<std::size_t>(p::kHeaderLength));
    EXPECT_EQ(picture[p::kResolutionShare], 1.0f);
    EXPECT_EQ(picture[p::kRumble], 0.0f);
    const Painted painted = Decode(page.page);
    EXPECT_FALSE(painted.texts.empty());
}

TEST(WebPicture, TheGarageTextsAndShapesComeInOrder) {
    Page page;
    page.Open("CarSelection", 30);
    const Painted painted = Decode(page.page);
    EXPECT_TRUE(page.Shows(painted, "SELECT") || page.Shows(painted, "UNLOCK (AD)"));
    EXPECT_TRUE(page.Shows(painted, "GARAGE"));
    EXPECT_GT(painted.corners, 300u);
    EXPECT_GT(painted.colours.size(), 5u);
}

TEST(WebPicture, ALongMessageComesAsTheRowsItWrapsInsideItsRect) {
    const std::string message = "YOU CAR IS READY FOR DRIVE AND UNLOCKED SUCCESSFULY";
    Page page;
    page.Open("MainMenu", 30);
    menus::ShowInfo(message);
    for (int frame = 0; frame < 30; ++frame) {
        page.Frame();
    }
    const engine::SceneObject* label =
        page.engine.FindObject("Canvas/InfoPopup/popupPnl/inftoText");
    ASSERT_NE(label, nullptr);
    const engine::PixelRect rect = engine::PlacementOf(*label).rect;
    // The rows in the picture, in order, with their centres.
    std::vector<std::string> rows;
    std::vector<float> middles;
    const std::vector<float>& picture = page.page.Picture();
    for (std::size_t i = p::kHeaderLength; i < picture.size();) {
        if (picture[i] == p::kKindTriangles) {
            i += p::kTrianglesLength;
            continue;
        }
        const std::string& text =
            page.page.Text(static_cast<std::size_t>(picture[i + p::kTextIndex]));
        const engine::Vec2 center{picture[i + p::kTextCenterX], picture[i + p::kTextCenterY]};
        const auto pixels = static_cast<int>(picture[i + p::kTextPixels]);
        if (message.find(text) != std::string::npos && text.size() > 3) {
            rows.push_back(text);
            middles.push_back(center.y);
            const float width = page.page.Font().Width(text, pixels);
            EXPECT_GE(center.x - width / 2, rect.min.x) << text;
            EXPECT_LE(center.x + width / 2, rect.Max().x) << text;
        }
        i += p::kTextLength;
    }
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0] + " " + rows[1], message);
    EXPECT_LT(middles[0], middles[1]);
    EXPECT_GE(middles[0], rect.min.y);
    EXPECT_LE(middles[1], rect.Max().y);
}

}  // namespace
