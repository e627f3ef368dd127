#pragma once

#include <functional>

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Engine.h"

namespace engine {

class SceneObject;

/// A rectangle on the screen, in pixels from the screen's top-left corner, y downwards.
struct PixelRect {
    Vec2 min;  ///< the top-left corner
    Vec2 size;

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    /// The top and left edges belong to the rect, the bottom and right ones do not.
    bool Contains(Vec2 point) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// The size of the screen the canvases are laid out on, in pixels. The desktop front end sets
/// it to the window's size; headless runs keep the reference size.
class UiScreen : public EngineModule {
  public:
    explicit UiScreen(Engine& /*engine*/) {}
    static UiScreen& Of(Engine& engine) { return engine.Module<UiScreen>(); }

    Vec2 pixelSize{1920, 1080};
};

/// The root of a screen's widgets. Layout below it is in canvas units of a reference screen,
/// scaled to fit the real screen whole; on a screen of another shape the canvas grows on the
/// spare axis (a wider screen gives a wider canvas). UI outside any canvas is laid out as if
/// under a canvas with the default reference size.
class Canvas final : public Behaviour {
  public:
    static constexpr Vec2 kDefaultReferenceSize{1920, 1080};

    Vec2 referenceSize = kDefaultReferenceSize;

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
};

/// The layout of a widget inside its parent's rect, in the parent's canvas units with x to
/// the right and y downwards. Anchors and pivot are fractions of a rect from its top-left
/// corner. The anchors mark a box in the parent rect; the rect is that box grown by
/// `size`, and its pivot sits at the point of the box at `pivot`, moved by
/// `offset`. The object's transform scale (x, y) then scales the rect and everything
/// below it about the pivot. Objects without a UiRect take their parent's rect.
class UiRect final : public Behaviour {
  public:
    Vec2 anchorFrom{0.5f, 0.5f};
    Vec2 anchorTo{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset{};
    Vec2 size{100, 100};

    /// Covers the parent rect exactly.
    void FillParent();
    PixelRect ScreenRect() const;
};

/// Where an object's widgets appear: its rect and the pixels one canvas unit spans there
/// (text sizes and borders scale by it).
struct UiPlacement {
    PixelRect rect;
    Vec2 pixelsPerUnit{1, 1};
};

UiPlacement PlacementOf(const SceneObject& object);

/// Visits every live object in drawing order: roots in order, each object
/// before its children, children in order. Later objects draw on top of earlier ones.
void VisitInDrawOrder(Engine& engine,
                      const std::function<void(SceneObject&, const UiPlacement&)>& visit);

}  // namespace engine
