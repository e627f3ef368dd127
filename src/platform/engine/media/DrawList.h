#pragma once

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/media/TextLayout.h"
#include "platform/engine/ui/PictureId.h"
#include "platform/engine/ui/UiWidgets.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Which part of the picture a command belongs to: the world seen through the camera, then
/// the canvases' widgets, then whatever covers the whole game (full-screen ads).
enum class DrawLayer { World, Ui, Overlay };

/// Filled polygons, lines or dots through points of the list's point pool, in window pixels.
struct ShapeCommand {
    enum class Kind {
        /// A filled convex polygon through the points.
        Polygon,
        /// A line through the points, `width` pixels wide.
        Line,
        /// Filled circles of diameter `width` around the points.
        Dots,
    };
    Kind kind = Kind::Polygon;
    std::uint32_t first = 0;  ///< first point in the pool
    std::uint32_t count = 0;
    float width = 1.0f;
    Color color = Color::White();
};

/// A picture in a rect of `size` around `center` (window pixels), turned by `rotation`; no
/// picture is a rect in its colour. `fillAmount` shows part of it, filled the given way.
struct PictureCommand {
    PictureId picture;
    Vec2 center;
    Vec2 size;
    /// Radians, clockwise on the screen.
    float rotation = 0.0f;
    Color color = Color::White();
    float fillAmount = 1.0f;
    FillDirection fillDirection = FillDirection::Horizontal;
};

/// `text` in a rect of `size` around `center` (window pixels), `textSize` pixels high, aligned
/// in it and turned by `rotation` (radians, clockwise) about its place.
struct TextCommand {
    std::string text;
    Vec2 center;
    Vec2 size;
    float textSize = 24.0f;
    TextAlignment alignment = TextAlignment::Center;
    float rotation = 0.0f;
    Color color = Color::White();
};

/// One entry of the drawing order: which kind of command, in which layer, at which index of
/// that kind's own list.
struct DrawCommand {
    enum class Kind { Shape, Picture, Text };
    Kind kind = Kind::Shape;
    DrawLayer layer = DrawLayer::World;
    std::uint32_t index = 0;
};

/// The picture of one frame as plain data that a back end (a window, a browser canvas) paints
/// in order: the colour it starts from, the share of the screen's resolution it is drawn at,
/// then the commands, each kept in its kind's own list.
class DrawList {
  public:
    /// Empties the list for a new frame, keeping its storage.
    void Clear();

    /// The colour the picture starts from.
    Color ClearColor() const { return clearColor_; }
    void ClearColor(Color color) { clearColor_ = color; }
    /// The share of the screen's resolution the picture is drawn at, stretched over the
    /// screen.
    float ResolutionShare() const { return resolutionShare_; }
    void ResolutionShare(float share) { resolutionShare_ = share; }

    const std::vector<DrawCommand>& Commands() const { return commands_; }
    const std::vector<Vec2>& Points() const { return points_; }
    const ShapeCommand& ShapeOf(const DrawCommand& c) const { return shapes_[c.index]; }
    const PictureCommand& PictureOf(const DrawCommand& c) const { return pictures_[c.index]; }
    const TextCommand& TextOf(const DrawCommand& c) const { return texts_[c.index]; }
    const Vec2* PointsOf(const ShapeCommand& shape) const { return points_.data() + shape.first; }

    // ---- adding commands, in window pixels
    void Polygon(DrawLayer layer, const Vec2* points, std::size_t count, Color color);
    void Polygon(DrawLayer layer, std::initializer_list<Vec2> points, Color color);
    void Line(DrawLayer layer, const Vec2* points, std::size_t count, float width, Color color);
    void Line(DrawLayer layer, std::initializer_list<Vec2> points, float width, Color color);
    void Dots(DrawLayer layer, const Vec2* centers, std::size_t count, float diameter, Color color);
    void Dots(DrawLayer layer, std::initializer_list<Vec2> centers, float diameter, Color color);
    void Rect(DrawLayer layer, Vec2 min, Vec2 size, Color color);
    PictureCommand& Picture(DrawLayer layer, PictureId picture, Vec2 center, Vec2 size,
                            float rotation, Color color);
    TextCommand& Words(DrawLayer layer, std::string_view text, Vec2 center, Vec2 size,
                       float textSize, TextAlignment alignment, Color color);

  private:
    void AddShape(DrawLayer layer, ShapeCommand::Kind kind, const Vec2* points, std::size_t count,
                  float width, Color color);

    Color clearColor_ = Color::Black();
    float resolutionShare_ = 1.0f;
    std::vector<DrawCommand> commands_;
    std::vector<ShapeCommand> shapes_;
    std::vector<PictureCommand> pictures_;
    std::vector<TextCommand> texts_;
    std::vector<Vec2> points_;
};

/// What a text command asks to be laid out (LayOutText) in the rows a back end paints.
inline TextBox TextBoxOf(const TextCommand& text) {
    return {text.text, text.center, text.size, text.textSize, text.alignment, text.rotation};
}

/// A paint (Sprite::paint) of a colour, to set as a body material's main picture.
Sprite PaintSprite(Color color);

}  // namespace engine
