#include "platform/engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/SceneObject.h"

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// A rect in some object's own units and the map from those units to screen pixels:
// screen = offset + scale * point.
struct Frame {
    Vec2 min;
    Vec2 size;
    Vec2 scale{1, 1};
    Vec2 offset{};
};

float FitScale(Vec2 screen, Vec2 reference) {
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

Frame CanvasFrame(Vec2 screen, Vec2 referenceSize) {
    const float scale = FitScale(screen, referenceSize);
    // A screen of no size (a minimised window) keeps the canvas at its reference size, so
    // that no layout divides by zero.
    const Vec2 canvasSize = scale > 0 ? screen * (1.0f / scale) : referenceSize;
    return {{}, canvasSize, {scale, scale}, {}};
}

Frame Apply(const UiRect& rect, const Vec2 objectScale, const Frame& parent) {
    const Vec2 boxMin = parent.min + Mul(rect.anchorFrom, parent.size);
    const Vec2 boxSize = Mul(rect.anchorTo - rect.anchorFrom, parent.size);
    const Vec2 size = boxSize + rect.size;
    const Vec2 pivotAt = boxMin + Mul(boxSize, rect.pivot) + rect.offset;
    // Scaling about the pivot: screen = parent(pivot + (p - pivot) * s).
    const Vec2 scale = Mul(parent.scale, objectScale);
    const Vec2 offset = parent.offset + Mul(parent.scale, pivotAt - Mul(pivotAt, objectScale));
    return {pivotAt - Mul(size, rect.pivot), size, scale, offset};
}

// The frame of `object` given its parent's (nullptr for a root), on a screen of `screen`
// pixels. Canvas and UiRect are final types: finding them costs no cast.
Frame FrameWithin(const SceneObject& object, const Frame* parent, Vec2 screen) {
    if (const Canvas* canvas = object.GetBehaviour<Canvas>()) {
        return CanvasFrame(screen, canvas->referenceSize);
    }
    const Frame base =
        parent != nullptr ? *parent : CanvasFrame(screen, Canvas::kDefaultReferenceSize);
    if (const UiRect* rect = object.GetBehaviour<UiRect>()) {
        const Vec3 s = object.GetTransform().LocalScale();
        return Apply(*rect, {s.x, s.y}, base);
    }
    return base;
}

Frame FrameOf(const SceneObject& object, Vec2 screen) {
    if (object.Parent() == nullptr) {
        return FrameWithin(object, nullptr, screen);
    }
    const Frame parent = FrameOf(*object.Parent(), screen);
    return FrameWithin(object, &parent, screen);
}

UiPlacement ToPlacement(const Frame& frame) {
    // A negative scale mirrors the rect; the corners swap but the rect stays the same.
    const Vec2 a = frame.offset + Mul(frame.scale, frame.min);
    const Vec2 b = frame.offset + Mul(frame.scale, frame.min + frame.size);
    const Vec2 min{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vec2 max{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {{min, max - min}, {std::abs(frame.scale.x), std::abs(frame.scale.y)}};
}

void Visit(SceneObject& object, const Frame* parent, Vec2 screen,
           const std::function<void(SceneObject&, const UiPlacement&)>& visit) {
    if (!object.OwnActive() || object.IsRemovalPending()) {
        return;
    }
    const Frame frame = FrameWithin(object, parent, screen);
    visit(object, ToPlacement(frame));
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.Child(i), &frame, screen, visit);
    }
}

}  // namespace

bool PixelRect::Contains(Vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x < min.x + size.x &&
           point.y < min.y + size.y;
}

float Canvas::ScaleFactor() const {
    return FitScale(UiScreen::Of(GetEngine()).pixelSize, referenceSize);
}

void UiRect::FillParent() {
    anchorFrom = {0, 0};
    anchorTo = {1, 1};
    offset = {};
    size = {};
}

PixelRect UiRect::ScreenRect() const {
    return PlacementOf(Object()).rect;
}

UiPlacement PlacementOf(const SceneObject& object) {
    return ToPlacement(FrameOf(object, UiScreen::Of(object.GetEngine()).pixelSize));
}

void VisitInDrawOrder(Engine& engine,
                      const std::function<void(SceneObject&, const UiPlacement&)>& visit) {
    // A visitor may create or remove objects; walk the roots as they were.
    const std::vector<std::shared_ptr<SceneObject>> roots = engine.Roots();
    const Vec2 screen = UiScreen::Of(engine).pixelSize;
    for (const auto& root : roots) {
        Visit(*root, nullptr, screen, visit);
    }
}

}  // namespace engine
