#pragma once

#include "app/web/WebGame.h"
#include "platform/engine/scene/Engine.h"

namespace web {

/// The game the page runs and its front end, made by main().
engine::Engine& Game();
WebGame& Page();

}  // namespace web
