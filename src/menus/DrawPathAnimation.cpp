/*
 * Collects the row's sprite renderers at start, then moves a highlight through them as real time
 * passes, wrapping after the last.
 */
#include "menus/DrawPathAnimation.h"

#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/storage/Log.h"

void DrawPathAnimation::OnStarted() {
    lastTimeUpdate = static_cast<float>(GetEngine().RealTime());
    const engine::SceneObject& row = Object();
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        if (auto* dot = row.Child(i).FindBehaviourBelow<engine::SpriteRenderer>()) {
            sprites.emplace_back(*dot);
        }
    }
}

void DrawPathAnimation::OnFrameStep() {
    if (sprites.empty()) {
        engine::Log::Info("returning");
        return;
    }
    const auto now = static_cast<float>(GetEngine().RealTime());
    if (now - lastTimeUpdate <= AnimationDuration) {
        return;
    }
    lastTimeUpdate = now;
    // The index is raised before use, so from 0 in a row of three the highlight visits 1, 2, 0.
    if (++index >= static_cast<std::int32_t>(sprites.size()) || index < 0) {
        index = 0;
    }
    // White replaces whatever colour a dot had, so the previous highlight is cleared without
    // remembering it.
    for (const auto& dot : sprites) {
        if (engine::SpriteRenderer* renderer = dot.Get()) {
            renderer->color = engine::Color::White();
        }
    }
    if (engine::SpriteRenderer* lit = sprites[static_cast<std::size_t>(index)].Get()) {
        lit->color = Highlight;
    }
}
