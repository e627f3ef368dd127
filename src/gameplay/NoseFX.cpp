#include "gameplay/NoseFX.h"

void NoseFX::PlayNoseFX(bool canShow) {
    for (const auto& trail : trails) {
        if (trail) {
            trail->emitting = canShow;
        }
    }
    if (cameraColorFilter) {
        cameraColorFilter->enabled = canShow;
    }
}
