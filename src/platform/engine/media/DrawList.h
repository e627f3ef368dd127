#pragma once

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiWidgets.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class ShapeRenderer;
class TrailEmitter;

/// Which part of the picture a command belongs to: the world seen through the camera, then
/// the canvases' widgets, then whatever covers the whole game (full-screen ads).
enum class DrawLayer { World, Ui, Overlay };

/// How much the picture shows: low draws no tyre smoke and short skid marks, medium marks of
/// middle length, high everything.
enum class GraphicsQuality { Low, Medium, High };

/// One thing to draw, in window pixels (y downwards). Shapes use the list's point pool.
struct DrawCommand {
    enum class Kind {
        /// A filled convex polygon through `count` points.
        Polygon,
        /// A line through `count` points, `width` pixels wide.
        Line,
        /// Filled circles of radius `width` / 2 around `count` points.
        Dots,
        /// A picture by identifier in a rect of `size` around `center`, turned by `rotation`.
        Sprite,
        /// `text` in a rect of `size` around `center`, `textSize` pixels high.
        Text,
    };
    Kind kind = Kind::Polygon;
    DrawLayer layer = DrawLayer::World;
    Color color = Color::White();
    std::uint32_t first = 0;  ///< first point in the pool
    std::uint32_t count = 0;
    float width = 1.0f;
    Vec2 center;
    Vec2 size;
    /// Radians, clockwise on the screen.
    float rotation = 0.0f;
    /// The picture (Sprite) or the words (Text).
    std::string text;
    /// A sprite renderer's own picture when `text` is a paint that colours it (a car body).
    std::string shape;
    float fillAmount = 1.0f;
    FillDirection fillDirection = FillDirection::Horizontal;
    float textSize = 24.0f;
    TextAlignment alignment = TextAlignment::Center;
};

/// The picture of one frame as a list of commands that a back end (a window, a browser
/// canvas) renders in order. While enabled, the engine's draw phase refills it: the ground and the
/// world renderers from above through the first live camera (in drawing order, within the camera's
/// per-layer cull distances), trails, the camera's colour filter, then every canvas's widgets, then
/// the overlay painters, then the latest notice about the player's files. Headless runs leave it
/// disabled.
class DrawList : public EngineModule {
  public:
    /// Seconds of real time a notice about the player's files stays on screen.
    static constexpr double kNoticeSeconds = 5.0;

    explicit DrawList(Engine& engine);
    static DrawList& Of(Engine& engine) { return engine.Module<DrawList>(); }

    bool enabled = false;
    GraphicsQuality quality = GraphicsQuality::High;
    /// The world's ground (grass) under everything the camera sees; none when transparent.
    Color groundColor{0.22f, 0.42f, 0.2f, 1};
    /// Behind the menus, where no world is seen.
    Color background{0.08f, 0.09f, 0.12f, 1};

    /// Fills the list from the scene now (the draw phase does this while enabled).
    void Build();
    /// The colour the picture starts from: the ground's where the world is seen, else the
    /// background's.
    Color ClearColor() const { return clearColor_.value_or(background); }
    /// The share of the screen's resolution the picture is drawn at: low quality draws at
    /// three quarters of it, stretched over the screen.
    float ResolutionShare() const { return quality == GraphicsQuality::Low ? 0.75f : 1.0f; }
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    const std::vector<Vec2>& Points() const { return points_; }
    /// Pixels per world unit of the last build's camera; 0 without a camera.
    float WorldScale() const { return view_.scale; }

    /// Runs after the widgets at every build, to add overlay commands.
    void AddOverlayPainter(std::function<void(DrawList&)> painter);

    // ---- adding commands, in window pixels
    void Polygon(DrawLayer layer, const std::vector<Vec2>& points, Color color);
    void Line(DrawLayer layer, const std::vector<Vec2>& points, float width, Color color);
    void Dots(DrawLayer layer, const std::vector<Vec2>& centers, float diameter, Color color);
    void Rect(DrawLayer layer, Vec2 min, Vec2 size, Color color);
    void Picture(DrawLayer layer, std::string_view id, Vec2 center, Vec2 size, float rotation,
                 Color color);
    void Words(DrawLayer layer, std::string_view text, Vec2 center, Vec2 size, float textSize,
               TextAlignment alignment, Color color);
    /// The last command added, to set what the helpers above do not take.
    DrawCommand& Last() { return commands_.back(); }

  private:
    struct View {
        Vec3 eye;
        Vec2 right{1, 0};  // world x-z direction of the screen's right
        Vec2 up{0, 1};     // world x-z direction of the screen's top
        Vec2 screenCenter;
        float scale = 0.0f;  // pixels per world unit
    };
    struct TrailPoint {
        Vec2 ground;
        double time;
        float width;
        bool startsSegment;  // not joined to the point before it
    };
    struct Trail {
        Handle<TrailEmitter> emitter;
        Color color;
        bool smoke = false;
        float lifetime = 1.0f;
        std::vector<TrailPoint> points;  // oldest first
        bool broken = true;              // the next point starts a new segment
    };

    Vec2 ToScreen(Vec2 ground) const;
    void Clear();
    void SetView(const Camera& camera);
    void AddGround(Vec2 screen);
    void AddRenderer(const Renderer& renderer, const Camera& camera);
    void RecordTrail(TrailEmitter& emitter);
    void AddDashes(const ShapeRenderer& shape, float width);
    /// The marks on the ground, or the smoke above the cars.
    void AddTrails(bool smoke);
    void AddWidgets(SceneObject& object, Vec2 pixelsPerUnit, const PixelRect& rect);
    void AddNotice(Vec2 screen);
    Color ButtonLook(const Image& image, Color color) const;

    Engine& engine_;
    std::optional<Color> clearColor_;
    std::vector<DrawCommand> commands_;
    std::vector<Vec2> points_;
    std::vector<Vec2> scratch_;
    View view_;
    std::unordered_map<const TrailEmitter*, Trail> trails_;
    std::vector<std::function<void(DrawList&)>> overlayPainters_;
    // The control the pointer hovers and whether a pointer is down, read at each build:
    // hovered and pressed buttons look different.
    const Control* hovered_ = nullptr;
    bool pointerDown_ = false;
};

/// A paint: a picture that is only a colour ("paint#rrggbb"), set as a body material's main
/// picture. The sprite renderer that shows it draws its own picture in that colour.
Sprite PaintSprite(Color color);
/// The colour of a paint picture; nothing for other pictures.
std::optional<Color> PaintColor(std::string_view id);

}  // namespace engine
