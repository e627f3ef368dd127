#include "scenes/Catalogue.h"

namespace scenes {

namespace {

constexpr engine::Color Rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

// The finish zones stand across the track, wide enough for a car that drifts through them.
constexpr engine::Vec3 kGate{24.0f, 4.0f, 6.0f};
constexpr engine::Vec3 kWideGate{36.0f, 4.0f, 8.0f};

}  // namespace

const std::vector<CarRecord>& Cars() {
    static const std::vector<CarRecord> cars{
        {"Street Kid",
         "CAR_0_UNLOCKED",
         0.45f,
         0.50f,
         0.60f,
         0.30f,
         {Rgb(0.85f, 0.10f, 0.10f), Rgb(0.95f, 0.95f, 0.95f), Rgb(0.10f, 0.10f, 0.10f)}},
        {"Night Runner",
         "CAR_1_UNLOCKED",
         0.60f,
         0.55f,
         0.55f,
         0.45f,
         {Rgb(0.10f, 0.15f, 0.45f), Rgb(0.60f, 0.60f, 0.65f), Rgb(0.95f, 0.75f, 0.10f)}},
        {"Sideways King",
         "CAR_2_UNLOCKED",
         0.65f,
         0.60f,
         0.80f,
         0.50f,
         {Rgb(0.95f, 0.45f, 0.05f), Rgb(0.20f, 0.70f, 0.30f), Rgb(0.95f, 0.95f, 0.95f),
          Rgb(0.50f, 0.10f, 0.60f)}},
        {"Apex Fury",
         "CAR_3_UNLOCKED",
         0.80f,
         0.75f,
         0.65f,
         0.70f,
         {Rgb(0.95f, 0.85f, 0.10f), Rgb(0.10f, 0.10f, 0.10f), Rgb(0.05f, 0.55f, 0.85f)}},
        {"Thunder GT",
         "CAR_4_UNLOCKED",
         0.95f,
         0.90f,
         0.70f,
         0.90f,
         {Rgb(0.55f, 0.55f, 0.60f), Rgb(0.75f, 0.05f, 0.25f), Rgb(0.05f, 0.30f, 0.20f),
          Rgb(0.95f, 0.95f, 0.95f)}},
    };
    return cars;
}

// Each level has its own stretch of ground, 600 units apart along x, far from the free-roam
// and police environments; the finish lies further from the start as the levels go on.
const std::vector<LevelRecord>& Levels() {
    static const std::vector<LevelRecord> levels{
        {"Harbour Sprint", {{0, 0, -3000}, 0}, {{0, 0, -2850}, 0}, kGate},
        {"Warehouse Loop", {{600, 0, -3000}, 0}, {{640, 0, -2820}, 15}, kGate},
        {"Canal Bends", {{1200, 0, -3000}, 0}, {{1150, 0, -2800}, -20}, kGate},
        {"Market Slide", {{1800, 0, -3000}, 90}, {{2000, 0, -2960}, 80}, kGate},
        {"Bridge Run", {{2400, 0, -3000}, 0}, {{2400, 0, -2760}, 0}, kWideGate},
        {"Quarry Hairpin", {{3000, 0, -3000}, 0}, {{2900, 0, -2780}, -45}, kGate},
        {"Rail Yard", {{3600, 0, -3000}, 180}, {{3620, 0, -3250}, 180}, kGate},
        {"Tunnel Chicane", {{4200, 0, -3000}, 0}, {{4280, 0, -2730}, 30}, kGate},
        {"Rooftop Circuit", {{4800, 0, -3000}, 270}, {{4520, 0, -2960}, 260}, kWideGate},
        {"Midnight Lap", {{5400, 0, -3000}, 0}, {{5400, 0, -2700}, 0}, kWideGate},
    };
    return levels;
}

}  // namespace scenes
