/*
 * Picks a traffic budget by the device's total memory, writes it into the traffic spawner and logs
 * the memory size as an event.
 */
#include "gameplay/DisableObjectsBasedOnMemory.h"

#include <array>
#include <cstdint>
#include <string>
#include "platform/engine/scene/SceneReference.h"

#include "analytics/Admob_LogHelper.h"
#include "platform/engine/scene/Engine.h"

namespace {

struct TrafficBudget {
    int upToMemoryMB;  // the largest memory this row covers
    std::int32_t maxActiveVehicles;
    float spawnRadius;
};

// Must stay in rising order of memory, since BudgetFor takes the first row that covers the device:
// 3000 MB passes 2048 and gets the 3072 row, 5 vehicles.
constexpr std::array<TrafficBudget, 3> kBudgets{{
    {2048, 3, 250.0f},
    {3072, 5, 250.0f},
    {4096, 6, 250.0f},
}};
// Serves devices above the last row; its 0 is not compared with anything.
constexpr TrafficBudget kLargeMemoryBudget{0, 10, 300.0f};

const TrafficBudget& BudgetFor(int memoryMB) {
    for (const TrafficBudget& budget : kBudgets) {
        if (memoryMB <= budget.upToMemoryMB) {
            return budget;
        }
    }
    return kLargeMemoryBudget;
}

}  // namespace

void DisableObjectsBasedOnMemory::OnStarted() {
    const int memoryMB = GetEngine().GetDevice().TotalMemoryMB();
    const TrafficBudget& budget = BudgetFor(memoryMB);
    if (auto* spawner = engine::Require(*this, _TrafficSpawner, "_TrafficSpawner")) {
        spawner->maxActiveVehicles = budget.maxActiveVehicles;
        spawner->spawnRadius = budget.spawnRadius;
    }
    // Outside the check above, so the size is reported even without a spawner.
    Admob_LogHelper::LogGAEvent("_User_Device_Memory_" + std::to_string(memoryMB));
}
