#include "menus/TypewriterEffect.h"
#include "menus/enableObject.h"
#include "menus/splash.h"
#include "scenes/AdServices.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuWidgets.h"

namespace scenes {

void BuildStartupScene(engine::Engine& engine) {
    engine::SceneObject& canvas = MenuCanvas(engine);
    canvas.AddBehaviour<splash>();
    Widget(canvas, "Background", {0, 0}, {1920, 1080}).AddBehaviour<engine::Image>().color = {
        0.02f, 0.02f, 0.05f, 1.0f};
    engine::SceneObject& logo = Widget(canvas, "Logo", {0, -120}, {900, 200}, false);
    auto& title = logo.AddBehaviour<engine::Text>();
    title.Content("DRIFT");
    title.size = 140;
    canvas.AddBehaviour<enableObject>().obj = logo;
    engine::Text& tagline =
        Label(canvas, "Tagline", "Slide through the city", {0, 80}, {1200, 80}, 48);
    tagline.Object().AddBehaviour<TypewriterEffect>().textComponent = tagline;
    // The start-up scene opens once per run: the ad services it adds stay for all of it.
    AddAdServices(engine);
}

}  // namespace scenes
