#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Behaviour.h"

/// Reports scene references a behaviour needs and its scene left unset: one error line per
/// field, naming the object and the field, however often the step that needs it runs.
class MissingReferenceLog {
  public:
    void Report(const engine::Behaviour& owner, std::string_view className, std::string_view field);

  private:
    std::vector<std::string> reported_;
};
