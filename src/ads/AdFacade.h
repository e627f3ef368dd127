#pragma once

#include "ads/adCallingData.h"
#include "platform/engine/scene/Engine.h"

/// The live ad facade at this moment: the first facade behaviour on an active object that is
/// not being removed, or nullptr when there is none, in which case the caller skips its ad
/// request silently. Look it up at every request; never keep the result.
inline adCallingData* FindAdFacade(engine::Engine& engine) {
    return engine.FindFirst<adCallingData>();
}
