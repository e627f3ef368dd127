#pragma once

#include "platform/engine/core/Color.h"
#include "platform/engine/media/DrawList.h"
#include "platform/engine/media/Trails.h"
#include "platform/engine/media/WorldView.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/UiRect.h"

#include <functional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Control;
class Image;
class Renderer;
class ShapeRenderer;

/// How much the picture shows: low draws no tyre smoke and short skid marks, medium marks of
/// middle length, high everything.
enum class GraphicsQuality { Low, Medium, High };

/// Turns the scene into the frame's draw list. While enabled, the engine's draw phase refills
/// the list: the ground and the world renderers from above through the first live camera (in
/// drawing order, within the camera's per-layer cull distances, each skipped by its bounds
/// when off the screen), the trails, the camera's colour filter, then every canvas's widgets,
/// then the overlay painters, then the latest notice about the player's files. Headless runs
/// leave it disabled.
class SceneDrawing : public EngineModule {
  public:
    /// Seconds of real time a notice about the player's files stays on screen.
    static constexpr double kNoticeSeconds = 5.0;

    explicit SceneDrawing(Engine& engine);
    static SceneDrawing& Of(Engine& engine) { return engine.Module<SceneDrawing>(); }

    bool enabled = false;
    GraphicsQuality quality = GraphicsQuality::High;
    /// The world's ground (grass) under everything the camera sees; none when transparent.
    Color groundColor{0.22f, 0.42f, 0.2f, 1};
    /// Behind the menus, where no world is seen.
    Color background{0.08f, 0.09f, 0.12f, 1};

    /// Fills the list from the scene now (the draw phase does this while enabled).
    void Build();
    const DrawList& List() const { return list_; }
    /// Pixels per world unit of the last build's camera; 0 without a camera.
    float WorldScale() const { return view_.scale; }

    /// Runs after the widgets at every build, to add overlay commands.
    void AddOverlayPainter(std::function<void(DrawList&)> painter);

  private:
    struct Placed {
        SceneObject* object;
        UiPlacement placement;
    };

    /// What the draw side does with a behaviour of a type: a bit of each Role.
    enum Role : unsigned { kRenderer = 1, kTrail = 2, kWidget = 4, kControl = 8 };
    unsigned RoleOf(const Behaviour& behaviour);
    void AddGround(Vec2 screen);
    void AddRenderer(const Renderer& renderer, const Camera& camera);
    void AddShape(const ShapeRenderer& shape, const Camera& camera);
    void AddDashes(const ShapeRenderer& shape, float width);
    void AddWidgets(SceneObject& object, Vec2 pixelsPerUnit, const PixelRect& rect);
    void AddNotice(Vec2 screen);
    Color ButtonLook(const Image& image, Color color);

    Engine& engine_;
    DrawList list_;
    WorldView view_;
    Trails trails_;
    std::vector<std::function<void(DrawList&)>> overlayPainters_;
    // Kept from frame to frame so that a build allocates nothing once the scene has settled.
    std::vector<Renderer*> renderers_;
    std::vector<Placed> widgets_;
    std::vector<Vec2> scratch_;
    // The roles of the behaviour types met so far: a scene holds few types and many objects.
    std::unordered_map<const std::type_info*, unsigned> roles_;
    // The control the pointer hovers, whether a pointer is down and the selected object, read
    // at each build: hovered, pressed and selected buttons look different.
    const Control* hovered_ = nullptr;
    bool pointerDown_ = false;
    const SceneObject* selected_ = nullptr;
};

}  // namespace engine
