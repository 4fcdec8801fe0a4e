#include "Global/Sdk/AnalyticsFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include <engine/core/Console.h>
#include <engine/data/Paths.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The file whose failure was last reported; empty after a write succeeds.
fs::path failureReportedFor;

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

// The record stays open between events: opening, checking and closing it for each line cost a
// level's build frame five system calls. Before each line the path is looked up once more, so a
// file moved aside, deleted or replaced behind the game's back (or a new data folder) is opened
// afresh, and its size read there decides the rotation. Every line is written through to the
// file at once, as before.
struct OpenRecord {
    fs::path file;
    std::FILE* stream = nullptr;
    dev_t device = 0;
    ino_t inode = 0;

    ~OpenRecord() { Close(); }
    void Close() {
        if (stream) std::fclose(stream);
        stream = nullptr;
    }
    // Whether `stream` is still the file at `file`; its size then.
    bool StillThere(std::uintmax_t& size) const {
        struct stat at {};
        if (!stream || ::stat(file.c_str(), &at) != 0) return false;
        size = static_cast<std::uintmax_t>(at.st_size);
        return at.st_dev == device && at.st_ino == inode;
    }
    std::string Open(const fs::path& path) {
        Close();
        file = path;
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        if (error) return "cannot create the folder: " + error.message();
        stream = std::fopen(file.c_str(), "a");
        if (!stream) return "cannot open the file for appending";
        struct stat opened {};
        if (::fstat(fileno(stream), &opened) != 0) {
            Close();
            return "cannot open the file for appending";
        }
        device = opened.st_dev;
        inode = opened.st_ino;
        return "";
    }
};

OpenRecord record;

// A full file becomes FILE.1 (replacing the one before) and a new one starts, so the record keeps
// the latest events and never holds more than twice the limit.
void RotateWhenFull(const fs::path& file, std::uintmax_t size) {
    if (size < AnalyticsFile::kMaxBytes) return;
    record.Close();
    std::error_code error;
    fs::path older = file;
    older += ".1";
    fs::rename(file, older, error);
}

// Empty on success, else what went wrong.
std::string WriteLine(const fs::path& file, const std::string& line) {
    std::uintmax_t size = 0;
    if (record.file != file || !record.StillThere(size)) {
        if (const std::string why = record.Open(file); !why.empty()) return why;
        record.StillThere(size);
    }
    RotateWhenFull(file, size);
    if (!record.stream) {
        if (const std::string why = record.Open(file); !why.empty()) return why;
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), record.stream) == line.size() &&
                         std::fputc('\n', record.stream) != EOF && std::fflush(record.stream) == 0;
    if (written) return "";
    record.Close();
    return "the write failed";
}

}  // namespace

void AnalyticsFile::Append(std::string_view event, std::optional<int> level) {
    nlohmann::json line;
    line["event"] = event;
    if (level) line["level"] = *level;
    line["time"] = UtcNow();
    const fs::path file = engine::Paths::DataFolder() / kFileName;
    const std::string why = WriteLine(file, line.dump());
    if (why.empty()) {
        failureReportedFor.clear();
        return;
    }
    if (failureReportedFor == file) return;
    failureReportedFor = file;
    engine::Console::LogWarning("analytics: " + file.string() + ": " + why + "; the event \"" +
                                std::string(event) +
                                "\" and later ones are not recorded until a write succeeds");
}
