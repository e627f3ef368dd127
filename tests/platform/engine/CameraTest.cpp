/*
 * Checks up to which distance a camera draws each layer. The tests hand over a whole table of
 * distances, one per layer, and ask WouldDraw; a layer left at zero reaches to the far clip, and
 * otherwise the nearer of the two limits holds.
 */
#include "platform/engine/Camera.h"

#include <gtest/gtest.h>

#include "Recorder.h"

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
    engine::Camera::LayerDistances distances{};
    distances[15] = 300.0f;
    distances[16] = 20.0f;
    distances[13] = 2000.0f;
    camera.SetLayerCullDistances(distances);
    // Limits are inclusive: 300 is drawn on layer 15, 301 is not. Layer 13 asks for 2000 but ends
    // at the far clip of 1000, and -1 and 32 lie outside the table.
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
    EXPECT_FALSE(camera.WouldDraw(15, 260.0f));
}

}  // namespace
}  // namespace enginetest
