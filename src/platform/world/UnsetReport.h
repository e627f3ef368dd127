#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Behaviour;
}

namespace world {

/// Notes the scene references a behaviour found unset: the first time per field it writes
/// one error line naming the object and the field, so that a step can skip what needs the
/// reference without crashing or flooding the log. A copy of the behaviour starts afresh.
class UnsetReport {
  public:
    UnsetReport() = default;
    UnsetReport(const UnsetReport&) {}
    UnsetReport& operator=(const UnsetReport&) { return *this; }

    /// True when `present` is false; writes the line on the first such call for `field`.
    bool Missing(const engine::Behaviour& owner, bool present, std::string_view field);

  private:
    std::vector<std::string> reported_;
};

}  // namespace world
