#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiWidgets.h"

namespace engine {

/// The view the game is seen through, from its object's transform.
class Camera : public Behaviour {
  public:
    using LayerDistances = std::array<float, SceneObject::kLayerCount>;

    /// Vertical, in degrees, for a perspective view.
    float fieldOfView = 60.0f;
    bool orthographic = false;
    /// Half the view's height in world units, for an orthographic view.
    float orthographicSize = 5.0f;
    /// The size of the picture it draws; the window sets it.
    int pixelWidth = 1280;
    int pixelHeight = 720;
    /// Nothing further away than this is drawn, in world units.
    float farClip = 1000.0f;

    /// Per layer, how far away objects on that layer are still drawn; 0 draws them to the
    /// far clip.
    void SetLayerCullDistances(const LayerDistances& distances) { cullDistances_ = distances; }
    const LayerDistances& LayerCullDistances() const { return cullDistances_; }
    /// Whether an object on `layer` at `distance` from the camera is drawn: up to its layer's
    /// cull distance and never past the far clip. False for a layer outside 0 to 31.
    bool WouldDraw(int layer, float distance) const;

  private:
    LayerDistances cullDistances_{};
};

/// A full-screen tint over what the camera on the same object draws.
class ColorFilter : public Behaviour {
  public:
    Color color = Color::White();
    bool enabled = true;
};

/// Leaves a streak behind its object as it moves, while emitting.
class TrailEmitter : public Behaviour {
  public:
    bool emitting = true;
    Color color = Color::White();
    /// In world units.
    float width = 0.2f;
};

/// A picture shared by the renderers that show it: repainting it repaints all of them, in
/// every scene, for as long as the game runs (a car body's paint).
struct Material {
    Sprite mainPicture;
};

/// Something the camera draws in the world at its object's transform.
class Renderer : public Behaviour {
  public:
    bool enabled = true;
    Color color = Color::White();
    /// Lower orders are drawn first, so higher ones appear on top of them.
    int drawOrder = 0;
};

/// A picture in the world, centred on its object.
class SpriteRenderer : public Renderer {
  public:
    Sprite sprite;
    /// How many of the picture's pixels span one world unit.
    float pixelsPerUnit = 100.0f;
    /// When set, its picture is drawn in place of `sprite`.
    std::shared_ptr<Material> material;

    /// The picture drawn now.
    const Sprite& Picture() const { return material ? material->mainPicture : sprite; }
};

/// A line of text standing in the world (a value printed on a wheel's segment).
class TextLabel : public Renderer {
  public:
    std::string content;
    /// Height of a line, in world units.
    float size = 1.0f;
    TextAlignment alignment = TextAlignment::Center;
};

/// The enabled renderers of the objects active in hierarchy, in the order they are drawn:
/// by drawing order, and in hierarchy order (as the widgets are drawn) where orders are equal.
std::vector<Renderer*> RenderersInDrawOrder(Engine& engine);

}  // namespace engine
