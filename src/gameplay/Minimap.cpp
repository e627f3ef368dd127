/*
 * Keeps the map's dots in step with the live route. Each frame checks the route it holds and
 * searches for another only when that one is gone or switched off; with none found, the frame ends
 * there. A new route goes through Outline, which sets the centre and scale that ToMap uses for
 * every dot, so it has to run before the moving dots are placed. The guide arrow works from world
 * positions alone and does not depend on the map's scale.
 */
#include "gameplay/Minimap.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiWidgets.h"
#include "platform/world/Checkpoints.h"

namespace {

constexpr engine::Color kOutline{0.85f, 0.85f, 0.9f, 0.8f};
constexpr engine::Color kCar{0.2f, 0.85f, 1.0f, 1.0f};
constexpr engine::Color kPolice{1.0f, 0.2f, 0.2f, 1.0f};
constexpr engine::Color kFinish{1.0f, 0.85f, 0.1f, 1.0f};

}  // namespace

engine::SceneObject& Minimap::Dot(const char* name, engine::Color color, float size) {
    engine::SceneObject& dot = GetEngine().CreateObject(name, &Object());
    auto& rect = dot.AddBehaviour<engine::UiRect>();
    rect.size = {size, size};
    dot.AddBehaviour<engine::Image>().color = color;
    return dot;
}

// Ground z becomes the map's vertical offset with its sign turned, which puts north at the top.
// With centre (0, 0) and scale 0.5, a point at x 100, z 40 lands at (50, -20).
engine::Vec2 Minimap::ToMap(engine::Vec3 ground) const {
    return {(ground.x - centre_.x) * scale_, -(ground.z - centre_.y) * scale_};
}

void Minimap::Put(engine::SceneObject* dot, const engine::SceneObject* at, bool whenOff) {
    if (dot == nullptr) {
        return;
    }
    // Without an object to follow the dot is hidden and keeps its last offset.
    dot->SetSwitchedOn(at != nullptr && (whenOff || at->IsLive()));
    if (at != nullptr) {
        dot->GetBehaviour<engine::UiRect>()->offset = ToMap(at->GetTransform().Position());
    }
}

// The route's bounds fill the map's rect, keeping its shape.
void Minimap::Outline(const world::Route& route) {
    const world::Path& path = route.path;
    // Starts inside out, so the first point replaces both corners.
    engine::Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
    for (const engine::Vec2 p : path.Points()) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const auto* rect = Object().GetBehaviour<engine::UiRect>();
    const float side = rect != nullptr ? std::min(rect->size.x, rect->size.y) * 0.85f : 200.0f;
    centre_ = {(low.x + high.x) / 2.0f, (low.y + high.y) / 2.0f};
    // One scale for both axes keeps the route's shape. A 200 by 200 widget gives a side of 170, so
    // a route 340 wide and 100 deep gets 0.5. The floor of 1 prevents a division by zero when all
    // points coincide.
    scale_ = side / std::max({high.x - low.x, high.y - low.y, 1.0f});
    // The dots are made once and only moved for later routes.
    if (outline_.empty()) {
        for (int i = 0; i < kOutlineDots; ++i) {
            outline_.emplace_back(Dot("Outline", kOutline, 5.0f));
        }
        finishDot_ = Dot("Finish", kFinish, 12.0f);
        for (std::size_t i = 0; i < police.size(); ++i) {
            policeDots_.emplace_back(Dot("Police", kPolice, 10.0f));
        }
        carDot_ = Dot("Car", kCar, 12.0f);
    }
    for (int i = 0; i < kOutlineDots; ++i) {
        // Spaced evenly by distance: on a path 640 long, dot 8 sits at 160. The last dot stops one
        // step short of the end, which on a closed ring is the start again.
        const engine::Vec2 p = path.PointAt(path.Length() * static_cast<float>(i) / kOutlineDots);
        if (engine::SceneObject* dot = outline_[static_cast<std::size_t>(i)].Get()) {
            dot->GetBehaviour<engine::UiRect>()->offset = ToMap({p.x, 0.0f, p.y});
        }
    }
}

void Minimap::PointTheArrow() {
    engine::SceneObject* arrow = guideArrow.Get();
    if (arrow == nullptr) {
        return;
    }
    const world::CheckpointSequence* gates = gates_.Get();
    const engine::SceneObject* car = player.Get();
    const engine::SceneObject* next = nullptr;
    if (gates != nullptr) {
        // The count of passed gates is also the index of the next one, so 2 passed of 5 points at
        // checkpoints[2].
        next = gates->Passed() < gates->checkpoints.size()
                   ? gates->checkpoints[gates->Passed()].Get()
                   : gates->finish.Get();
    }
    arrow->SetSwitchedOn(next != nullptr && car != nullptr);
    if (next == nullptr || car == nullptr) {
        return;
    }
    const engine::Vec3 to = next->GetTransform().Position() - car->GetTransform().Position();
    const engine::Vec3 ahead = car->GetTransform().Forward();
    // The view turns with the car, whose nose points up the screen, as the arrow's picture
    // does; screen angles turn clockwise.
    const float degrees = (std::atan2(to.x, to.z) - std::atan2(ahead.x, ahead.z)) * 180.0f /
                          std::numbers::pi_v<float>;
    arrow->GetTransform().LocalEuler({0.0f, 0.0f, -degrees});
}

void Minimap::OnFrameStep() {
    world::Route* route = route_.Get();
    if (route == nullptr || !route->Object().IsLive()) {
        route = GetEngine().FindFirst<world::Route>();
        if (route == nullptr) {
            return;
        }
        route_ = *route;
        // A route without gates (the towns' ring) is not searched again every frame.
        gates_ = route->Object().FindBehaviourBelow<world::CheckpointSequence>();
        Outline(*route);
    }
    Put(carDot_.Get(), player.Get());
    // The finish shows before its zone is armed.
    Put(finishDot_.Get(), finish_.Of(route->Object(), "Finish"), true);
    // Bounded by both lists, since the dots were counted when the first route was outlined.
    for (std::size_t i = 0; i < policeDots_.size() && i < police.size(); ++i) {
        Put(policeDots_[i].Get(), police[i].Get());
    }
    PointTheArrow();
}
