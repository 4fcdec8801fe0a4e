#include "platform/Platform.h"

#include "engine/data/Paths.h"

namespace platform {

// The desktop's user data folder, by the XDG rules the engine's Paths already follow.
std::filesystem::path PlayerFolder() {
    return engine::Paths::DataFolder();
}

}  // namespace platform
