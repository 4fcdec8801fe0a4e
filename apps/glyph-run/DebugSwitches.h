#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

// The --debug flag: which debug-log categories to switch on for this run, whatever the scene's
// debug manager says. Applied before the scene's first Awake, so start-up lines are included.
class DebugSwitches {
public:
    // "" (leave the scene's switches), "all", or a comma list of category names; nullopt with
    // `error` set for an unknown name.
    static std::optional<DebugSwitches> Parse(std::string_view text, std::string& error);
    void ApplyTo(engine::Scene& scene) const;

private:
    bool given_ = false;
    bool ui_ = false, input_ = false, state_ = false, gameManager_ = false, singletonManager_ = false,
         audioManager_ = false;
};
