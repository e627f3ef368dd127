/*
 * Checks which things a camera would draw at a given distance, and in what order and with which
 * picture renderers show. The camera tests ask about a layer and a distance directly, without
 * building a scene. The renderer tests build small hierarchies and compare the names in drawing
 * order, or change a shared material and read the pictures back. No frame is stepped, so changes
 * have to count at once.
 */
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/Recorder.h"

namespace enginetest {
namespace {

struct DrawCase {
    int layer;
    float distance;
    bool drawn;
};

class Camera : public EngineTest {
  protected:
    engine::Camera& camera = engine.CreateObject("Main Camera").AddBehaviour<engine::Camera>();
};

TEST_F(Camera, LayersAreDrawnUpToTheirCullDistanceOrTheFarClip) {
    // Layers left at zero have no cull distance of their own and reach to the far clip, which is
    // why layer 3 is drawn at 999.
    engine::Camera::LayerDistances distances{};
    distances[15] = 300.0f;
    distances[16] = 20.0f;
    // Beyond the far clip on purpose: the nearer limit wins, so layer 13 is still not drawn at
    // 1001.
    distances[13] = 2000.0f;
    camera.SetLayerCullDistances(distances);
    const DrawCase cases[] = {
        {15, 299.0f, true}, {15, 300.0f, true},  {15, 301.0f, false}, {16, 19.0f, true},
        {16, 21.0f, false}, {3, 999.0f, true},   {3, 1001.0f, false}, {13, 1001.0f, false},
        {0, 0.0f, true},    {31, 1000.0f, true}, {-1, 1.0f, false},   {32, 1.0f, false},
    };
    for (const DrawCase& c : cases) {
        EXPECT_EQ(camera.WouldDraw(c.layer, c.distance), c.drawn)
            << "layer " << c.layer << " at " << c.distance;
    }
}

TEST_F(Camera, FarClipBoundsEveryLayer) {
    engine::Camera::LayerDistances distances{};
    distances[15] = 300.0f;
    camera.SetLayerCullDistances(distances);
    camera.farClip = 250.0f;
    EXPECT_TRUE(camera.WouldDraw(3, 250.0f));
    EXPECT_FALSE(camera.WouldDraw(3, 251.0f));
    // Within the layer's own 300 but past the far clip of 250.
    EXPECT_FALSE(camera.WouldDraw(15, 260.0f));
}

class Renderers : public EngineTest {
  protected:
    template <class T>
    T& Renderer(const std::string& name, int drawOrder, engine::SceneObject* parent = nullptr) {
        auto& renderer = engine.CreateObject(name, parent).AddBehaviour<T>();
        renderer.drawOrder = drawOrder;
        return renderer;
    }
    std::vector<std::string> DrawnNames() {
        std::vector<std::string> names;
        for (engine::Renderer* renderer : engine::RenderersInDrawOrder(engine)) {
            names.push_back(renderer->Object().Name());
        }
        return names;
    }
};

TEST_F(Renderers, LowerDrawingOrderFirstAndHierarchyOrderAmongEquals) {
    using engine::SpriteRenderer;
    // Children are sorted by their own order, not their parent's: the backdrop at -1 comes before
    // the wheel it hangs under, the value at 8 after everything. Wheel and pointer tie at 0 and
    // keep hierarchy order.
    auto& wheel = Renderer<SpriteRenderer>("wheel", 0);
    Renderer<engine::TextLabel>("value", 8, &wheel.Object());
    Renderer<SpriteRenderer>("pointer", 0);
    Renderer<SpriteRenderer>("backdrop", -1, &wheel.Object());
    Renderer<SpriteRenderer>("unlit", 0).enabled = false;
    // The inner call makes the lights first, as the parent. Switching off the child leaves the
    // lights themselves in the list.
    Renderer<SpriteRenderer>("hidden", 0, &Renderer<SpriteRenderer>("lights", 3).Object())
        .Object()
        .SetSwitchedOn(false);
    EXPECT_EQ(DrawnNames(),
              (std::vector<std::string>{"backdrop", "wheel", "pointer", "lights", "value"}));

    wheel.drawOrder = 5;  // a drawing order set while the wheel is shown counts at once
    EXPECT_EQ(DrawnNames(),
              (std::vector<std::string>{"backdrop", "pointer", "lights", "wheel", "value"}));
}

TEST_F(Renderers, RepaintingASharedMaterialRepaintsEveryRendererShowingIt) {
    const engine::Sprite red{"paint_red", {256, 256}};
    const engine::Sprite blue{"paint_blue", {256, 256}};
    auto body = std::make_shared<engine::Material>(engine::Material{red});
    auto& garageCar = Renderer<engine::SpriteRenderer>("garageCar", 0);
    auto& roadCar = Renderer<engine::SpriteRenderer>("roadCar", 0);
    auto& otherCar = Renderer<engine::SpriteRenderer>("otherCar", 0);
    garageCar.material = body;
    roadCar.material = body;
    // Has the same red picture but not the shared material, so the repaint must pass it by.
    otherCar.sprite = red;

    body->mainPicture = blue;

    EXPECT_EQ(garageCar.Picture(), blue);
    EXPECT_EQ(roadCar.Picture(), blue);
    EXPECT_EQ(otherCar.Picture(), red);
}

}  // namespace
}  // namespace enginetest
