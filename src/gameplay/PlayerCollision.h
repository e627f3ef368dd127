#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"

/// Turns collisions of the player's car with objects of the listed tags into crashes of
/// the drift meter: one crash per matching entry, so a tag listed twice crashes twice. One
/// contact is one crash: a car scraping along a barrier bounces off it and back many times a
/// second, and a touch of the same object within kSameContactSeconds of the last one goes on
/// with that contact.
class PlayerCollision : public engine::Behaviour {
  public:
    static constexpr double kSameContactSeconds = 1.0;

    /// Run before each crash, when set.
    std::function<void()> OnCollisionEnterEvent;
    std::vector<std::string> tags;

  protected:
    void OnCollisionBegin(const engine::Contact& contact) override;

  private:
    /// The object of the running crash contact, and the game time it was last touched.
    engine::Handle<engine::SceneObject> touching_;
    double touchedAt_ = 0.0;
};
