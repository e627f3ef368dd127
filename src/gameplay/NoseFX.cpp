/*
 * Passes the one switch to every listed trail and the colour filter; a missing reference skips
 * only that part of the effect.
 */
#include "gameplay/NoseFX.h"

#include "platform/engine/scene/SceneReference.h"
void NoseFX::PlayNoseFX(bool canShow) {
    for (std::size_t i = 0; i < trails.size(); ++i) {
        if (auto* trail = engine::Require(*this, trails[i], engine::ListField("trails", i))) {
            trail->emitting = canShow;
        }
    }
    if (auto* filter = engine::Require(*this, cameraColorFilter, "cameraColorFilter")) {
        filter->enabled = canShow;
    }
}
