#pragma once

namespace scenes {

// Layers with short drawing distances (see CullDistance): traffic fades at 230 units, the
// barriers at 300 and the guide arrows at 100.
inline constexpr int kTrafficLayer = 13;
inline constexpr int kBarrierLayer = 15;
inline constexpr int kGuideLayer = 18;
// Cones fade at 150 units.
inline constexpr int kConeLayer = 19;

}  // namespace scenes
