// The draw list of one "GamePlay" frame in police mode, as the browser draws it on a phone
// held sideways (844x390 CSS pixels at two canvas pixels each): the player's car sliding
// round in circles with the police and traffic about it. Beside it, the floor of the world's
// ground art: the same frame's shape points, already known in the world, turned into
// screen pixels by a plain loop; the whole frame's step; and the list made into the
// triangles a back end paints.

#include "app/front/SpriteArt.h"
#include "app/front/Triangles.h"
#include "gameplay/DriftController.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/media/SceneDrawing.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiRect.h"
#include "scenes/Scenes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60.0;

struct PoliceChase {
    PoliceChase() {
        scenes::RegisterScenes(engine.Scenes());
        engine::SceneDrawing::Of(engine).enabled = true;
        engine::UiScreen::Of(engine).pixelSize = {1688, 780};
        engine.Prefs().WriteInt("MD", 2);
        engine.Prefs().WriteInt("CAR_NAME", 2);
        engine.OpenScene("GamePlay");
        Frames(30);
        engine::Press(engine, "Canvas/Objective_Panel/Skip_button");
        Frames(300);  // the count-in
        DriftController::Instance()->SetTargetDriftValue(1e9f);
        player = engine.FindObject("Vehicles/Sideways King");
        for (int i = 0; i < 240; ++i) {
            Slide();  // marks and smoke build up, the police come closer
        }
    }
    void Slide() {
        if (player != nullptr) {
            auto* body = player->GetBehaviour<engine::RigidBody>();
            const engine::Transform& t = player->GetTransform();
            body->Velocity(t.Forward() * 12.0f + t.Right() * 8.0f);
            body->AngularVelocity(60.0f);
        }
        engine.StepFrame(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.StepFrame(kFrame);
        }
    }

    engine::Engine engine;
    engine::SceneObject* player = nullptr;
};

void BM_PoliceChaseDrawList844x390(benchmark::State& state) {
    PoliceChase chase;
    engine::SceneDrawing& drawing = engine::SceneDrawing::Of(chase.engine);
    const engine::DrawList& list = drawing.List();
    for (auto _ : state) {
        drawing.Build();
        benchmark::DoNotOptimize(list.Commands().data());
    }
    state.counters["commands"] = static_cast<double>(list.Commands().size());
    state.counters["points"] = static_cast<double>(list.Points().size());
}
BENCHMARK(BM_PoliceChaseDrawList844x390)->Unit(benchmark::kMicrosecond);

// Every live shape's points, in the world once, then only moved onto the screen each
// iteration: what the ground art costs with no scene walk, no culling and no commands.
void BM_PoliceChaseShapePointsPlainTransform(benchmark::State& state) {
    PoliceChase chase;
    const engine::Camera& camera = *chase.engine.FindFirst<engine::Camera>();
    const Vec3 eye = camera.GetTransform().Position();
    std::vector<Vec2> world;
    for (const engine::Renderer* r : engine::RenderersInDrawOrder(chase.engine)) {
        if (const auto* shape = dynamic_cast<const engine::ShapeRenderer*>(r)) {
            for (const Vec2 p : shape->Points()) {
                const Vec3 w = shape->GetTransform().ToWorld({p.x, 0, p.y});
                world.push_back({w.x, w.z});
            }
        }
    }
    std::vector<Vec2> screen(world.size());
    const float scale = 20.0f;
    for (auto _ : state) {
        for (std::size_t i = 0; i < world.size(); ++i) {
            screen[i] = {844.0f + (world[i].x - eye.x) * scale,
                         390.0f - (world[i].y - eye.z) * scale};
        }
        benchmark::DoNotOptimize(screen.data());
    }
    state.counters["points"] = static_cast<double>(world.size());
}
BENCHMARK(BM_PoliceChaseShapePointsPlainTransform)->Unit(benchmark::kMicrosecond);

void BM_PoliceChaseWholeFrame844x390(benchmark::State& state) {
    PoliceChase chase;
    for (auto _ : state) {
        chase.Slide();
    }
}
BENCHMARK(BM_PoliceChaseWholeFrame844x390)->Unit(benchmark::kMicrosecond);

void BM_PoliceChaseTriangles844x390(benchmark::State& state) {
    PoliceChase chase;
    const engine::DrawList& list = engine::SceneDrawing::Of(chase.engine).List();
    front::Triangles triangles;
    for (auto _ : state) {
        triangles.Clear();
        for (const engine::DrawCommand& c : list.Commands()) {
            if (c.kind == engine::DrawCommand::Kind::Picture) {
                front::DrawPicture(triangles, list.PictureOf(c));
            } else if (c.kind == engine::DrawCommand::Kind::Shape) {
                front::DrawShape(triangles, list, list.ShapeOf(c));
            }
        }
        benchmark::DoNotOptimize(triangles.Vertices().data());
    }
    state.counters["triangles"] = static_cast<double>(triangles.Indices().size() / 3);
}
BENCHMARK(BM_PoliceChaseTriangles844x390)->Unit(benchmark::kMicrosecond);

}  // namespace
