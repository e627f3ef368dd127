#include "app/web/WebGame.h"

#include "app/front/SpriteArt.h"
#include "platform/engine/media/DrawList.h"
#include "platform/engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace web {

namespace {

// A colour channel as the desktop's triangles take it.
float Byte(float v) {
    return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}

}  // namespace

WebGame::WebGame(engine::Engine& engine)
    : engine_(engine), ads_(engine), input_(engine), sound_(engine, mixer_) {
    auto& list = engine::DrawList::Of(engine_);
    list.enabled = true;
    list.AddOverlayPainter([this](engine::DrawList& l) { ads_.Paint(l); });
}

WebGame::~WebGame() {
    if (engine::Engine::HasCurrent()) {
        engine::DrawList::Of(engine_).enabled = false;
    }
}

void WebGame::Resize(float width, float height) {
    engine::UiScreen::Of(engine_).pixelSize = {std::max(width, 1.0f), std::max(height, 1.0f)};
}

void WebGame::Frame(double seconds) {
    engine_.StepFrame(seconds);
    sound_.Feed();
    Paint();
}

const std::string& WebGame::Text(std::size_t index) const {
    static const std::string kNone;
    return index < texts_.size() ? texts_[index] : kNone;
}

void WebGame::Paint() {
    const engine::DrawList& list = engine::DrawList::Of(engine_);
    picture_.clear();
    texts_.clear();
    const engine::Color clear = list.ClearColor();
    picture_.insert(picture_.end(), {clear.r, clear.g, clear.b, 1.0f});
    picture_.push_back(list.ResolutionShare());
    const std::vector<engine::Vec2>& points = list.Points();
    using Kind = engine::DrawCommand::Kind;
    for (const engine::DrawCommand& command : list.Commands()) {
        const engine::Vec2* first = points.data() + command.first;
        switch (command.kind) {
            case Kind::Polygon:
                Shape(2, command, first, {});
                break;
            case Kind::Line:
                Shape(3, command, first, std::max(command.width, 1.0f));
                break;
            case Kind::Dots:
                Shape(4, command, first, command.width);
                break;
            case Kind::Sprite:
                front::DrawPicture(triangles_, command);
                break;
            case Kind::Text:
                FlushTriangles();
                picture_.insert(
                    picture_.end(),
                    {1.0f, static_cast<float>(texts_.size()), command.center.x, command.center.y,
                     command.size.x, command.size.y, command.textSize,
                     static_cast<float>(command.alignment), command.color.r, command.color.g,
                     command.color.b, command.color.a, command.rotation});
                texts_.push_back(command.text);
                break;
        }
    }
    FlushTriangles();
}

void WebGame::Shape(float op, const engine::DrawCommand& command, const engine::Vec2* points,
                    std::optional<float> width) {
    if (command.count == 0 || command.color.a <= 0.0f) {
        return;
    }
    FlushTriangles();
    picture_.insert(picture_.end(), {op, static_cast<float>(command.count)});
    if (width) {
        picture_.push_back(*width);
    }
    const engine::Color c = command.color;
    picture_.insert(picture_.end(), {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
    for (std::uint32_t i = 0; i < command.count; ++i) {
        picture_.push_back(points[i].x);
        picture_.push_back(points[i].y);
    }
}

void WebGame::FlushTriangles() {
    if (triangles_.Empty()) {
        return;
    }
    const std::vector<front::Vertex>& vertices = triangles_.Vertices();
    const std::vector<int>& indices = triangles_.Indices();
    const std::size_t count = indices.size() / 3;
    picture_.push_back(0.0f);
    picture_.push_back(static_cast<float>(count));
    for (std::size_t t = 0; t < count; ++t) {
        for (int corner = 0; corner < 3; ++corner) {
            const front::Vertex& v = vertices[static_cast<std::size_t>(indices[t * 3 + corner])];
            picture_.push_back(v.x);
            picture_.push_back(v.y);
        }
        // One colour a triangle: the shapes are filled flat.
        const front::Vertex& v = vertices[static_cast<std::size_t>(indices[t * 3])];
        picture_.insert(picture_.end(), {float(v.r), float(v.g), float(v.b), float(v.a)});
    }
    triangles_.Clear();
}

}  // namespace web
