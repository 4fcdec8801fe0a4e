#pragma once

#include <string>

#include "store/SettingsSql.h"

// Setting a damaged settings file aside: it moves, with its -wal/-shm/-journal files, to the first
// free "<path>.damaged-<n>", so that nothing the player had is deleted and the store can start
// empty in its place.
namespace engine::settings {

// Closes `connection`, moves the file and writes the one warning of this open either way (naming
// both paths, or why it could not be moved). False when it could not be moved.
bool SetAside(const std::string& path, const std::string& reason, Connection& connection);

}  // namespace engine::settings
