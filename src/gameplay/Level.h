#pragma once

#include "gameplay/BaseLevel.h"

/// The level type of the gameplay scene's level list.
class Level final : public BaseLevel {
  public:
    ~Level() override;
};
