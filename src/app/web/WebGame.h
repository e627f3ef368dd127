#pragma once

#include "app/front/AdOverlay.h"
#include "app/front/GameSound.h"
#include "app/front/SoundSynth.h"
#include "app/front/Triangles.h"
#include "app/web/PictureFormat.h"
#include "app/web/WebInput.h"
#include "platform/engine/media/DrawList.h"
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
/// game steps and turns its draw list into a flat picture the front end paints on a canvas
/// (the desktop's own shapes, as coloured triangles, and texts), and mixes the synthesized
/// sound the front end plays.
class WebGame {
  public:
    explicit WebGame(engine::Engine& engine);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    WebInput& Input() { return input_; }
    const front::AdOverlay& Ads() const { return ads_; }
    front::Mixer& Sound() { return mixer_; }

    void Resize(float width, float height);
    /// Steps one frame of `seconds` and fills the picture.
    void Frame(double seconds);

    /// The picture and its triangles' corners, as app/web/PictureFormat.h lays them out.
    const std::vector<float>& Picture() const { return picture_; }
    const std::vector<PictureVertex>& Vertices() const { return vertices_; }
    const std::string& Text(std::size_t index) const;

  private:
    void Paint(float rumble);
    void FlushTriangles();

    engine::Engine& engine_;
    front::AdOverlay ads_;
    WebInput input_;
    front::Mixer mixer_;
    front::GameSound sound_;
    front::Triangles triangles_;
    std::vector<float> picture_;
    std::vector<PictureVertex> vertices_;
    std::vector<std::string> texts_;
};

}  // namespace web
