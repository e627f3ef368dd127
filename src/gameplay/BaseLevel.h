#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"

/// One level of level mode: where the player's car starts. Every entry of the gameplay
/// scene's level list is a Level.
class BaseLevel : public engine::Behaviour {
  public:
    ~BaseLevel() override = 0;

    /// The spawn point; the car takes its world position and rotation.
    engine::Handle<engine::SceneObject> playerPosition;
};

inline BaseLevel::~BaseLevel() = default;
