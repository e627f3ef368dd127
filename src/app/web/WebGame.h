#pragma once

#include "app/front/AdOverlay.h"
#include "app/front/GameSound.h"
#include "app/front/SoundSynth.h"
#include "app/front/Triangles.h"
#include "app/web/WebInput.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/media/DrawList.h"

#include <optional>
#include <string>
#include <vector>

namespace web {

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

    /// The picture: the clear colour (r, g, b, 1), the share of the screen's resolution it is
    /// drawn at (the draw list's), then commands:
    /// 0, a count of triangles, each x, y three times and r, g, b, a in 0 to 255 (pictures);
    /// 1, a text: its index, centre x, y, width, height, pixels, alignment (0 left, 1 centre,
    /// 2 right), r, g, b, a in 0 to 1, rotation in radians clockwise;
    /// 2 a filled polygon, 3 a line (then its width), 4 dots (then their diameter): a count
    /// of points, r, g, b, a in 0 to 255, then x, y of each point.
    const std::vector<float>& Picture() const { return picture_; }
    const std::string& Text(std::size_t index) const;

  private:
    void Paint();
    void FlushTriangles();
    void Shape(float op, const engine::DrawCommand& command, const engine::Vec2* points,
               std::optional<float> width);

    engine::Engine& engine_;
    front::AdOverlay ads_;
    WebInput input_;
    front::Mixer mixer_;
    front::GameSound sound_;
    front::Triangles triangles_;
    std::vector<float> picture_;
    std::vector<std::string> texts_;
};

}  // namespace web
