/*
 * Adds a small turn each frame, scaled by the frame's time to keep the speed steady.
 */
#include "menus/RotateObject.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/scene/Engine.h"

void RotateObject::OnFrameStep() {
    engine::Transform& transform = GetTransform();
    const engine::Quat turn = engine::Quat::FromEuler(rotationVector * GetEngine().StepSeconds());
    // Multiplying on the right turns about the object's own axes.
    transform.LocalRotation(transform.LocalRotation() * turn);
}
