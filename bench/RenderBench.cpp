// One software-rendered "GamePlay" frame at 1280x720 with 10 traffic cars and 3 police cars
// around a sliding player car that lays skid marks and tyre smoke: median and 99th
// percentile of whole frames, split into the game's step (logic) and drawing. Beside it, the
// floor of the same picture: only handing the frame's triangles, already made, to SDL.
//
// DRIFTGAME_BENCH_SHOT=file.png also writes the last frame as a picture.

#include "app/desktop/DesktopGame.h"
#include "app/front/SpriteArt.h"
#include "app/front/Triangles.h"
#include "gameplay/DriftController.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/SceneDrawing.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/traffic/TrafficSpawner.h"
#include "scenes/Scenes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60.0;

/// The gameplay scene in free mode, past its count-in, made busy.
struct BusyGamePlay {
    BusyGamePlay() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        scenes::RegisterScenes(engine.Scenes());
        desktop::WindowSettings settings;
        settings.software = true;
        settings.audio = false;
        game = std::make_unique<desktop::DesktopGame>(engine, settings);
        engine.Prefs().WriteInt("MD", 0);
        engine.Prefs().WriteInt("CAR_NAME", 2);
        engine.OpenScene("GamePlay");
        engine.FindFirst<traffic::TrafficSpawner>()->maxActiveVehicles = 0;
        Frames(300);
        // Drifting for ever, never winning: the frame stays one of play.
        DriftController::Instance()->SetTargetDriftValue(1e9f);

        player = engine.FindObject("Vehicles/Sideways King");
        SceneObject& traffic = *engine.FindObject("Traffic");
        for (int i = 0; i < 10; ++i) {
            const char* kind = i % 2 == 0 ? "Traffic/TrafficCar_Sedan" : "Traffic/TrafficCar_Van";
            SceneObject& car = engine.Copy(*engine.FindObject(kind), &traffic);
            const float x = static_cast<float>(i % 5) * 7.0f - 14.0f;
            others.push_back({&car, Vec3{x, 0, i < 5 ? 12.0f : -12.0f}});
            car.SetSwitchedOn(true);
        }
        for (int i = 1; i <= 3; ++i) {
            SceneObject& police = *engine.FindObject("PoliceCars/Police_" + std::to_string(i));
            others.push_back(
                {&police, Vec3{i == 3 ? 12.0f : -12.0f * static_cast<float>(i), 0, 0}});
            police.SetSwitchedOn(true);
        }
        Frames(1);
    }

    /// A frame with the player sliding round in a circle, tyres marking the road, and the
    /// other cars kept in view around it.
    void Slide() {
        const engine::Transform& t = player->GetTransform();
        for (const auto& [car, offset] : others) {
            car->GetTransform().Position(t.Position() + t.Rotation().Rotate(offset));
            car->GetTransform().Rotation(t.Rotation());
        }
        auto* body = player->GetBehaviour<engine::RigidBody>();
        const Vec3 forward = player->GetTransform().Forward();
        const Vec3 right = player->GetTransform().Right();
        body->Velocity(forward * 12.0f + right * 8.0f);
        body->AngularVelocity(60.0f);
        game->Frame(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            game->Frame(kFrame);
        }
    }

    engine::Engine engine;
    std::unique_ptr<desktop::DesktopGame> game;
    SceneObject* player = nullptr;
    std::vector<std::pair<SceneObject*, Vec3>> others;
};

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto i = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[i];
}

void BM_GamePlayFrameSoftware1280x720(benchmark::State& state) {
    BusyGamePlay busy;
    for (int i = 0; i < 120; ++i) {
        busy.Slide();  // marks and smoke build up
    }
    std::vector<double> frames, logic, draw;
    for (auto _ : state) {
        busy.Slide();
        logic.push_back(busy.game->LogicSeconds());
        draw.push_back(busy.game->DrawSeconds());
        frames.push_back(logic.back() + draw.back());
    }
    state.counters["median_ms"] = Percentile(frames, 0.5) * 1e3;
    state.counters["p99_ms"] = Percentile(frames, 0.99) * 1e3;
    state.counters["logic_ms"] = Percentile(logic, 0.5) * 1e3;
    state.counters["draw_ms"] = Percentile(draw, 0.5) * 1e3;
    state.counters["fps"] = 1.0 / Percentile(frames, 0.5);
    state.counters["commands"] =
        static_cast<double>(engine::SceneDrawing::Of(busy.engine).List().Commands().size());
    if (const char* shot = std::getenv("DRIFTGAME_BENCH_SHOT")) {
        busy.game->SaveScreenshot(shot);
    }
}
BENCHMARK(BM_GamePlayFrameSoftware1280x720)->Unit(benchmark::kMillisecond)->Iterations(600);

// The same frame's triangles made once and handed to SDL each iteration: what drawing costs
// with no draw list, no scene walk and no art made from code.
void BM_SameTrianglesStraightToSdl(benchmark::State& state) {
    BusyGamePlay busy;
    for (int i = 0; i < 120; ++i) {
        busy.Slide();
    }
    front::Triangles triangles;
    const engine::DrawList& list = engine::SceneDrawing::Of(busy.engine).List();
    for (const engine::DrawCommand& c : list.Commands()) {
        if (c.kind == engine::DrawCommand::Kind::Picture) {
            front::DrawPicture(triangles, list.PictureOf(c));
        } else if (c.kind == engine::DrawCommand::Kind::Shape) {
            front::DrawShape(triangles, list, list.ShapeOf(c));
        }
    }
    std::vector<SDL_Vertex> vertices;
    for (const front::Vertex& v : triangles.Vertices()) {
        vertices.push_back({{v.x, v.y}, {v.r, v.g, v.b, v.a}, {0, 0}});
    }
    SDL_Renderer* renderer = SDL_GetRenderer(busy.game->Window());
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(renderer, 56, 107, 51, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           triangles.Indices().data(),
                           static_cast<int>(triangles.Indices().size()));
        SDL_RenderPresent(renderer);
        frames.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_ms"] = Percentile(frames, 0.5) * 1e3;
    state.counters["p99_ms"] = Percentile(frames, 0.99) * 1e3;
    state.counters["triangles"] = static_cast<double>(triangles.Indices().size() / 3);
}
BENCHMARK(BM_SameTrianglesStraightToSdl)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
