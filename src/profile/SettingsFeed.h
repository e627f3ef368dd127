#pragma once

#include "platform/engine/scene/Engine.h"

/// The player's stored settings as the engine presents them, at the start of every frame: the
/// graphics quality as the draw list's (high until chosen; 0 low, 1 medium, 2 and above high)
/// and the music's share of the sound (one half until set).
class SettingsFeed : public engine::EngineModule {
  public:
    explicit SettingsFeed(engine::Engine& engine);
    static SettingsFeed& Of(engine::Engine& engine) { return engine.Module<SettingsFeed>(); }

  private:
    void Apply();

    engine::Engine& engine_;
};
