#include "platform/traffic/TrafficSpawner.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"

namespace traffic {

namespace {

// A spawn point with a car this close is left alone, so that cars never appear stacked.
constexpr float kClearance = 8.0f;

float GroundDistance(engine::Vec3 a, engine::Vec3 b) {
    return engine::Vec3{a.x - b.x, 0.0f, a.z - b.z}.Length();
}

bool InPlay(const engine::Handle<engine::SceneObject>& car) {
    return car && car->OwnActive();
}

}  // namespace

int TrafficSpawner::ActiveCount() const {
    return static_cast<int>(std::count_if(pool_.begin(), pool_.end(), InPlay));
}

void TrafficSpawner::OnFrameStep() {
    std::erase_if(pool_, [](const auto& car) { return !car; });
    RetireExtraCars();
    const engine::SceneObject* centre = player.Get();
    if (centre == nullptr) {
        return;
    }
    const engine::Vec3 around = centre->GetTransform().Position();
    RetireFarCars(around);
    while (ActiveCount() < maxActiveVehicles) {
        engine::SceneObject* point = FreeSpawnPoint(around);
        engine::SceneObject* car = point != nullptr ? IdleCar() : nullptr;
        if (car == nullptr) {
            return;
        }
        car->GetTransform().Position(point->GetTransform().Position());
        car->GetTransform().Rotation(point->GetTransform().Rotation());
        car->SetActive(true);
    }
}

void TrafficSpawner::RetireFarCars(engine::Vec3 centre) {
    for (const auto& car : pool_) {
        if (InPlay(car) && GroundDistance(car->GetTransform().Position(), centre) > spawnRadius) {
            car->SetActive(false);
        }
    }
}

// A budget lowered during play takes the latest cars out first.
void TrafficSpawner::RetireExtraCars() {
    for (auto car = pool_.rbegin(); car != pool_.rend() && ActiveCount() > maxActiveVehicles;
         ++car) {
        if (InPlay(*car)) {
            (*car)->SetActive(false);
        }
    }
}

engine::SceneObject* TrafficSpawner::FreeSpawnPoint(engine::Vec3 centre) {
    std::vector<engine::SceneObject*> free;
    for (const auto& point : spawnPoints) {
        if (point && GroundDistance(point->GetTransform().Position(), centre) <= spawnRadius &&
            !IsOccupied(*point)) {
            free.push_back(point.Get());
        }
    }
    if (free.empty()) {
        return nullptr;
    }
    const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(free.size()));
    return free[static_cast<std::size_t>(pick)];
}

engine::SceneObject* TrafficSpawner::IdleCar() {
    for (const auto& car : pool_) {
        if (!car->OwnActive() && !car->IsRemovalPending()) {
            return car.Get();
        }
    }
    std::vector<engine::SceneObject*> templates;
    for (const auto& original : trafficCars) {
        if (original) {
            templates.push_back(original.Get());
        }
    }
    if (templates.empty()) {
        return nullptr;
    }
    const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(templates.size()));
    // Built inside a batch and switched off before it ends, so that a template left active
    // in the scene gives a copy whose behaviours wake only when the copy comes into play.
    engine::Engine::Batch batch(GetEngine());
    engine::SceneObject& copy =
        GetEngine().Copy(*templates[static_cast<std::size_t>(pick)], &Object());
    copy.SetActive(false);
    pool_.emplace_back(copy);
    return &copy;
}

bool TrafficSpawner::IsOccupied(const engine::SceneObject& point) const {
    const engine::Vec3 where = point.GetTransform().Position();
    return std::any_of(pool_.begin(), pool_.end(), [&](const auto& car) {
        return InPlay(car) && GroundDistance(car->GetTransform().Position(), where) < kClearance;
    });
}

}  // namespace traffic
