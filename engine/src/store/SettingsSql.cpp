/*
 * Thin helpers over SQLite's C API: they prepare, bind, step and read text, and word what the
 * console says. A statement typically passes through Prepare, BindText, StepWaiting and ColumnText
 * in that order. SQLite's result codes are handed back to the caller, which decides what a failure
 * means.
 */
#include "store/SettingsSql.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/Console.h"

namespace engine::settings {

bool IsBusy(int rc) {
    // SQLite keeps the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517 (0x205), and
    // masking leaves 5, SQLITE_BUSY.
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int StepWaiting(sqlite3_stmt* statement) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    int rc = sqlite3_step(statement);
    while (IsBusy(rc) && Clock::now() < deadline) {
        sqlite3_reset(statement);  // keeps the bindings
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rc = sqlite3_step(statement);
    }
    return rc;
}

Statement Prepare(sqlite3* connection, const char* sql, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    return Statement(statement);
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null data pointer binds SQL NULL, and an empty string_view may have one.
    const char* data = text.empty() ? "" : text.data();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so `text` need not outlive this call.
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    // The byte count is asked after the text, so it measures the UTF-8 form and keeps embedded
    // NULs.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::string Quoted(std::string_view key) {
    std::string out = "\"";
    for (const char c : key) {
        // Bytes from 0x80 up pass unchanged, so UTF-8 keys stay readable.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void WarnNotSaved(const std::string& why) {
    Console::LogWarning("Settings: " + why + "; settings will not be saved this session");
}

}  // namespace engine::settings
