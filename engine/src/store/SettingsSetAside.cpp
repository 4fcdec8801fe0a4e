#include "store/SettingsSetAside.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Console.h"

namespace engine::settings {
namespace {

namespace fs = std::filesystem;

// Files SQLite may keep beside a database; a file set aside takes them along, and none may be left
// behind to be replayed into the fresh file that takes its place.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxDamagedCopies = 10000;

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string FreeDamagedName(const std::string& path) {
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string name = path + ".damaged-" + std::to_string(n);
        bool taken = Exists(name);
        for (const char* companion : kCompanions) {
            taken = taken || Exists(name + companion);
        }
        if (!taken) return name;
    }
    return {};
}

struct Moved {
    std::string destination;
    std::string error;  // empty when the file and its companions were all moved
};

Moved MoveAside(const std::string& path) {
    Moved moved{FreeDamagedName(path), {}};
    if (moved.destination.empty()) {
        moved.error = "no free name up to .damaged-" + std::to_string(kMaxDamagedCopies);
        return moved;
    }
    std::error_code ec;
    fs::rename(path, moved.destination, ec);
    if (ec) {
        moved.error = ec.message();
        return moved;
    }
    for (const char* companion : kCompanions) {
        if (!Exists(path + companion)) continue;
        fs::rename(path + companion, moved.destination + companion, ec);
        if (ec) {
            moved.error =
                "moved it to " + moved.destination + " but not its " + companion + ": " + ec.message();
            return moved;
        }
    }
    return moved;
}

}  // namespace

bool SetAside(const std::string& path, const std::string& reason, Connection& connection) {
    connection.reset();  // closed before its file moves
    const Moved moved = MoveAside(path);
    const std::string damaged = path + " is not a usable settings file (" + reason + ")";
    if (!moved.error.empty()) {
        WarnNotSaved(damaged + " and could not be set aside (" + moved.error + ")");
        return false;
    }
    Console::LogWarning("Settings: " + damaged + "; moved it to " + moved.destination +
                        " and started with empty settings");
    return true;
}

}  // namespace engine::settings
