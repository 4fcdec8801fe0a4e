#pragma once

#include <optional>
#include <string_view>

// AnalyticsFile: the record the outside SDKs keep until real ones replace them — one JSON line per
// call, {"event": ..., "level": N (when there is one), "time": ISO-8601 UTC}, appended to
// analytics.jsonl in the user's data folder (created when missing). A failed write is reported
// with one console warning and the game goes on; the next failure is reported again after a
// write succeeded or when the data folder changed.
class AnalyticsFile {
public:
    static void Append(std::string_view event, std::optional<int> level = std::nullopt);

    static constexpr const char* kFileName = "analytics.jsonl";
};
