// The page's picture read as the page script reads it (with the layout of PictureFormat.h, which
// the build writes into the script): every command ends where the next begins, the triangles'
// corners lie in the vertex array, and what the start-up screen and the garage draw is in it.
#include "app/web/WebGame.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/web/PictureFormat.h"
#include "platform/engine/scene/Engine.h"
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
            page.Frame(0.02);
        }
    }
    bool Shows(const Painted& painted, const std::string& text) const {
        for (const std::string& t : painted.texts) {
            if (t == text) {
                return true;
            }
        }
        return false;
    }

    engine::Engine engine;
    web::WebGame page{engine};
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

}  // namespace
