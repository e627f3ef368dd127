/*
 * Turns each frame's draw list into three arrays the page reads: the picture's floats, the
 * triangle corners and the texts. Frame hands the step to the driver, which reaches Paint through
 * the FrontEnd interface. Paint gathers neighbouring shapes and pictures into one batch and writes
 * it out when a text comes or the list ends, which keeps the drawing order. The arrays are
 * refilled by each Paint, so pointers into them must not be kept across frames.
 */
#include "app/web/WebGame.h"

#include "app/front/SpriteArt.h"
#include "platform/engine/events/FrameSteps.h"
#include "platform/engine/media/SceneDrawing.h"
#include "platform/engine/ui/UiRect.h"

#include <algorithm>
#include <utility>

namespace web {

WebGame::WebGame(engine::Engine& engine, engine::GlyphAdvances font)
    : engine_(engine), font_(std::move(font)), driver_(engine), input_(engine) {}

WebGame::~WebGame() = default;

void WebGame::Resize(float width, float height) {
    // At least one pixel each way, so a collapsed canvas never gives a zero or negative screen
    // size.
    engine::UiScreen::Of(engine_).pixelSize = {std::max(width, 1.0f), std::max(height, 1.0f)};
}

void WebGame::Frame(double seconds) {
    driver_.Frame(engine::FrameSteps::Of(engine_).Next(seconds), *this);
}

void WebGame::FramesStopped() {
    engine::FrameSteps::Of(engine_).Restart();
}

// An index out of range gets a static string, so the returned reference stays valid; a negative
// index from web_text becomes huge and ends here too.
const std::string& WebGame::Text(std::size_t index) const {
    static const std::string kNone;
    return index < texts_.size() ? texts_[index] : kNone;
}

void WebGame::Paint(const engine::DrawList& list) {
    namespace p = picture;
    picture_.assign(p::kHeaderLength, 0.0f);
    vertices_.clear();
    texts_.clear();
    const engine::Color clear = list.ClearColor();
    picture_[p::kClearRed] = clear.r;
    picture_[p::kClearGreen] = clear.g;
    picture_[p::kClearBlue] = clear.b;
    picture_[p::kResolutionShare] = list.ResolutionShare();
    picture_[p::kRumble] = rumble_;
    // Cleared once copied, so one crash rumbles in one picture only.
    rumble_ = 0.0f;
    using Kind = engine::DrawCommand::Kind;
    for (const engine::DrawCommand& entry : list.Commands()) {
        switch (entry.kind) {
            case Kind::Shape:
                front::DrawShape(triangles_, list, list.ShapeOf(entry));
                break;
            case Kind::Picture:
                front::DrawPicture(triangles_, list.PictureOf(entry));
                break;
            case Kind::Text: {
                const engine::TextCommand& command = list.TextOf(entry);
                // Writes out the shapes listed before this text, or they would be painted over it.
                FlushTriangles();
                for (engine::TextRow& row : engine::LayOutText(engine::TextBoxOf(command), font_)) {
                    AddText(std::move(row), command);
                }
                break;
            }
        }
    }
    FlushTriangles();
}

void WebGame::AddText(engine::TextRow row, const engine::TextCommand& command) {
    namespace p = picture;
    const std::size_t at = picture_.size();
    picture_.resize(at + p::kTextLength);
    // Taken after the resize, which may move the array; nothing below grows it again.
    float* text = picture_.data() + at;
    text[0] = p::kKindText;
    // The row's place in texts_, read before the push at the end: the first row gets 0.
    text[p::kTextIndex] = static_cast<float>(texts_.size());
    text[p::kTextCenterX] = row.center.x;
    text[p::kTextCenterY] = row.center.y;
    text[p::kTextPixels] = static_cast<float>(row.pixels);
    text[p::kTextRed] = command.color.r;
    text[p::kTextGreen] = command.color.g;
    text[p::kTextBlue] = command.color.b;
    text[p::kTextAlpha] = command.color.a;
    text[p::kTextRotation] = command.rotation;
    texts_.push_back(std::move(row.text));
}

void WebGame::FlushTriangles() {
    namespace p = picture;
    // Two texts in a row would otherwise have an empty triangles command between them.
    if (triangles_.Empty()) {
        return;
    }
    const std::vector<front::Vertex>& corners = triangles_.Vertices();
    const std::size_t first = vertices_.size();
    // Indices are expanded into plain corners: a quad's 4 corners and 6 indices become 6 vertices.
    // The texture coordinates keep their default 0.
    for (const int index : triangles_.Indices()) {
        const front::Vertex& v = corners[static_cast<std::size_t>(index)];
        vertices_.push_back({v.x, v.y, v.r, v.g, v.b, v.a});
    }
    const std::size_t at = picture_.size();
    picture_.resize(at + p::kTrianglesLength);
    picture_[at] = p::kKindTriangles;
    // Counted in corners, not bytes: after a single quad the next batch starts at 6.
    picture_[at + p::kTrianglesFirst] = static_cast<float>(first);
    picture_[at + p::kTrianglesCount] = static_cast<float>(vertices_.size() - first);
    // Without this the next batch would draw these triangles again.
    triangles_.Clear();
}

}  // namespace web
