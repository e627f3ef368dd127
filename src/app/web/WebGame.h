#pragma once

#include "app/front/AdOverlay.h"
#include "app/front/FrameDriver.h"
#include "app/front/SoundSynth.h"
#include "app/front/Triangles.h"
#include "app/web/PictureFormat.h"
#include "app/web/WebInput.h"
#include "platform/engine/media/DrawList.h"
#include "platform/engine/media/TextLayout.h"
#include "platform/engine/scene/Engine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace web {

/// A corner of the picture's triangles (app/web/PictureFormat.h).
struct PictureVertex {
    float x, y;
    std::uint8_t r, g, b, a;
    std::uint16_t u = 0, v = 0;
};
static_assert(sizeof(PictureVertex) == picture::kVertexBytes);
static_assert(offsetof(PictureVertex, r) == picture::kVertexColorByte);
static_assert(offsetof(PictureVertex, u) == picture::kVertexTextureByte);

/// The game in a page: the page's front end hands in input and each animation frame; the
/// game runs the front ends' frame (FrameDriver) and turns its draw list into a flat picture
/// the front end paints on a canvas (the desktop's own shapes, as coloured triangles, and
/// texts in the rows the engine lays them out in, measured with the page's `font`), and
/// mixes the synthesized sound the front end plays.
class WebGame final : private front::FrontEnd {
  public:
    WebGame(engine::Engine& engine, engine::GlyphAdvances font);
    ~WebGame() override;
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    WebInput& Input() { return input_; }
    const front::AdOverlay& Ads() const { return driver_.Ads(); }
    front::Mixer& Sound() { return driver_.Sound(); }

    void Resize(float width, float height);
    /// Steps the frame that starts at `seconds` on the page's clock (its step from the engine's
    /// FrameSteps) and fills the picture.
    void Frame(double seconds);
    /// The page stepped no frames for a while (the phone held upright): the next frame steps
    /// one frame, as after the page was hidden.
    void FramesStopped();

    /// The picture and its triangles' corners, as app/web/PictureFormat.h lays them out.
    const std::vector<float>& Picture() const { return picture_; }
    const std::vector<PictureVertex>& Vertices() const { return vertices_; }
    const std::string& Text(std::size_t index) const;
    const engine::FontMetrics& Font() const { return font_; }

  private:
    /// The page hands its events in as they come, before the frame.
    bool TakeEvents() override { return true; }
    void Rumble(float strength) override { rumble_ = strength; }
    void Paint(const engine::DrawList& list) override;
    void AddText(engine::TextRow row, const engine::TextCommand& command);
    void FlushTriangles();

    engine::Engine& engine_;
    engine::GlyphAdvances font_;
    front::FrameDriver driver_;
    WebInput input_;
    float rumble_ = 0.0f;
    front::Triangles triangles_;
    std::vector<float> picture_;
    std::vector<PictureVertex> vertices_;
    std::vector<std::string> texts_;
};

}  // namespace web
