#include "rewards/DotForSound.h"

#include "platform/engine/scene/SceneObject.h"
#include "rewards/FortuneWheel.h"

namespace {

void Tick() {
    if (FortuneWheel* wheel = FortuneWheel::Instance()) {
        wheel->PlayHitClip();
    }
}

}  // namespace

void DotForSound::OnCreated() {
    if (!pointSprite) {
        pointSprite = Object().GetBehaviour<engine::SpriteRenderer>();
    }
}

// A peg strikes the pointer whether either of them is a trigger or both are solid.
void DotForSound::OnCollisionBegin2D(const engine::Contact& /*contact*/) {
    Tick();
}

void DotForSound::OnZoneEntered2D(const engine::Contact& /*contact*/) {
    Tick();
}
