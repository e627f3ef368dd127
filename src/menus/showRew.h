#pragma once

#include "platform/engine/scene/Behaviour.h"

/// Asks for a rewarded ad that pays nothing.
class showRew : public engine::Behaviour {
  public:
    void show();
    /// The payout: nothing.
    void done() {}
};
