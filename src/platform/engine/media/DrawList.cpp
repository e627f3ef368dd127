#include "platform/engine/media/DrawList.h"

namespace engine {

void DrawList::Clear() {
    commands_.clear();
    shapes_.clear();
    pictures_.clear();
    texts_.clear();
    points_.clear();
}

void DrawList::AddShape(DrawLayer layer, ShapeCommand::Kind kind, const Vec2* points,
                        std::size_t count, float width, Color color) {
    commands_.push_back(
        {DrawCommand::Kind::Shape, layer, static_cast<std::uint32_t>(shapes_.size())});
    shapes_.push_back({kind, static_cast<std::uint32_t>(points_.size()),
                       static_cast<std::uint32_t>(count), width, color});
    points_.insert(points_.end(), points, points + count);
}

void DrawList::Polygon(DrawLayer layer, const Vec2* points, std::size_t count, Color color) {
    AddShape(layer, ShapeCommand::Kind::Polygon, points, count, 1.0f, color);
}

void DrawList::Polygon(DrawLayer layer, std::initializer_list<Vec2> points, Color color) {
    Polygon(layer, points.begin(), points.size(), color);
}

void DrawList::Line(DrawLayer layer, const Vec2* points, std::size_t count, float width,
                    Color color) {
    AddShape(layer, ShapeCommand::Kind::Line, points, count, width, color);
}

void DrawList::Line(DrawLayer layer, std::initializer_list<Vec2> points, float width, Color color) {
    Line(layer, points.begin(), points.size(), width, color);
}

void DrawList::Dots(DrawLayer layer, const Vec2* centers, std::size_t count, float diameter,
                    Color color) {
    AddShape(layer, ShapeCommand::Kind::Dots, centers, count, diameter, color);
}

void DrawList::Dots(DrawLayer layer, std::initializer_list<Vec2> centers, float diameter,
                    Color color) {
    Dots(layer, centers.begin(), centers.size(), diameter, color);
}

void DrawList::Rect(DrawLayer layer, Vec2 min, Vec2 size, Color color) {
    Picture(layer, {}, min + size * 0.5f, size, 0.0f, color);
}

PictureCommand& DrawList::Picture(DrawLayer layer, PictureId picture, Vec2 center, Vec2 size,
                                  float rotation, Color color) {
    commands_.push_back(
        {DrawCommand::Kind::Picture, layer, static_cast<std::uint32_t>(pictures_.size())});
    PictureCommand& command = pictures_.emplace_back();
    command.picture = picture;
    command.center = center;
    command.size = size;
    command.rotation = rotation;
    command.color = color;
    return command;
}

TextCommand& DrawList::Words(DrawLayer layer, std::string_view text, Vec2 center, Vec2 size,
                             float textSize, TextAlignment alignment, Color color) {
    commands_.push_back(
        {DrawCommand::Kind::Text, layer, static_cast<std::uint32_t>(texts_.size())});
    TextCommand& command = texts_.emplace_back();
    command.text = text;
    command.center = center;
    command.size = size;
    command.textSize = textSize;
    command.alignment = alignment;
    command.color = color;
    return command;
}

Sprite PaintSprite(Color color) {
    Sprite paint;
    paint.paint = color;
    return paint;
}

}  // namespace engine
