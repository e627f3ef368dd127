#include "gameplay/Level.h"

// Defined here so that the level type has one home for its type information.
Level::~Level() = default;
