#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// AnalyticsFile: the record the outside SDKs keep until real ones replace them — one JSON line per
// call, {"event": ..., "level": N (when there is one), "time": ISO-8601 UTC}, appended to
// analytics.jsonl in the user's data folder (created when missing). A failed write is reported
// with one console warning and the game goes on; the next failure is reported again after a
// write succeeded or when the data folder changed. The record is bounded: see kMaxBytes.
class AnalyticsFile {
public:
    static void Append(std::string_view event, std::optional<int> level = std::nullopt);

    static constexpr const char* kFileName = "analytics.jsonl";
    // Beyond this the file is moved to analytics.jsonl.1 and a new one begun: about 4,000 events.
    static constexpr std::uintmax_t kMaxBytes = 256 * 1024;
};
