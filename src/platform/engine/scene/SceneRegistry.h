#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

/// Scene builders by name. A builder creates the scene's objects with their settings; the
/// engine runs their created and activated steps once the builder has returned.
class SceneRegistry {
  public:
    using Builder = std::function<void(Engine&)>;

    /// Registers or replaces the builder of `name`.
    void Register(std::string name, Builder builder);
    bool Contains(std::string_view name) const;
    /// The builder of `name`, or nullptr when none is registered.
    const Builder* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

  private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
