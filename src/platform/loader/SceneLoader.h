#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Sequence.h"
#include "platform/engine/ui/UiWidgets.h"

namespace loader {

/// The scene-loading component's loader object: a root object of a scene whose loading
/// screen (a progress bar and tips) covers the change to another scene. The screen shows for
/// `screenSeconds` of real time, then the scene opens and the screen is hidden. Each time
/// the display is reset (as a load begins and when the screen is hidden after it) a
/// full-screen cover fades out over the view, when `showFadeCover` says so.
class SceneLoader : public engine::Behaviour {
  public:
    /// The loading screen, hidden until a load begins.
    engine::Handle<engine::SceneObject> screen;
    engine::Handle<engine::Image> progressBar;
    engine::Handle<engine::Text> tipText;
    /// One is drawn at random as a load begins and every `tipSeconds` after that.
    std::vector<std::string> tips;
    double screenSeconds = 1.0;
    double tipSeconds = 1.5;
    double fadeSeconds = 0.5;
    /// Asked at each display reset; the cover is not shown when it is unset.
    std::function<bool()> showFadeCover;

    /// Opens the registered scene `name` behind the loading screen. An unknown name writes
    /// the engine's error line and shows nothing; a load already under way ignores others.
    void OpenScene(std::string_view name);

  private:
    engine::Sequence Run(std::string name);
    void ShowTip();
    void ResetDisplay();

    bool loading_ = false;
};

/// A full-screen picture that fades from opaque to clear over `seconds` of real time and then
/// removes its object.
class FadeCover : public engine::Behaviour {
  public:
    double seconds = 0.5;

  protected:
    void OnStarted() override;
    void OnFrameStep() override;

  private:
    double start_ = 0.0;
};

/// Opens `name` behind the loader object of the current scene, or directly when the scene
/// holds none.
void LoadByName(engine::Engine& engine, std::string_view name);

}  // namespace loader
