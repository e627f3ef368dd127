#pragma once

#include <vector>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Held.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/world/Checkpoints.h"
#include "platform/world/LaneNetwork.h"

/// The HUD's map of the place being driven, on its own widget: the outline of the live
/// route (a track, the towns' ring) in dots, the player's car, the police in play and the
/// finish, north up. In level mode `guideArrow` turns towards the next gate to pass, or the
/// finish once every gate is passed, as seen in the view that turns with the car (its nose up
/// the screen); elsewhere it is hidden.
class Minimap : public engine::Behaviour {
  public:
    engine::Handle<engine::SceneObject> player;
    std::vector<engine::Handle<engine::SceneObject>> police;
    engine::Handle<engine::SceneObject> guideArrow;

    static constexpr int kOutlineDots = 32;

  protected:
    void OnFrameStep() override;

  private:
    void Outline(const world::Route& route);
    engine::Vec2 ToMap(engine::Vec3 ground) const;
    engine::SceneObject& Dot(const char* name, engine::Color color, float size);
    /// Moves `dot` over where `at` stands, shown while `at` is live (or, `whenOff`, at all).
    void Put(engine::SceneObject* dot, const engine::SceneObject* at, bool whenOff = false);
    void PointTheArrow();

    engine::Handle<world::Route> route_;
    // What of the route the map shows each frame, found with the route.
    engine::Handle<world::CheckpointSequence> gates_;
    engine::HeldChild finish_;
    engine::Vec2 centre_{};
    float scale_ = 1.0f;
    std::vector<engine::Handle<engine::SceneObject>> outline_;
    engine::Handle<engine::SceneObject> carDot_;
    engine::Handle<engine::SceneObject> finishDot_;
    std::vector<engine::Handle<engine::SceneObject>> policeDots_;
};
