#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// A whole number with its thousands grouped by commas, whatever the machine's locale:
/// "12,500", "-1,000".
std::string GroupedThousands(std::int64_t value);

}  // namespace engine
