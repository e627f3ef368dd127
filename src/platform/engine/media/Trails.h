#pragma once

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/core/Math.h"

#include <unordered_map>
#include <vector>

namespace engine {

class DrawList;
class TrailEmitter;
struct WorldView;

/// The streaks the trail emitters leave as they move: skid marks on the ground and puffs of
/// tyre smoke, each piece fading out over its emitter's lifetime (shortened by `lifetimeShare`).
class Trails {
  public:
    /// Adds a piece where the emitter is, once it has moved far enough from the last one.
    void Record(TrailEmitter& emitter, double now, float lifetimeShare, bool smokeShown);
    /// Draws the marks on the ground, or the smoke above the cars, dropping faded pieces.
    void Draw(DrawList& list, const WorldView& view, bool smoke, double now);
    /// Forgets the trails whose emitter is gone, once they have faded out.
    void ForgetFaded();

  private:
    struct Piece {
        Vec2 ground;
        double time;
        float width;
        bool startsSegment;  // not joined to the piece before it
    };
    struct Trail {
        Handle<TrailEmitter> emitter;
        Color color;
        bool smoke = false;
        float lifetime = 1.0f;
        std::vector<Piece> pieces;  // oldest first
        bool broken = true;         // the next piece starts a new segment
    };

    std::unordered_map<const TrailEmitter*, Trail> trails_;
};

}  // namespace engine
