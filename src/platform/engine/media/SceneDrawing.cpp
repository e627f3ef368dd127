/*
 * Turns the live scene into one frame's list of 2D commands, seen from above. A build makes one
 * pass over the objects to collect renderers, widgets and trail points, then emits the ground,
 * flat shapes, trails, standing renderers, colour filter, widgets, overlays and notice in that
 * order, since later commands cover earlier ones. The view taken from the camera carries world
 * positions to pixels for all the world steps. Pointer and selection state is read once at the
 * start, so all the widgets of a frame agree on it.
 */
#include "platform/engine/media/SceneDrawing.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiPointers.h"
#include "platform/engine/ui/UiSelection.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Height is dropped here: where something lands on the screen depends on x and z alone.
Vec2 Ground(Vec3 v) {
    return {v.x, v.z};
}

// A horizontal direction of unit length, or `fallback` when `v` is nearly vertical.
Vec2 Flat(Vec3 v, Vec2 fallback) {
    // The threshold avoids dividing by a length close to zero, which would give a wild direction.
    const float length = std::hypot(v.x, v.z);
    return length > 1e-4f ? Vec2{v.x / length, v.z / length} : fallback;
}

// Moves the colour of `a` towards `b` by `t` but keeps the alpha of `a`: a channel of 0.4 mixed a
// quarter of the way to white gives 0.55.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

Color Faded(Color c, float share) {
    return {c.r, c.g, c.b, c.a * share};
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

constexpr Color kFocusOutline{1.0f, 0.9f, 0.3f, 1.0f};

// Lower qualities keep shorter marks.
float MarkLifetimeShare(GraphicsQuality quality) {
    return quality == GraphicsQuality::Low      ? 0.3f
           : quality == GraphicsQuality::Medium ? 0.6f
                                                : 1.0f;
}

// The straight-line distance from `eye` to the nearest point of the box from `lo` to `hi`.
float DistanceToBox(Vec3 eye, Vec3 lo, Vec3 hi) {
    // On each axis at most one difference is positive, and none is while the eye lies within the
    // box's span. With the eye at 5 and a box from 8 to 10 the terms are 3, 0 and -5, so the gap
    // is 3.
    const Vec3 d{std::max({lo.x - eye.x, 0.0f, eye.x - hi.x}),
                 std::max({lo.y - eye.y, 0.0f, eye.y - hi.y}),
                 std::max({lo.z - eye.z, 0.0f, eye.z - hi.z})};
    return d.Length();
}

}  // namespace

// Reads the camera's pixel size, so that must be set before this call.
WorldView WorldView::Through(const Camera& camera) {
    WorldView view;
    const Transform& t = camera.GetTransform();
    const Quat rotation = t.Rotation();
    view.eye = t.Position();
    view.right = Flat(rotation.Rotate({1, 0, 0}), {1, 0});
    // A camera looking straight down has a horizontal up vector, which gives the screen's top. One
    // looking level has a vertical up vector, so its forward direction is used instead.
    view.up = Flat(rotation.Rotate({0, 1, 0}), Flat(rotation.Rotate({0, 0, 1}), {0, 1}));
    view.screenCenter = {camera.pixelWidth * 0.5f, camera.pixelHeight * 0.5f};
    constexpr float kDegrees = 3.14159265f / 180.0f;
    // Half the height of ground that fits the picture. With perspective it follows from the eye's
    // height above y = 0: at height 10 and a view angle of 90 degrees it is 10 units, so a picture
    // 800 pixels high gets 400 / 10 = 40 pixels per unit. The floor of 0.1 keeps the result
    // positive for an eye at or below the ground.
    const float halfHeight = camera.orthographic ? camera.flatHalfHeight
                                                 : std::max(view.eye.y, 0.1f) *
                                                       std::tan(camera.viewAngle * 0.5f * kDegrees);
    view.scale = halfHeight > 0 ? camera.pixelHeight * 0.5f / halfHeight : 0.0f;
    return view;
}

SceneDrawing::SceneDrawing(Engine& engine) : engine_(engine) {
    // The hook holds `this`, so this object must stay at its address for as long as the hook can
    // run. The flag is tested at each draw, so it can be switched at any time.
    engine.AddPhaseHook(FramePhase::Draw, [this] {
        if (enabled) {
            Build();
        }
    });
}

// Painters run in the order they were added, at every build, so whatever they capture must live as
// long as they are kept.
void SceneDrawing::AddOverlayPainter(std::function<void(DrawList&)> painter) {
    overlayPainters_.push_back(std::move(painter));
}

void SceneDrawing::Build() {
    list_.Clear();
    list_.ClearColor(background);
    list_.ResolutionShare(quality == GraphicsQuality::Low ? 0.75f : 1.0f);
    // Without a camera the view stays at its defaults and does not carry over from the last build.
    view_ = {};
    const Vec2 screen = UiScreen::Of(engine_).pixelSize;
    const UiPointers& pointers = UiPointers::Of(engine_);
    hovered_ = pointers.Hovered();
    pointerDown_ = pointers.AnyDown();
    selected_ = Selection::Of(engine_).Selected();
    Camera* camera = engine_.FindFirst<Camera>();

    renderers_.clear();
    widgets_.clear();
    const double now = engine_.GameTime();
    const float lifetimeShare = MarkLifetimeShare(quality);
    const bool smokeShown = quality != GraphicsQuality::Low;
    // One visit serves renderers, trails and widgets, so the hierarchy is walked once a frame.
    // Trails are recorded here even when no camera is found, so their points do not depend on
    // being seen.
    VisitInDrawOrder(engine_, [&](SceneObject& object, const UiPlacement& placement) {
        bool widget = false;
        object.ForEachBehaviour([&](Behaviour& behaviour) {
            const unsigned role = RoleOf(behaviour);
            if ((role & kRenderer) != 0) {
                // The static casts in this visit rest on the role bits, which RoleOf sets only
                // after a dynamic cast has succeeded.
                auto& renderer = static_cast<Renderer&>(behaviour);
                if (renderer.enabled && renderer.IsActive()) {
                    renderers_.push_back(&renderer);
                }
            }
            if ((role & kTrail) != 0 && behaviour.IsActive()) {
                trails_.Record(static_cast<TrailEmitter&>(behaviour), now, lifetimeShare,
                               smokeShown);
            }
            widget = widget || (role & kWidget) != 0;
        });
        // Added once per object, however many widgets it carries, because AddWidgets goes through
        // all of them itself.
        if (widget) {
            widgets_.push_back({&object, placement});
        }
    });

    if (camera != nullptr) {
        // Must come before WorldView::Through, which derives the screen centre and the scale from
        // these two.
        camera->pixelWidth = static_cast<int>(screen.x);
        camera->pixelHeight = static_cast<int>(screen.y);
        view_ = WorldView::Through(*camera);
        AddGround(screen);
        // Ground art first, then the marks on it, then everything standing on the ground.
        const auto standing = std::stable_partition(
            renderers_.begin(), renderers_.end(),
            [](const Renderer* r) { return r->GetForm() == Renderer::Form::Shape; });
        const auto byOrder = [](const Renderer* a, const Renderer* b) {
            return a->drawOrder < b->drawOrder;
        };
        std::stable_sort(renderers_.begin(), standing, byOrder);
        std::stable_sort(standing, renderers_.end(), byOrder);
        for (auto it = renderers_.begin(); it != standing; ++it) {
            AddShape(static_cast<const ShapeRenderer&>(**it), *camera);
        }
        trails_.Draw(list_, view_, false, now);
        for (auto it = standing; it != renderers_.end(); ++it) {
            AddRenderer(**it, *camera);
        }
        // This pass follows the standing renderers, so what it adds covers them.
        trails_.Draw(list_, view_, true, now);
        // Added after the whole world and before the first widget, so the tint covers the world
        // and leaves the interface's colours alone.
        const ColorFilter* filter = camera->Object().GetBehaviour<ColorFilter>();
        if (filter != nullptr && filter->enabled && filter->IsActive()) {
            list_.Rect(DrawLayer::World, {0, 0}, screen, filter->color);
        }
    }
    for (const Placed& placed : widgets_) {
        AddWidgets(*placed.object, placed.placement.pixelsPerUnit, placed.placement.rect);
    }
    for (const auto& painter : overlayPainters_) {
        painter(list_);
    }
    // Comes after the painters so that no overlay of theirs hides it.
    AddNotice(screen);
    trails_.ForgetFaded();
}

// Works out what a behaviour is by dynamic casts once for each concrete type and remembers the
// bits, so later objects of that type cost one lookup. Bits can combine: a control is also a
// widget. The key is the address of the type's information; were one type to have two such
// addresses, it would merely be worked out twice with the same answer.
unsigned SceneDrawing::RoleOf(const Behaviour& behaviour) {
    const auto [at, added] = roles_.try_emplace(&typeid(behaviour), 0u);
    if (added) {
        const Behaviour* b = &behaviour;
        const bool control = dynamic_cast<const Control*>(b) != nullptr;
        const bool widget = control || dynamic_cast<const Image*>(b) != nullptr ||
                            dynamic_cast<const Text*>(b) != nullptr;
        at->second = (dynamic_cast<const Renderer*>(b) != nullptr ? kRenderer : 0u) |
                     (dynamic_cast<const TrailEmitter*>(b) != nullptr ? kTrail : 0u) |
                     (widget ? kWidget : 0u) | (control ? kControl : 0u);
    }
    return at->second;
}

void SceneDrawing::AddGround(Vec2 screen) {
    if (groundColor.a <= 0.0f) {
        return;
    }
    // Replaces the menu background set at the start of the build, even when the scale is zero and
    // no patches follow.
    list_.ClearColor(groundColor);
    if (view_.scale <= 0.0f) {
        return;
    }
    // Patches of lighter and darker grass fixed to the ground, so that motion shows where
    // nothing else is drawn. Each cell of the grid holds one, placed by a hash of the cell.
    constexpr float kCell = 7.0f;
    // Half the screen's diagonal in world units covers the view however the camera is turned, and
    // one more cell takes in patches that lean over the edge. On 800 by 600 pixels at 10 pixels
    // per unit that is 50 + 7 = 57 units.
    const float reach = std::hypot(screen.x, screen.y) * 0.5f / view_.scale + kCell;
    const int x0 = static_cast<int>(std::floor((view_.eye.x - reach) / kCell));
    const int z0 = static_cast<int>(std::floor((view_.eye.z - reach) / kCell));
    // The extra cell makes up for rounding the start down. For a reach of 57 this gives 17 + 1 =
    // 18 cells a side.
    const int cells = static_cast<int>(std::ceil(2 * reach / kCell)) + 1;
    // Passed once the reach exceeds 206.5 units, which also bounds the work at 60 by 60 patches.
    if (cells > 60) {
        return;  // seen from so high that patches would be specks
    }
    for (int i = x0; i < x0 + cells; ++i) {
        for (int j = z0; j < z0 + cells; ++j) {
            // The cell's indices alone feed the hash, so a patch looks the same in every frame
            // while the camera moves. Unsigned arithmetic makes negative cells and overflow wrap
            // in a defined way.
            std::uint32_t h = static_cast<std::uint32_t>(i) * 73856093u ^
                              static_cast<std::uint32_t>(j) * 19349663u;
            h = (h ^ (h >> 13)) * 1274126177u;
            // Separate bytes of the hash choose the place within the cell, the size and the shade.
            // The radius runs from 0.25 to 0.45 of a cell, or 1.75 to 3.15 units.
            const float u = static_cast<float>(h & 0xff) / 255.0f;
            const float v = static_cast<float>((h >> 8) & 0xff) / 255.0f;
            const float r = kCell * (0.25f + 0.2f * static_cast<float>((h >> 16) & 0xff) / 255.0f);
            const Vec2 c{(static_cast<float>(i) + u) * kCell, (static_cast<float>(j) + v) * kCell};
            const float shade = (h >> 24) % 2 == 0 ? 0.93f : 1.06f;
            const Color color{groundColor.r * shade, groundColor.g * shade, groundColor.b * shade,
                              groundColor.a};
            // The corners go round a lopsided but convex outline, as a polygon command requires.
            list_.Polygon(
                DrawLayer::World,
                {view_.ToScreen({c.x - r, c.y}), view_.ToScreen({c.x - r * 0.3f, c.y + r * 0.6f}),
                 view_.ToScreen({c.x + r, c.y + r * 0.2f}),
                 view_.ToScreen({c.x + r * 0.4f, c.y - r * 0.5f})},
                color);
        }
    }
}

// Works from coarse to fine: the bounds decide first, then the distances of the points, and only
// then are the points carried to the screen and turned into commands by kind.
void SceneDrawing::AddShape(const ShapeRenderer& shape, const Camera& camera) {
    const Vec2 lo = shape.LocalMin();
    const Vec2 hi = shape.LocalMax();
    if (lo.x > hi.x) {
        return;  // no points
    }
    // The object's plane maps onto the world, and the ground onto the screen, by moves and
    // linear maps: one origin and two steps carry every point.
    const ShapeRenderer::WorldPlane& plane = shape.PlaneInWorld();

    // The bounds first: what lies beyond the camera's reach or off the screen is skipped
    // without a look at its points.
    const Vec3 corners[] = {plane.At(lo), plane.At({hi.x, lo.y}), plane.At(hi),
                            plane.At({lo.x, hi.y})};
    // This box is aligned to the world's axes and encloses the possibly turned shape, so the
    // distance to it is never more than the distance to the shape itself.
    Vec3 boxLo = corners[0], boxHi = corners[0];
    Vec2 screenLo{1e30f, 1e30f}, screenHi{-1e30f, -1e30f};
    float farthest = 0.0f;
    for (const Vec3 c : corners) {
        boxLo = {std::min(boxLo.x, c.x), std::min(boxLo.y, c.y), std::min(boxLo.z, c.z)};
        boxHi = {std::max(boxHi.x, c.x), std::max(boxHi.y, c.y), std::max(boxHi.z, c.z)};
        farthest = std::max(farthest, (c - view_.eye).Length());
        const Vec2 s = view_.ToScreen(Ground(c));
        screenLo = {std::min(screenLo.x, s.x), std::min(screenLo.y, s.y)};
        screenHi = {std::max(screenHi.x, s.x), std::max(screenHi.y, s.y)};
    }
    const int layer = shape.Object().Layer();
    const float width = shape.width * view_.scale;
    // Lines and dots spread beyond their points, so the screen's edges are widened by the full
    // stroke width before a shape counts as outside.
    if (!camera.WouldDraw(layer, DistanceToBox(view_.eye, boxLo, boxHi)) || screenHi.x < -width ||
        screenHi.y < -width || screenLo.x > camera.pixelWidth + width ||
        screenLo.y > camera.pixelHeight + width) {
        return;
    }
    // No point of the shape is farther away than the farthest corner of its bounds, so a shape
    // that passes here needs no look at its points.
    if (!camera.WouldDraw(layer, farthest)) {
        // Partly beyond the reach: drawn only when its nearest point is within it.
        float nearest = farthest;
        for (const Vec2 p : shape.Points()) {
            nearest = std::min(nearest, (plane.At(p) - view_.eye).Length());
        }
        if (!camera.WouldDraw(layer, nearest)) {
            return;
        }
    }

    const Vec2 screenOrigin = view_.ToScreen(Ground(plane.origin));
    const Vec2 stepX = view_.ToScreen(Ground(plane.origin + plane.alongX)) - screenOrigin;
    const Vec2 stepZ = view_.ToScreen(Ground(plane.origin + plane.alongZ)) - screenOrigin;
    // Holds the outline in window pixels from here on; AddDashes reads it from this shared buffer
    // instead of taking it as an argument.
    scratch_.clear();
    for (const Vec2 p : shape.Points()) {
        scratch_.push_back(screenOrigin + stepX * p.x + stepZ * p.y);
    }
    switch (shape.kind) {
        case ShapeRenderer::Kind::Strip:
            // Each step uses two neighbouring pairs, so six points give two quads, and a leftover
            // single point is ignored. The second pair is taken right edge first, so that the
            // corners go round the quad instead of crossing.
            for (std::size_t i = 0; i + 3 < scratch_.size(); i += 2) {
                const Vec2 a = scratch_[i], b = scratch_[i + 1];
                const Vec2 c = scratch_[i + 3], d = scratch_[i + 2];
                // A long road is mostly off the screen: only the pieces on it are drawn.
                const bool onScreen = std::max({a.x, b.x, c.x, d.x}) >= 0 &&
                                      std::max({a.y, b.y, c.y, d.y}) >= 0 &&
                                      std::min({a.x, b.x, c.x, d.x}) <= camera.pixelWidth &&
                                      std::min({a.y, b.y, c.y, d.y}) <= camera.pixelHeight;
                if (onScreen) {
                    list_.Polygon(DrawLayer::World, {a, b, c, d}, shape.color);
                }
            }
            break;
        case ShapeRenderer::Kind::Polygon:
            list_.Polygon(DrawLayer::World, scratch_.data(), scratch_.size(), shape.color);
            break;
        case ShapeRenderer::Kind::Dots:
            list_.Dots(DrawLayer::World, scratch_.data(), scratch_.size(), width, shape.color);
            break;
        case ShapeRenderer::Kind::Polyline:
            // Done before the dash test so that dashed outlines close as well. With two points the
            // closing stretch would only retrace the line.
            if (shape.closed && scratch_.size() > 2) {
                scratch_.push_back(scratch_.front());
            }
            if (shape.dashLength <= 0.0f) {
                list_.Line(DrawLayer::World, scratch_.data(), scratch_.size(), width, shape.color);
                break;
            }
            AddDashes(shape, width);
            break;
    }
}

// Handles the renderers that stand on the ground, pictures and labels; shapes go through AddShape.
void SceneDrawing::AddRenderer(const Renderer& renderer, const Camera& camera) {
    const Transform& t = renderer.GetTransform();
    const Vec3 position = t.Position();
    if (!camera.WouldDraw(renderer.Object().Layer(), (position - view_.eye).Length())) {
        return;
    }
    const Vec2 center = view_.ToScreen(Ground(position));
    // An object facing straight up or down has no heading on the ground, so it takes the screen's
    // top and ends up unturned.
    const Vec2 forward = Flat(t.Forward(), view_.up);
    // Clockwise from the screen's top: facing the top gives 0, facing the screen's right gives a
    // quarter turn.
    const float rotation = std::atan2(Dot(forward, view_.right), Dot(forward, view_.up));
    const Vec3 scale = t.WorldScale();
    if (renderer.GetForm() == Renderer::Form::Picture) {
        const auto& sprite = static_cast<const SpriteRenderer&>(renderer);
        const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100.0f;
        // The size comes from the renderer's own sprite even when a material supplies the picture,
        // so repainting does not resize it. A picture 200 pixels wide at 100 per unit spans 2
        // units, or 80 window pixels at a view scale of 40. Without a known size it spans one
        // unit.
        const Vec2 units =
            sprite.sprite.pixelSize == Vec2{} ? Vec2{1, 1} : sprite.sprite.pixelSize * (1.0f / ppu);
        // Absolute values keep the size positive for mirrored objects. The picture lies flat on
        // the ground, so its height follows the scale along z.
        const Vec2 size{units.x * std::abs(scale.x) * view_.scale,
                        units.y * std::abs(scale.z) * view_.scale};
        // The longer side is margin enough for any rotation, since half the diagonal is at most
        // about 0.71 of it.
        const float reach = std::max(size.x, size.y);
        if (center.x < -reach || center.y < -reach || center.x > camera.pixelWidth + reach ||
            center.y > camera.pixelHeight + reach) {
            return;
        }
        // A paint shows the renderer's own picture in its colour.
        const Sprite& picture = sprite.Picture();
        list_.Picture(DrawLayer::World, picture.paint ? sprite.sprite.id : picture.id, center, size,
                      rotation, picture.paint ? Times(*picture.paint, sprite.color) : sprite.color);
    } else if (renderer.GetForm() == Renderer::Form::Label) {
        const auto& label = static_cast<const TextLabel&>(renderer);
        const float height = label.size * view_.scale;
        // The width is an estimate of 0.6 of the height for each byte of text: five letters 40
        // pixels high get a box 120 wide.
        const Vec2 size{height * 0.6f * static_cast<float>(label.content.size()), height};
        list_
            .Words(DrawLayer::World, label.content, center, size, height, label.alignment,
                   label.color)
            .rotation = rotation;
    }
}

// Walks the outline left in `scratch_` by AddShape and adds a separate line for each dash, or for
// each part of one that a corner splits.
void SceneDrawing::AddDashes(const ShapeRenderer& shape, float width) {
    const float dash = shape.dashLength * view_.scale;
    const float gap = std::max(shape.gapLength, 0.0f) * view_.scale;
    if (dash + gap < 1.0f) {
        // Dashes under a pixel long look like a solid line, and could never advance.
        list_.Line(DrawLayer::World, scratch_.data(), scratch_.size(), width, shape.color);
        return;
    }
    // Carried from one segment to the next so that the pattern runs on round corners. With dashes
    // of 10, gaps of 5 and two segments of 12, the first ends 2 into a gap; the second begins with
    // the other 3 and then draws 9 of the next dash.
    float along = 0.0f;  // position inside the dash-and-gap period
    for (std::size_t i = 0; i + 1 < scratch_.size(); ++i) {
        const Vec2 a = scratch_[i];
        const Vec2 b = scratch_[i + 1];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        float s = 0.0f;
        // Tolerances keep rounding from leaving slivers of dashes at the joins.
        while (length - s > 1e-3f) {
            const bool inDash = along < dash;
            const float left = inDash ? dash - along : dash + gap - along;
            // Stops at whichever comes first, the end of the current dash or gap or the end of the
            // segment.
            const float step = std::min(left, length - s);
            if (inDash && step > 1e-3f) {
                const Vec2 from = a + (b - a) * (s / length);
                const Vec2 to = a + (b - a) * ((s + step) / length);
                list_.Line(DrawLayer::World, {from, to}, width, shape.color);
            }
            s += step;
            along += step;
            // Snapping back to zero slightly early keeps a rounding remainder from counting as one
            // more tiny gap.
            if (along >= dash + gap - 1e-3f) {
                along = 0.0f;
            }
        }
    }
}

// Tints an image that serves as the face of a control on the same object; other images keep their
// colour. Being unusable goes before being hovered, and the first control that settles the look
// wins.
Color SceneDrawing::ButtonLook(const Image& image, Color color) {
    Color look = color;
    bool decided = false;
    image.Object().ForEachBehaviour([&](Behaviour& behaviour) {
        if (decided || (RoleOf(behaviour) & kControl) == 0) {
            return;
        }
        const auto& control = static_cast<const Control&>(behaviour);
        if (control.faceImage.Get() != &image) {
            return;
        }
        if (!control.CanBeUsed()) {
            // White becomes a grey of 0.7 at 0.7 of its alpha.
            look = Faded(Mix(color, {0.5f, 0.5f, 0.5f, 1}, 0.6f), 0.7f);
            decided = true;
        } else if (&control == hovered_) {
            look =
                pointerDown_ ? Mix(color, Color::Black(), 0.3f) : Mix(color, Color::White(), 0.25f);
            decided = true;
        }
    });
    return look;
}

// Adds pictures first, then sliders, then text, so that a label shows on top of its own object's
// picture.
void SceneDrawing::AddWidgets(SceneObject& object, Vec2 pixelsPerUnit, const PixelRect& rect) {
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
        return;
    }
    // A widget turned about the screen's normal (a spinning prize wheel) turns its picture;
    // its rect, and so what it can be clicked at, stays as laid out.
    const Vec3 up = object.GetTransform().Rotation().Rotate({0, 1, 0});
    // An upright widget gives 0, and one whose up vector points along x gives a quarter turn.
    const float turn = std::atan2(up.x, up.y);
    object.ForEachBehaviourOf<const Image>([&](const Image& image) {
        if (!image.enabled || !image.IsActive()) {
            return;
        }
        PictureCommand& picture = list_.Picture(DrawLayer::Ui, image.sprite.id, rect.Center(),
                                                rect.size, turn, ButtonLook(image, image.color));
        picture.fillAmount = image.FillAmount();
        picture.fillDirection = image.fillDirection;
    });
    object.ForEachBehaviourOf<const Slider>([&](const Slider& slider) {
        if (!slider.IsActive()) {
            return;
        }
        // The bar is a quarter of the widget's height, but at least 2 pixels so that it stays
        // visible on small canvases.
        const float thickness = std::max(rect.size.y * 0.25f, 2.0f);
        const Vec2 trackMin{rect.min.x, rect.Center().y - thickness / 2};
        list_.Rect(DrawLayer::Ui, trackMin, {rect.size.x, thickness}, {0.25f, 0.25f, 0.3f, 1});
        // A value of 0.5 on a track 200 pixels wide fills 100, and the knob is centred on that
        // end. At value 0 half of the knob therefore hangs over the rect's left edge.
        const float filled = rect.size.x * slider.Value();
        list_.Rect(DrawLayer::Ui, trackMin, {filled, thickness}, {0.95f, 0.55f, 0.1f, 1});
        const Color knob = &slider == hovered_ ? Color{1, 1, 0.8f, 1} : Color::White();
        list_.Dots(DrawLayer::Ui, {{rect.min.x + filled, rect.Center().y}}, rect.size.y * 0.8f,
                   knob);
    });
    object.ForEachBehaviourOf<const Text>([&](const Text& text) {
        if (!text.enabled || !text.IsActive() || text.Content().empty()) {
            return;
        }
        // Font sizes are in canvas units: size 24 at 1.5 pixels per unit is drawn 36 pixels high.
        list_.Words(DrawLayer::Ui, text.Content(), rect.Center(), rect.size,
                    static_cast<float>(text.size) * pixelsPerUnit.y, text.alignment, text.color);
    });
    // The outline comes after the object's own widgets so that they do not cover it. Its first
    // corner is repeated at the end to close the frame.
    if (selected_ == &object && object.GetBehaviour<Control>()) {
        const Vec2 a = rect.min;
        const Vec2 b = rect.Max();
        list_.Line(DrawLayer::Ui, {a, {b.x, a.y}, b, {a.x, b.y}, a}, 4.0f, kFocusOutline);
    }
}

// A band across the top, over everything, that takes no clicks: play goes on under it.
void SceneDrawing::AddNotice(Vec2 screen) {
    const auto& notice = engine_.Prefs().LatestNotice();
    // Age is measured in real time, not game time, and the notice itself is left in place: it
    // simply stops being drawn.
    if (!notice || engine_.RealTime() - notice->realTime >= kNoticeSeconds) {
        return;
    }
    // All sizes are shares of the screen: on 1000 by 500 pixels the band is 800 by 40, starts at
    // (100, 10) and holds text 18 high.
    const Vec2 size{screen.x * 0.8f, screen.y * 0.08f};
    const Vec2 min{(screen.x - size.x) * 0.5f, screen.y * 0.02f};
    list_.Rect(DrawLayer::Overlay, min, size, {0.1f, 0.1f, 0.12f, 0.85f});
    list_.Words(DrawLayer::Overlay, notice->text, min + size * 0.5f, size, size.y * 0.45f,
                TextAlignment::Center, Color::White());
}

}  // namespace engine
