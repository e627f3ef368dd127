/*
 * Turns the scene into a flat list of draw commands, in pixels, once per frame in the Draw phase.
 * Build() walks the scene once to collect renderers and widgets and to record trails, then emits
 * the world seen by the first camera, the widgets, the overlay painters' work and the notice.
 * Everything on the ground goes through ToScreen(), so SetView() must have run before any world
 * command is added. Commands keep their order of adding, and those made of points refer to ranges
 * in one shared point array. Trails are the state that outlasts a frame; commands, points and view
 * start afresh with each Build().
 */
#include "platform/engine/media/DrawList.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiPointers.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSelection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Drops the height: a Vec2 on the ground holds world x in `x` and world z in `y`.
Vec2 Ground(Vec3 v) {
    return {v.x, v.z};
}

// A horizontal direction of unit length, or `fallback` when `v` is nearly vertical.
Vec2 Flat(Vec3 v, Vec2 fallback) {
    // Below the threshold the direction is too short to divide by and would give a wild or
    // undefined heading, hence the fallback.
    const float length = std::hypot(v.x, v.z);
    return length > 1e-4f ? Vec2{v.x / length, v.z / length} : fallback;
}

// Blends red, green and blue only; the alpha stays that of `a`, so tinting a see-through image
// keeps it see-through.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

Color Faded(Color c, float share) {
    return {c.r, c.g, c.b, c.a * share};
}

// Trails stop growing a new point until their object has moved this far (world units).
constexpr float kTrailStep = 0.35f;
// The same spacing for smoke, whose points are drawn as separate puffs and not joined by lines.
constexpr float kSmokeStep = 0.9f;
constexpr Color kFocusOutline{1.0f, 0.9f, 0.3f, 1.0f};

}  // namespace

// The hook keeps `this`, so the list must stay in place for as long as the engine runs its phases.
// While `enabled` is off the hook leaves the commands as they are; it does not empty them.
DrawList::DrawList(Engine& engine) : engine_(engine) {
    engine.AddPhaseHook(FramePhase::Draw, [this] {
        if (enabled) {
            Build();
        }
    });
}

// Painters run in the order they were added, at each Build(). They hold whatever they captured,
// which must therefore live as long as they can be called.
void DrawList::AddOverlayPainter(std::function<void(DrawList&)> painter) {
    overlayPainters_.push_back(std::move(painter));
}

// Trails are left alone here: they are built up over many frames and would vanish if they were
// cleared with the commands.
void DrawList::Clear() {
    clearColor_.reset();
    commands_.clear();
    points_.clear();
    view_ = {};
}

// Measures the point from the eye along the view's right and up directions, then scales to pixels.
// Up is subtracted because pixel y grows downwards. With the eye over (10, 20), right (1, 0), up
// (0, 1), scale 8 and screen centre (640, 360), the ground point (15, 22) lands at (680, 344).
Vec2 DrawList::ToScreen(Vec2 ground) const {
    const Vec2 d{ground.x - view_.eye.x, ground.y - view_.eye.z};
    return {view_.screenCenter.x + Dot(d, view_.right) * view_.scale,
            view_.screenCenter.y - Dot(d, view_.up) * view_.scale};
}

// Reduces the camera to a flat map view: a point on the ground, two directions and one scale. The
// tilt of the camera affects the directions but not the scale, so there is no perspective.
void DrawList::SetView(const Camera& camera) {
    const Transform& t = camera.GetTransform();
    const Quat rotation = t.Rotation();
    view_.eye = t.Position();
    view_.right = Flat(rotation.Rotate({1, 0, 0}), {1, 0});
    // Looking straight down, the camera's own up axis lies flat and gives the top of the screen.
    // For a level camera that axis is vertical, so its forward direction is used instead.
    view_.up = Flat(rotation.Rotate({0, 1, 0}), Flat(rotation.Rotate({0, 0, 1}), {0, 1}));
    view_.screenCenter = {camera.pixelWidth * 0.5f, camera.pixelHeight * 0.5f};
    constexpr float kDegrees = 3.14159265f / 180.0f;
    // For a perspective camera this is the half height seen on the ground from straight above. At
    // height 20 with a 60 degree angle it is about 11.5 units, so a picture 720 pixels high gets
    // about 31 pixels per unit. The floor of 0.1 keeps a camera at or below the ground from giving
    // a zero or negative scale.
    const float halfHeight = camera.orthographic ? camera.flatHalfHeight
                                                 : std::max(view_.eye.y, 0.1f) *
                                                       std::tan(camera.viewAngle * 0.5f * kDegrees);
    view_.scale = halfHeight > 0 ? camera.pixelHeight * 0.5f / halfHeight : 0.0f;
}

void DrawList::Build() {
    Clear();
    const Vec2 screen = UiScreen::Of(engine_).pixelSize;
    const UiPointers& pointers = UiPointers::Of(engine_);
    // Kept for the whole build, because ButtonLook() and AddWidgets() read them while colouring
    // the controls.
    hovered_ = pointers.Hovered();
    pointerDown_ = pointers.AnyDown();
    Camera* camera = engine_.FindFirst<Camera>();

    // Collected first and drawn later, as the world is drawn in another order than the scene is
    // walked.
    std::vector<Renderer*> renderers;
    struct Placed {
        SceneObject* object;
        UiPlacement placement;
    };
    std::vector<Placed> widgets;
    VisitInDrawOrder(engine_, [&](SceneObject& object, const UiPlacement& placement) {
        for (Renderer* renderer : object.GetBehaviours<Renderer>()) {
            if (renderer->enabled && renderer->IsActive()) {
                renderers.push_back(renderer);
            }
        }
        for (TrailEmitter* emitter : object.GetBehaviours<TrailEmitter>()) {
            if (emitter->IsActive()) {
                // Recorded during the walk, so a point added now is already drawn by AddTrails()
                // in this same frame. This also happens without a camera.
                RecordTrail(*emitter);
            }
        }
        if (object.GetBehaviour<Image>() != nullptr || object.GetBehaviour<Text>() != nullptr ||
            object.GetBehaviour<Control>() != nullptr) {
            widgets.push_back({&object, placement});
        }
    });

    // Without a camera the world is skipped, while widgets, painters and the notice are still
    // drawn.
    if (camera != nullptr) {
        // The size has to be set before SetView(), which derives the screen centre and the scale
        // from it.
        camera->pixelWidth = static_cast<int>(screen.x);
        camera->pixelHeight = static_cast<int>(screen.y);
        SetView(*camera);
        AddGround(screen);
        // Ground art first, then the marks on it, then everything standing on the ground.
        const auto standing = std::stable_partition(
            renderers.begin(), renderers.end(),
            [](const Renderer* r) { return dynamic_cast<const ShapeRenderer*>(r) != nullptr; });
        const auto byOrder = [](const Renderer* a, const Renderer* b) {
            return a->drawOrder < b->drawOrder;
        };
        // The sorts are stable, so renderers with equal `drawOrder` keep the order of the scene
        // walk. `drawOrder` counts within each group only: a shape with order 10 still comes
        // before a sprite with order 0.
        std::stable_sort(renderers.begin(), standing, byOrder);
        std::stable_sort(standing, renderers.end(), byOrder);
        for (auto it = renderers.begin(); it != standing; ++it) {
            AddRenderer(**it, *camera);
        }
        // The marks that are not smoke come here, over the ground shapes and under sprites and
        // labels. Smoke waits for the second pass and covers them.
        AddTrails(false);
        for (auto it = standing; it != renderers.end(); ++it) {
            AddRenderer(**it, *camera);
        }
        AddTrails(true);
        // Added after the other world commands and before the widgets, so the tint lies over the
        // world but not over the interface.
        const ColorFilter* filter = camera->Object().GetBehaviour<ColorFilter>();
        if (filter != nullptr && filter->enabled && filter->IsActive()) {
            Rect(DrawLayer::World, {0, 0}, screen, filter->color);
        }
    }
    for (const Placed& placed : widgets) {
        AddWidgets(*placed.object, placed.placement.pixelsPerUnit, placed.placement.rect);
    }
    // A painter must not add another painter while it runs, since that could move the vector this
    // loop is walking.
    for (const auto& painter : overlayPainters_) {
        painter(*this);
    }
    AddNotice(screen);
    // Trails whose emitter is gone, once faded out, are forgotten.
    std::erase_if(trails_, [](const auto& entry) {
        return entry.second.points.empty() && entry.second.emitter.Get() == nullptr;
    });
}

void DrawList::AddGround(Vec2 screen) {
    // A fully transparent ground colour turns off both the background and the patches.
    if (groundColor.a <= 0.0f) {
        return;
    }
    clearColor_ = groundColor;
    // `reach` below divides by the scale.
    if (view_.scale <= 0.0f) {
        return;
    }
    // Patches of lighter and darker grass fixed to the ground, so that motion shows where
    // nothing else is drawn. Each cell of the grid holds one, placed by a hash of the cell.
    constexpr float kCell = 7.0f;
    // Half the screen's diagonal in world units covers the screen however the view is turned; the
    // extra cell covers patches that stick out of theirs. At 1280 by 720 and 10 pixels per unit,
    // `reach` is about 80.4, which makes 24 cells a side.
    const float reach = std::hypot(screen.x, screen.y) * 0.5f / view_.scale + kCell;
    const int x0 = static_cast<int>(std::floor((view_.eye.x - reach) / kCell));
    const int z0 = static_cast<int>(std::floor((view_.eye.z - reach) / kCell));
    const int cells = static_cast<int>(std::ceil(2 * reach / kCell)) + 1;
    // Also bounds the work to 3600 patches a frame.
    if (cells > 60) {
        return;  // seen from so high that patches would be specks
    }
    for (int i = x0; i < x0 + cells; ++i) {
        for (int j = z0; j < z0 + cells; ++j) {
            // The hash depends on the cell's indices alone, so a patch looks the same each frame
            // and stays put as the camera moves. The unsigned casts make negative cells and
            // overflow wrap in a defined way.
            std::uint32_t h = static_cast<std::uint32_t>(i) * 73856093u ^
                              static_cast<std::uint32_t>(j) * 19349663u;
            h = (h ^ (h >> 13)) * 1274126177u;
            // Each byte of the hash drives one trait. The two lowest place the centre within the
            // cell, the third sets a radius from 1.75 to 3.15 units, and the lowest bit of the top
            // one picks darker or lighter.
            const float u = static_cast<float>(h & 0xff) / 255.0f;
            const float v = static_cast<float>((h >> 8) & 0xff) / 255.0f;
            const float r = kCell * (0.25f + 0.2f * static_cast<float>((h >> 16) & 0xff) / 255.0f);
            const Vec2 c{(static_cast<float>(i) + u) * kCell, (static_cast<float>(j) + v) * kCell};
            const float shade = (h >> 24) % 2 == 0 ? 0.93f : 1.06f;
            const Color color{groundColor.r * shade, groundColor.g * shade, groundColor.b * shade,
                              groundColor.a};
            Polygon(
                DrawLayer::World,
                {ToScreen({c.x - r, c.y}), ToScreen({c.x - r * 0.3f, c.y + r * 0.6f}),
                 ToScreen({c.x + r, c.y + r * 0.2f}), ToScreen({c.x + r * 0.4f, c.y - r * 0.5f})},
                color);
        }
    }
}

// Shapes are culled by their points and the others by their object's position, since a road can
// reach far from its object's origin. The layer's cull distance applies to both.
void DrawList::AddRenderer(const Renderer& renderer, const Camera& camera) {
    const Transform& t = renderer.GetTransform();
    const SceneObject& object = renderer.Object();
    const int layer = object.Layer();
    if (const auto* shape = dynamic_cast<const ShapeRenderer*>(&renderer)) {
        scratch_.clear();
        // Starts past the far clip, so that only a real point can bring the shape within drawing
        // distance.
        float nearest = camera.farClip + 1.0f;
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (const Vec2 p : shape->points) {
            // Shape points are local ground coordinates, placed at height 0 of the object.
            const Vec3 world = t.ToWorld({p.x, 0, p.y});
            nearest = std::min(nearest, (world - view_.eye).Length());
            const Vec2 s = ToScreen(Ground(world));
            lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
            hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
            scratch_.push_back(s);
        }
        // Lines and dots spread beyond their points, so the bounds are widened before the shape is
        // judged off the screen.
        const float margin = shape->width * view_.scale;
        if (scratch_.empty() || !camera.WouldDraw(layer, nearest) || hi.x < -margin ||
            hi.y < -margin || lo.x > camera.pixelWidth + margin ||
            lo.y > camera.pixelHeight + margin) {
            return;
        }
        const float width = shape->width * view_.scale;
        switch (shape->kind) {
            case ShapeRenderer::Kind::Strip:
                // The points come in pairs, one from each edge of the strip, and neighbouring
                // pairs make a quad. Six points give the quads 0, 1, 3, 2 and 2, 3, 5, 4; that
                // order walks around the outline, where 0, 1, 2, 3 would cross itself. A last
                // point without a partner is ignored.
                for (std::size_t i = 0; i + 3 < scratch_.size(); i += 2) {
                    const Vec2 a = scratch_[i], b = scratch_[i + 1];
                    const Vec2 c = scratch_[i + 3], d = scratch_[i + 2];
                    // A long road is mostly off the screen: only the pieces on it are drawn.
                    const bool onScreen = std::max({a.x, b.x, c.x, d.x}) >= 0 &&
                                          std::max({a.y, b.y, c.y, d.y}) >= 0 &&
                                          std::min({a.x, b.x, c.x, d.x}) <= camera.pixelWidth &&
                                          std::min({a.y, b.y, c.y, d.y}) <= camera.pixelHeight;
                    if (onScreen) {
                        Polygon(DrawLayer::World, {a, b, c, d}, shape->color);
                    }
                }
                break;
            case ShapeRenderer::Kind::Polygon:
                Polygon(DrawLayer::World, scratch_, shape->color);
                break;
            case ShapeRenderer::Kind::Dots:
                Dots(DrawLayer::World, scratch_, width, shape->color);
                break;
            case ShapeRenderer::Kind::Polyline:
                // Repeating the first point closes the loop. With two points it would only draw
                // the same line back again.
                if (shape->closed && scratch_.size() > 2) {
                    scratch_.push_back(scratch_.front());
                }
                if (shape->dashLength <= 0.0f) {
                    Line(DrawLayer::World, scratch_, width, shape->color);
                    break;
                }
                AddDashes(*shape, width);
                break;
        }
        return;
    }
    const Vec3 position = t.Position();
    if (!camera.WouldDraw(layer, (position - view_.eye).Length())) {
        return;
    }
    const Vec2 center = ToScreen(Ground(position));
    // An object facing straight up or down has no heading on the ground and is drawn upright, as
    // the view's up direction gives an angle of 0.
    const Vec2 forward = Flat(t.Forward(), view_.up);
    // The angle is 0 when facing the top of the screen and grows clockwise: facing right gives a
    // quarter turn.
    const float rotation = std::atan2(Dot(forward, view_.right), Dot(forward, view_.up));
    const Vec3 scale = t.WorldScale();
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer)) {
        const Sprite& picture = sprite->Picture();
        const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
        // A sprite without a pixel size counts as one world unit square, so the object's scale
        // alone sizes it. Otherwise 200 by 100 pixels at 100 pixels per unit make 2 by 1 units.
        // The size comes from `sprite` even where Picture() gives another image.
        const Vec2 units = sprite->sprite.pixelSize == Vec2{}
                               ? Vec2{1, 1}
                               : sprite->sprite.pixelSize * (1.0f / ppu);
        // The sprite lies on the ground, so its height follows the z scale. Mirrored objects have
        // negative scales, which must not turn into negative sizes.
        const Vec2 size{units.x * std::abs(scale.x) * view_.scale,
                        units.y * std::abs(scale.z) * view_.scale};
        // A turned sprite reaches at most half its diagonal from the centre, about 0.71 of the
        // longer side, so the longer side is a sufficient margin.
        const float reach = std::max(size.x, size.y);
        if (center.x < -reach || center.y < -reach || center.x > camera.pixelWidth + reach ||
            center.y > camera.pixelHeight + reach) {
            return;
        }
        Picture(DrawLayer::World, picture.id, center, size, rotation, sprite->color);
        // A paint id says only which colour to use, so the sprite's own id is passed along as the
        // shape to fill.
        if (PaintColor(picture.id)) {
            Last().shape = sprite->sprite.id;
        }
    } else if (const auto* label = dynamic_cast<const TextLabel*>(&renderer)) {
        // The width is an estimate of 0.6 of the height per char: ten chars 20 pixels high get 120
        // pixels.
        const float height = label->size * view_.scale;
        const Vec2 size{height * 0.6f * static_cast<float>(label->content.size()), height};
        Words(DrawLayer::World, label->content, center, size, height, label->alignment,
              label->color);
        // Words() sets the rotation to 0, so the label's turn has to be put in afterwards.
        Last().rotation = rotation;
    }
}

// Walks the pixel points that AddRenderer() left in `scratch_` and emits one line per dash. The
// caller ensures that `dashLength` is above 0.
void DrawList::AddDashes(const ShapeRenderer& shape, float width) {
    const float dash = shape.dashLength * view_.scale;
    const float gap = std::max(shape.gapLength, 0.0f) * view_.scale;
    if (dash + gap < 1.0f) {
        // Dashes under a pixel long look like a solid line, and could never advance.
        Line(DrawLayer::World, scratch_, width, shape.color);
        return;
    }
    // Carried from one segment to the next, so the pattern runs on around corners. With a dash of
    // 10 and a gap of 5, a segment of 12 ends 2 into the gap and the next one begins with the
    // remaining 3.
    float along = 0.0f;  // position inside the dash-and-gap period
    for (std::size_t i = 0; i + 1 < scratch_.size(); ++i) {
        const Vec2 a = scratch_[i];
        const Vec2 b = scratch_[i + 1];
        // Repeated points give a length of 0, which skips the loop and with it the divisions by
        // `length`.
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        float s = 0.0f;
        // Tolerances keep rounding from leaving slivers of dashes at the joins.
        while (length - s > 1e-3f) {
            const bool inDash = along < dash;
            const float left = inDash ? dash - along : dash + gap - along;
            // Stops at whichever comes first, the end of the dash or gap, or the end of the
            // segment. A dash that spans a corner thus becomes two lines.
            const float step = std::min(left, length - s);
            if (inDash && step > 1e-3f) {
                const Vec2 from = a + (b - a) * (s / length);
                const Vec2 to = a + (b - a) * ((s + step) / length);
                Line(DrawLayer::World, {from, to}, width, shape.color);
            }
            s += step;
            along += step;
            if (along >= dash + gap - 1e-3f) {
                along = 0.0f;
            }
        }
    }
}

// Adds the emitter's present place to its trail when it has moved far enough. Colour, smoke and
// lifetime are refreshed on each call, so a change also shows on points already laid.
void DrawList::RecordTrail(TrailEmitter& emitter) {
    Trail& trail = trails_[&emitter];
    // Trails are keyed by address, and a new emitter may be created where a former one stood. The
    // handle tells them apart, so the new one does not inherit old points.
    if (trail.emitter.Get() != &emitter) {
        trail = {Handle<TrailEmitter>(emitter), emitter.color, emitter.smoke, emitter.lifetime, {}};
    }
    trail.color = emitter.color;
    trail.smoke = emitter.smoke;
    // Lower qualities keep shorter marks.
    trail.lifetime = emitter.lifetime * (quality == GraphicsQuality::Low      ? 0.3f
                                         : quality == GraphicsQuality::Medium ? 0.6f
                                                                              : 1.0f);
    // Marking the trail broken makes the next point start a new segment; otherwise a line would
    // join the place where emitting stopped to the place where it resumed.
    if (!emitter.emitting || (trail.smoke && quality == GraphicsQuality::Low)) {
        trail.broken = true;
        return;
    }
    const Vec2 at = Ground(emitter.GetTransform().Position());
    const float step = trail.smoke ? kSmokeStep : kTrailStep;
    // After a break the distance is not tested, so a new segment starts at once, even close to the
    // old end.
    if (!trail.points.empty() && !trail.broken) {
        const Vec2 last = trail.points.back().ground;
        if (std::hypot(at.x - last.x, at.y - last.y) < step) {
            return;
        }
    }
    // Stamped in game time, the same clock AddTrails() measures ages with.
    trail.points.push_back({at, engine_.GameTime(), emitter.width, trail.broken});
    trail.broken = false;
}

// Draws either the smoke or the other marks, and drops the points that have outlived their
// lifetime. Trails of vanished emitters are still drawn here until their last point expires.
void DrawList::AddTrails(bool smokePass) {
    const double now = engine_.GameTime();
    for (auto& [key, trail] : trails_) {
        if (trail.smoke != smokePass) {
            continue;
        }
        // The ages are divided by this, so a lifetime of 0 must not get through.
        const float lifetime = std::max(trail.lifetime, 0.01f);
        std::erase_if(trail.points, [&](const TrailPoint& p) { return now - p.time > lifetime; });
        for (std::size_t i = 0; i < trail.points.size(); ++i) {
            const TrailPoint& p = trail.points[i];
            const float age = static_cast<float>(now - p.time) / lifetime;
            const float share = std::clamp(1.0f - age, 0.0f, 1.0f);
            if (trail.smoke) {
                // A puff grows from its width to three times that while it fades. At half its life
                // a puff 0.5 wide is 1 unit across at half its alpha.
                const float diameter = p.width * (1.0f + 2.0f * age) * view_.scale;
                Dots(DrawLayer::World, {ToScreen(p.ground)}, diameter, Faded(trail.color, share));
            } else if (i + 1 < trail.points.size() && !trail.points[i + 1].startsSegment) {
                // Each piece takes its width and fading from its older end. The newest point has
                // no piece until another follows it.
                Line(DrawLayer::World, {ToScreen(p.ground), ToScreen(trail.points[i + 1].ground)},
                     p.width * view_.scale, Faded(trail.color, share));
            }
        }
    }
}

// Only the image a control names as its `faceImage` changes with the control's state; other images
// on the object keep their colour.
Color DrawList::ButtonLook(const Image& image, Color color) const {
    for (const Control* control : image.Object().GetBehaviours<Control>()) {
        if (control->faceImage.Get() != &image) {
            continue;
        }
        // Tested before hovering, so a control that cannot be used does not light up under the
        // pointer. A white face turns to 0.7 grey at 0.7 alpha.
        if (!control->CanBeUsed()) {
            return Faded(Mix(color, {0.5f, 0.5f, 0.5f, 1}, 0.6f), 0.7f);
        }
        if (control == hovered_) {
            return pointerDown_ ? Mix(color, Color::Black(), 0.3f)
                                : Mix(color, Color::White(), 0.25f);
        }
    }
    return color;
}

// Images come first, then sliders, then text, so that a button's words lie on top of its face. A
// rect with no area draws nothing, not even the focus outline.
void DrawList::AddWidgets(SceneObject& object, Vec2 pixelsPerUnit, const PixelRect& rect) {
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
        return;
    }
    // A widget turned about the screen's normal (a spinning prize wheel) turns its picture;
    // its rect, and so what it can be clicked at, stays as laid out.
    const Vec3 up = object.GetTransform().Rotation().Rotate({0, 1, 0});
    // Zero when upright and positive when the top leans right, the same sense as the rotation of
    // world sprites.
    const float turn = std::atan2(up.x, up.y);
    for (const Image* image : object.GetBehaviours<Image>()) {
        if (!image->enabled || !image->IsActive()) {
            continue;
        }
        Picture(DrawLayer::Ui, image->sprite.id, rect.Center(), rect.size, turn,
                ButtonLook(*image, image->color));
        // Picture() takes no fill, so it is set on the command just added.
        Last().fillAmount = image->FillAmount();
        Last().fillDirection = image->fillDirection;
    }
    for (const Slider* slider : object.GetBehaviours<Slider>()) {
        if (!slider->IsActive()) {
            continue;
        }
        // The track is a quarter of the rect's height, centred, and at least 2 pixels so that it
        // stays visible on small screens.
        const float thickness = std::max(rect.size.y * 0.25f, 2.0f);
        const Vec2 trackMin{rect.min.x, rect.Center().y - thickness / 2};
        Rect(DrawLayer::Ui, trackMin, {rect.size.x, thickness}, {0.25f, 0.25f, 0.3f, 1});
        // The filled part and the knob share this length: at value 0.25 a slider 200 pixels wide
        // fills 50, and the knob is centred there. At either end half of the knob extends past the
        // rect.
        const float filled = rect.size.x * slider->Value();
        Rect(DrawLayer::Ui, trackMin, {filled, thickness}, {0.95f, 0.55f, 0.1f, 1});
        const Color knob = slider == hovered_ ? Color{1, 1, 0.8f, 1} : Color::White();
        Dots(DrawLayer::Ui, {{rect.min.x + filled, rect.Center().y}}, rect.size.y * 0.8f, knob);
    }
    for (const Text* text : object.GetBehaviours<Text>()) {
        if (!text->enabled || !text->IsActive() || text->Content().empty()) {
            continue;
        }
        // The text size is in layout units and follows the vertical scale only.
        Words(DrawLayer::Ui, text->Content(), rect.Center(), rect.size,
              static_cast<float>(text->size) * pixelsPerUnit.y, text->alignment, text->color);
    }
    if (Selection::Of(engine_).Selected() == &object && object.GetBehaviour<Control>()) {
        // Five points, the first one repeated, because a line does not close by itself.
        const Vec2 a = rect.min;
        const Vec2 b = rect.Max();
        Line(DrawLayer::Ui, {a, {b.x, a.y}, b, {a.x, b.y}, a}, 4.0f, kFocusOutline);
    }
}

// A band across the top, over everything, that takes no clicks: play goes on under it.
void DrawList::AddNotice(Vec2 screen) {
    const auto& notice = engine_.Prefs().LatestNotice();
    // Measured in real time, so the notice runs out even while game time stands still.
    if (!notice || engine_.RealTime() - notice->realTime >= kNoticeSeconds) {
        return;
    }
    // Sized by the screen: at 1280 by 720 the band is 1024 by 57.6 pixels, starting at (128,
    // 14.4), with text about 26 pixels high.
    const Vec2 size{screen.x * 0.8f, screen.y * 0.08f};
    const Vec2 min{(screen.x - size.x) * 0.5f, screen.y * 0.02f};
    Rect(DrawLayer::Overlay, min, size, {0.1f, 0.1f, 0.12f, 0.85f});
    Words(DrawLayer::Overlay, notice->text, min + size * 0.5f, size, size.y * 0.45f,
          TextAlignment::Center, Color::White());
}

// ---- adding commands

void DrawList::Polygon(DrawLayer layer, const std::vector<Vec2>& points, Color color) {
    // Copies the points to the end of the shared array and remembers the range: with 10 points
    // stored, a quad gets `first` 10 and `count` 4. Indices stay valid when the array grows, as
    // pointers would not. `points` must not be `points_` itself, since a vector cannot insert its
    // own range.
    DrawCommand command;
    command.kind = DrawCommand::Kind::Polygon;
    command.layer = layer;
    command.color = color;
    command.first = static_cast<std::uint32_t>(points_.size());
    command.count = static_cast<std::uint32_t>(points.size());
    points_.insert(points_.end(), points.begin(), points.end());
    commands_.push_back(std::move(command));
}

void DrawList::Line(DrawLayer layer, const std::vector<Vec2>& points, float width, Color color) {
    // Stored the same way as a polygon, then relabelled. Last() must follow directly, before
    // another command is added.
    Polygon(layer, points, color);
    Last().kind = DrawCommand::Kind::Line;
    Last().width = width;
}

void DrawList::Dots(DrawLayer layer, const std::vector<Vec2>& centers, float diameter,
                    Color color) {
    Polygon(layer, centers, color);
    Last().kind = DrawCommand::Kind::Dots;
    // For dots `width` holds the diameter.
    Last().width = diameter;
}

void DrawList::Rect(DrawLayer layer, Vec2 min, Vec2 size, Color color) {
    // Callers give the top left corner, while commands hold the centre: min (10, 20) with size
    // (100, 40) is centred at (60, 40).
    Picture(layer, "", min + size * 0.5f, size, 0.0f, color);
}

void DrawList::Picture(DrawLayer layer, std::string_view id, Vec2 center, Vec2 size, float rotation,
                       Color color) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Sprite;
    command.layer = layer;
    // `text` holds the sprite id here; Words() uses the same field for the words to show.
    command.text = id;
    command.center = center;
    command.size = size;
    command.rotation = rotation;
    command.color = color;
    commands_.push_back(std::move(command));
}

void DrawList::Words(DrawLayer layer, std::string_view text, Vec2 center, Vec2 size, float textSize,
                     TextAlignment alignment, Color color) {
    Picture(layer, text, center, size, 0.0f, color);
    Last().kind = DrawCommand::Kind::Text;
    Last().textSize = textSize;
    Last().alignment = alignment;
}

// ---- paints

Sprite PaintSprite(Color color) {
    // Clamping keeps each channel to two hex digits, which the fixed length of the id relies on.
    const auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    char id[16];
    // Orange (1, 0.5, 0) becomes "paint#ff8000". Alpha is not written, so it has to travel
    // separately, as the renderer's colour does. The 12 chars and the terminator fit the buffer.
    std::snprintf(id, sizeof id, "paint#%02x%02x%02x", byte(color.r), byte(color.g), byte(color.b));
    return {id, {}};
}

std::optional<Color> PaintColor(std::string_view id) {
    constexpr std::string_view kPrefix = "paint#";
    // The length is checked first, so the three substrings below are two chars each.
    if (id.size() != kPrefix.size() + 6 || !id.starts_with(kPrefix)) {
        return std::nullopt;
    }
    unsigned rgb[3];
    for (int i = 0; i < 3; ++i) {
        const std::string part(id.substr(kPrefix.size() + 2 * i, 2));
        char* end = nullptr;
        rgb[i] = static_cast<unsigned>(std::strtoul(part.c_str(), &end, 16));
        // Both chars must have been read as a number: "4g" stops after the first, and the id is
        // then not taken as a paint.
        if (end != part.c_str() + 2) {
            return std::nullopt;
        }
    }
    // Paints come back opaque and in steps of 1/255: 0.5 written as 80 returns as about 0.502.
    return Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

}  // namespace engine
