/*
 * Reads a whole file into memory as bytes or text, through one shared template. On failure the
 * result is empty and `why` holds a phrase without the file's name, which the caller puts in
 * front.
 */
#include "engine/data/FileReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Bytes(std::uintmax_t n) {
    std::string digits = std::to_string(n);
    // Commas go in from the right, so the positions still to come do not shift: 1234567 becomes
    // "1234,567" at 4, then "1,234,567" at 1.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return digits + " bytes";
}

// Reads into any byte container; the checks come before the open so that a folder or a device is
// named as such rather than as a failed read halfway through.
template <class Container>
std::optional<Container> Read(const fs::path& file, std::string& why, std::uintmax_t limit) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Tested before `ec`, since a missing file may set an error code too and would then get the
    // vaguer message below.
    if (file.empty() || status.type() == fs::file_type::not_found) {
        why = "no such file";
        return std::nullopt;
    }
    if (ec) {
        why = "cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    if (status.type() == fs::file_type::directory) {
        why = "is a folder, not a file";
        return std::nullopt;
    }
    if (status.type() != fs::file_type::regular) {
        why = "is a device or pipe, not a file";
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        why = "cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    // Checked before the buffer is made, so an oversized file costs no memory. A file of exactly
    // `limit` bytes is still read.
    if (size > limit) {
        why = "is " + Bytes(size) + ", more than the " + Bytes(limit) + " read for a file of this kind";
        return std::nullopt;
    }
    // The deleter closes the file on every way out, including the early return after a failed
    // read.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) {
        why = "cannot be opened (" + std::string(std::strerror(errno)) + ")";
        return std::nullopt;
    }
    // Sized from the earlier check, so a file that grows meanwhile is read only up to its old
    // size.
    Container bytes(static_cast<std::size_t>(size), 0);
    // An empty file skips the read and gives an empty container, which callers can tell from the
    // nullopt of a failure.
    const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), in.get());
    if (std::ferror(in.get())) {
        why = "cannot be read (" + std::string(std::strerror(errno)) + ")";
        return std::nullopt;
    }
    // A file that shrank while it was read is taken as it was found.
    bytes.resize(got);
    return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> FileReader::ReadBytes(const fs::path& file, std::string& why,
                                                               std::uintmax_t limit) {
    return Read<std::vector<std::uint8_t>>(file, why, limit);
}

std::optional<std::string> FileReader::ReadText(const fs::path& file, std::string& why,
                                                std::uintmax_t limit) {
    return Read<std::string>(file, why, limit);
}

}  // namespace engine
