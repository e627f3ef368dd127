#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/ui/UiWidgets.h"

namespace engine {

/// A full-screen tint over what the camera on the same object draws.
class ColorFilter final : public Behaviour {
  public:
    Color color = Color::White();
    bool enabled = true;
};

/// Leaves a streak behind its object as it moves, while emitting.
class TrailEmitter final : public Behaviour {
  public:
    bool emitting = true;
    Color color = Color::White();
    /// In world units.
    float width = 0.2f;
    /// Seconds of game time a piece of the streak lasts before it has faded away.
    float lifetime = 1.0f;
    /// Drawn as puffs of smoke that grow as they fade, over the cars, instead of a streak on
    /// the ground.
    bool smoke = false;
};

/// A picture shared by the renderers that show it: repainting it repaints all of them, in
/// every scene, for as long as the game runs (a car body's paint).
struct Material {
    Sprite mainPicture;
};

/// Something the camera draws in the world at its object's transform.
class Renderer : public Behaviour {
  public:
    /// Which kind of renderer this is, so that the draw side tells them apart without casts.
    enum class Form { Picture, Label, Shape };

    bool enabled = true;
    Color color = Color::White();
    /// Lower orders are drawn first, so higher ones appear on top of them.
    int drawOrder = 0;

    Form GetForm() const { return form_; }

  protected:
    explicit Renderer(Form form) : form_(form) {}

  private:
    Form form_;
};

/// A picture in the world, centred on its object.
class SpriteRenderer final : public Renderer {
  public:
    SpriteRenderer() : Renderer(Form::Picture) {}

    Sprite sprite;
    /// How many of the picture's pixels span one world unit.
    float pixelsPerUnit = 100.0f;
    /// When set, its picture is drawn in place of `sprite`.
    std::shared_ptr<Material> material;

    /// The picture drawn now.
    const Sprite& Picture() const { return material ? material->mainPicture : sprite; }
};

/// A line of text standing in the world (a value printed on a wheel's segment).
class TextLabel final : public Renderer {
  public:
    TextLabel() : Renderer(Form::Label) {}

    std::string content;
    /// Height of a line, in world units.
    float size = 1.0f;
    TextAlignment alignment = TextAlignment::Center;
};

/// Flat ground art from points in its object's local x-z plane (roads, lane markings, kerbs,
/// grass, cones): the draw side fills or strokes it below the cars.
class ShapeRenderer final : public Renderer {
  public:
    ShapeRenderer() : Renderer(Form::Shape) {}

    enum class Kind {
        /// Pairs of points, left then right edge, each pair with the next one a filled quad.
        Strip,
        /// A line through the points, `width` wide, dashed when `dashLength` is above 0.
        Polyline,
        /// A filled convex polygon.
        Polygon,
        /// A filled circle of `width` / 2 around each point.
        Dots,
    };
    Kind kind = Kind::Polygon;
    /// (x, z) of the object's local plane.
    const std::vector<Vec2>& Points() const { return points_; }
    void Points(std::vector<Vec2> points);
    void AddPoint(Vec2 point);
    /// The corners of a box round the points, in the object's local plane (empty: min above
    /// max), kept as the points change so that the draw side can skip a shape off the screen
    /// without looking at its points.
    Vec2 LocalMin() const { return localMin_; }
    Vec2 LocalMax() const { return localMax_; }
    /// The object's local plane in the world: the origin and the steps of one unit along
    /// local x and z. Kept from one read to the next until the object or a parent moves.
    struct WorldPlane {
        Vec3 origin, alongX, alongZ;
        Vec3 At(Vec2 p) const { return origin + alongX * p.x + alongZ * p.y; }
    };
    const WorldPlane& PlaneInWorld() const;
    /// World units.
    float width = 0.2f;
    float dashLength = 0.0f;
    float gapLength = 0.0f;
    /// Joins the last point back to the first (Polyline).
    bool closed = false;

  private:
    std::vector<Vec2> points_;
    Vec2 localMin_{1e30f, 1e30f};
    Vec2 localMax_{-1e30f, -1e30f};
    // The plane as it was at the transform's move count then (a copy of this renderer sits
    // on another transform, so it makes its own).
    mutable WorldPlane plane_{};
    mutable const Transform* planeOf_ = nullptr;
    mutable std::uint32_t planeMoveCount_ = 0;
};

/// The enabled renderers of the live objects, in the order they are drawn: by drawing
/// order, and in hierarchy order (as the widgets are drawn) where orders are equal.
std::vector<Renderer*> RenderersInDrawOrder(Engine& engine);

}  // namespace engine
