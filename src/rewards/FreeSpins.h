#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
}  // namespace engine

/// Free spins of the prize wheel, shared by the wheel and its hourly timer.
namespace FreeSpins {

/// Stored key of the free spins left.
inline constexpr std::string_view kTotalFreeSpinsKey = "TotalFreeSpins";

std::int32_t Left(const engine::Preferences& prefs);
void Store(engine::Preferences& prefs, std::int32_t spins);
/// The spin price: "Watch Video" when no free spin is left, else "3 Free Spins Left".
std::string Caption(std::int32_t spins);

}  // namespace FreeSpins
