/*
 * Covers a change of scene with a loading screen that runs as a sequence, one pass of its loop per
 * frame. OpenScene starts Run, which keeps its object alive across the load, hides the screen in
 * the new scene and then removes the object, so one loader serves one load. ResetDisplay hands the
 * fade to a separate FadeCover, which times and removes itself.
 */
#include "platform/loader/SceneLoader.h"

#include <algorithm>

#include "platform/engine/storage/Log.h"
#include "platform/engine/ui/UiRect.h"

namespace loader {

void SceneLoader::OpenScene(std::string_view name) {
    engine::Engine& engine = GetEngine();
    if (!engine.Scenes().Contains(name)) {
        engine.OpenScene(name);
        return;
    }
    if (loading_) {
        engine::Log::Warning("\"" + Object().Path() + "\" is already loading a scene; \"" +
                             std::string(name) + "\" is not opened");
        return;
    }
    loading_ = true;
    StartSequence(Run(std::string(name)));
}

engine::Sequence SceneLoader::Run(std::string name) {
    engine::Engine& engine = GetEngine();
    ResetDisplay();
    if (screen) {
        screen->SetSwitchedOn(true);
    }
    const double start = engine.RealTime();
    double nextTip = start;
    // A screenSeconds of zero skips the loop, so the division below never sees it and no tip is
    // shown.
    for (double shown = 0.0; shown < screenSeconds; shown = engine.RealTime() - start) {
        if (engine.RealTime() >= nextTip) {
            ShowTip();
            // Steps from the planned time, not the current one, so late frames add no drift: 1.5
            // gives tips at 0, 1.5 and 3.
            nextTip += tipSeconds;
        }
        if (progressBar) {
            progressBar->FillAmount(static_cast<float>(shown / screenSeconds));
        }
        co_await engine::NextFrame{};
    }
    if (progressBar) {
        progressBar->FillAmount(1.0f);
    }
    // The screen stays up while the old scene goes and the new one is built.
    Object().KeepAcrossLoads();
    engine.OpenScene(name);
    co_await engine::NextFrame{};
    if (screen) {
        screen->SetSwitchedOn(false);
    }
    ResetDisplay();
    Object().Remove();
}

void SceneLoader::ShowTip() {
    if (tipText && !tips.empty()) {
        const int pick = GetEngine().GetRandom().Between(0, static_cast<int>(tips.size()));
        tipText->Content(tips[static_cast<std::size_t>(pick)]);
    }
}

// The cover is a root of its own, made last, so that it lies over everything in the scene.
void SceneLoader::ResetDisplay() {
    if (!showFadeCover || !showFadeCover()) {
        return;
    }
    engine::Engine& engine = GetEngine();
    engine::SceneObject& cover = engine.CreateObject("LoadingFadeCover");
    cover.AddBehaviour<engine::Canvas>();
    auto& rect = cover.AddBehaviour<engine::UiRect>();
    rect.FillParent();
    cover.AddBehaviour<engine::Image>().color = engine::Color::Black();
    cover.AddBehaviour<FadeCover>().seconds = fadeSeconds;
}

void FadeCover::OnStarted() {
    start_ = GetEngine().RealTime();
}

void FadeCover::OnFrameStep() {
    const double elapsed = GetEngine().RealTime() - start_;
    // With 0.5 seconds, 0.2 elapsed leaves an alpha of 0.6; zero seconds removes the cover on its
    // first step.
    const double left = seconds > 0.0 ? std::max(0.0, 1.0 - elapsed / seconds) : 0.0;
    if (auto* image = Object().GetBehaviour<engine::Image>()) {
        image->color.a = static_cast<float>(left);
    }
    if (left <= 0.0) {
        Object().Remove();
    }
}

void LoadByName(engine::Engine& engine, std::string_view name) {
    if (SceneLoader* loader = engine.FindFirst<SceneLoader>()) {
        loader->OpenScene(name);
    } else {
        engine.OpenScene(name);
    }
}

}  // namespace loader
