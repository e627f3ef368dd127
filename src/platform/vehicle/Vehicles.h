#pragma once

#include <algorithm>
#include <vector>

#include "platform/engine/scene/Engine.h"

namespace vehicle {

class CarController;

/// The cars in play, in the order they came into play: what drivers look at to keep their
/// distance and the traffic spawner to keep clear of.
class Vehicles : public engine::EngineModule {
  public:
    explicit Vehicles(engine::Engine& /*engine*/) {}
    static Vehicles& Of(engine::Engine& engine) { return engine.Module<Vehicles>(); }

    const std::vector<CarController*>& InPlay() const { return cars_; }
    void Add(CarController& car) { cars_.push_back(&car); }
    void Remove(CarController& car) { std::erase(cars_, &car); }

  private:
    std::vector<CarController*> cars_;
};

}  // namespace vehicle
