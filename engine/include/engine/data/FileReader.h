#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// FileReader: the one way the engine reads a whole file of outside data (assets, recordings,
// fonts). A folder, a device or pipe, a file that cannot be opened or read, or one beyond the
// caller's size limit gives no bytes and the reason in `why` ("is a folder, not a file"), which
// the caller puts after the asset's name. Nothing here throws.
namespace engine {

class FileReader {
public:
    // Larger than any data file of the game by far; a caller with a tighter bound passes its own.
    static constexpr std::uintmax_t kDefaultLimit = 64u << 20;

    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file,
                                                              std::string& why,
                                                              std::uintmax_t limit = kDefaultLimit);
    static std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& why,
                                               std::uintmax_t limit = kDefaultLimit);
};

}  // namespace engine
