#include "platform/Platform.h"

namespace platform {

// persist.js mounts this folder on IndexedDB before the game starts and saves it back (every
// second and when the page is hidden), so the player's settings outlive the tab.
std::filesystem::path PlayerFolder() {
    return "/persist";
}

}  // namespace platform
