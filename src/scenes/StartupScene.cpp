#include "menus/TypewriterEffect.h"
#include "menus/enableObject.h"
#include "menus/splash.h"
#include "scenes/AdServices.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuWidgets.h"

#include <string>

namespace scenes {

void BuildStartupScene(engine::Engine& engine) {
    engine::SceneObject& canvas = MenuCanvas(engine);
    canvas.AddBehaviour<splash>();
    ScreenWidget(canvas, "Background").AddBehaviour<engine::Image>().color = {0.02f, 0.02f, 0.05f,
                                                                              1.0f};
    engine::SceneObject& logo = Widget(canvas, "Logo", {0, -120}, {900, 200}, false);
    auto& title = logo.AddBehaviour<engine::Text>();
    title.Content("DRIFT");
    title.size = 140;
    canvas.AddBehaviour<enableObject>().obj = logo;
    engine::Text& tagline =
        Label(canvas, "Tagline", "Slide through the city", {0, 80}, {1200, 80}, 48);
    tagline.Object().AddBehaviour<TypewriterEffect>().textComponent = tagline;
    // A stretch of road under the title with a car sliding along it.
    Widget(canvas, "Road", {0, 320}, {1920, 180}).AddBehaviour<engine::Image>().color = {
        0.2f, 0.2f, 0.23f, 1.0f};
    for (int dash = 0; dash < 8; ++dash) {
        Widget(canvas, "Dash" + std::to_string(dash), {static_cast<float>(dash) * 260 - 910, 320},
               {120, 12})
            .AddBehaviour<engine::Image>()
            .color = {0.9f, 0.9f, 0.85f, 1.0f};
    }
    auto& car = Widget(canvas, "Car", {-260, 300}, {80, 160}).AddBehaviour<engine::Image>();
    car.sprite = {"car", {80, 160}};
    car.color = {0.95f, 0.45f, 0.1f, 1.0f};
    car.Object().GetTransform().LocalEuler({0, 0, -75});
    // The start-up scene opens once per run: the ad services it adds stay for all of it.
    AddAdServices(engine);
}

}  // namespace scenes
