#include "Global/Sdk/AnalyticsFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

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

// A full file becomes FILE.1 (replacing the one before) and a new one starts, so the record keeps
// the latest events and never holds more than twice the limit.
void RotateWhenFull(const fs::path& file) {
    std::error_code error;
    if (fs::file_size(file, error) < AnalyticsFile::kMaxBytes || error) return;
    fs::path older = file;
    older += ".1";
    fs::rename(file, older, error);
}

// Empty on success, else what went wrong.
std::string WriteLine(const fs::path& file, const std::string& line) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) return "cannot create the folder: " + error.message();
    RotateWhenFull(file);
    std::ofstream out(file, std::ios::app);
    if (!out) return "cannot open the file for appending";
    out << line << '\n';
    out.flush();
    if (!out) return "the write failed";
    return "";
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
