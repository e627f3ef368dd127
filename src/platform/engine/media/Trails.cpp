/*
 * Samples the moving emitters into timed pieces and draws them as fading lines or growing puffs.
 * Record adds the pieces, Draw ages them and drops the expired ones, and ForgetFaded can discard a
 * dead emitter's trail only after Draw has emptied it.
 */
#include "platform/engine/media/Trails.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/media/DrawList.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/media/WorldView.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A trail grows no new piece until its object has moved this far (world units).
constexpr float kMarkStep = 0.35f;
constexpr float kSmokeStep = 0.9f;

Color FadedTo(Color c, float share) {
    return {c.r, c.g, c.b, c.a * share};
}

}  // namespace

void Trails::Record(TrailEmitter& emitter, double now, float lifetimeShare, bool smokeShown) {
    Trail& trail = trails_[&emitter];
    // The map is keyed by address, which a new emitter may reuse after an old one is destroyed. A
    // handle that does not lead back to this emitter, as in a fresh entry, starts the trail anew
    // without the old pieces.
    if (trail.emitter.Get() != &emitter) {
        trail = {Handle<TrailEmitter>(emitter), emitter.color, emitter.smoke, emitter.lifetime, {}};
    }
    trail.color = emitter.color;
    trail.smoke = emitter.smoke;
    // Updated at each call, so pieces already laid follow the new lifetime as well.
    trail.lifetime = emitter.lifetime * lifetimeShare;
    if (!emitter.emitting || (trail.smoke && !smokeShown)) {
        // The next piece will not be joined to the last, so no line crosses the stretch where
        // nothing was emitted.
        trail.broken = true;
        return;
    }
    const Vec3 position = emitter.GetTransform().Position();
    const Vec2 at{position.x, position.z};
    const float step = trail.smoke ? kSmokeStep : kMarkStep;
    // After a break the distance test is skipped, and the first piece lands at once.
    if (!trail.pieces.empty() && !trail.broken) {
        const Vec2 last = trail.pieces.back().ground;
        if (std::hypot(at.x - last.x, at.y - last.y) < step) {
            return;
        }
    }
    trail.pieces.push_back({at, now, emitter.width, trail.broken});
    trail.broken = false;
}

void Trails::Draw(DrawList& list, const WorldView& view, bool smokePass, double now) {
    for (auto& [key, trail] : trails_) {
        if (trail.smoke != smokePass) {
            continue;
        }
        // The floor keeps the division by `lifetime` below from dividing by zero.
        const float lifetime = std::max(trail.lifetime, 0.01f);
        std::erase_if(trail.pieces, [&](const Piece& p) { return now - p.time > lifetime; });
        for (std::size_t i = 0; i < trail.pieces.size(); ++i) {
            const Piece& p = trail.pieces[i];
            const float age = static_cast<float>(now - p.time) / lifetime;
            const float share = std::clamp(1.0f - age, 0.0f, 1.0f);
            if (trail.smoke) {
                // A puff grows to three times its width as it fades: at half its lifetime it is
                // twice as wide at half the alpha.
                const float diameter = p.width * (1.0f + 2.0f * age) * view.scale;
                list.Dots(DrawLayer::World, {view.ToScreen(p.ground)}, diameter,
                          FadedTo(trail.color, share));
            } else if (i + 1 < trail.pieces.size() && !trail.pieces[i + 1].startsSegment) {
                // The older end sets the line's width and fade. The newest piece has no successor,
                // so it shows only once another follows.
                list.Line(DrawLayer::World,
                          {view.ToScreen(p.ground), view.ToScreen(trail.pieces[i + 1].ground)},
                          p.width * view.scale, FadedTo(trail.color, share));
            }
        }
    }
}

void Trails::ForgetFaded() {
    std::erase_if(trails_, [](const auto& entry) {
        return entry.second.pieces.empty() && entry.second.emitter.Get() == nullptr;
    });
}

}  // namespace engine
