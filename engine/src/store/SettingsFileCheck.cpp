#include "store/SettingsFileCheck.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

namespace engine::settings {

namespace {

namespace fs = std::filesystem;

// Only these codes say the bytes themselves are wrong. A lock, a permission or an I/O error says
// nothing about the file, and moving a good store aside over one would reset the player's settings.
Verdicted Failure(sqlite3* connection, int rc) {
    const int primary = rc & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {damaged ? Verdict::Damaged : Verdict::Unusable, sqlite3_errmsg(connection), IsBusy(rc)};
}

// The full check, not quick_check: that one leaves out whether an index matches its table, and a
// damaged key index passes it while every read by key then fails. A settings file is a few pages.
Verdicted CheckIntegrity(sqlite3* connection) {
    int rc = SQLITE_OK;
    const Statement check = Prepare(connection, "PRAGMA integrity_check(1)", rc);
    if (rc != SQLITE_OK) return Failure(connection, rc);
    rc = StepWaiting(check.get());
    if (rc != SQLITE_ROW) return Failure(connection, rc);
    const std::string result = ColumnText(check.get(), 0);
    if (result != "ok") return {Verdict::Damaged, "integrity check: " + result};
    return {};
}

struct Column {
    std::string name;
    std::string declaredType;
    bool primaryKey = false;
    friend bool operator==(const Column&, const Column&) = default;
};

Verdicted CheckColumns(sqlite3* connection) {
    static const std::vector<Column> kExpected = {
        {"key", "TEXT", true}, {"type", "INTEGER", false}, {"value", "", false}};
    int rc = SQLITE_OK;
    const Statement info = Prepare(connection, "PRAGMA table_info(settings)", rc);
    if (rc != SQLITE_OK) return Failure(connection, rc);
    std::vector<Column> columns;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        columns.push_back(
            {ColumnText(info.get(), 1), ColumnText(info.get(), 2), sqlite3_column_int(info.get(), 5) != 0});
    }
    if (rc != SQLITE_DONE) return Failure(connection, rc);
    if (columns != kExpected)
        return {Verdict::Foreign, "it is another program's database with a settings table"};
    return {};
}

// Another program's database (even a good one) is not ours to write into.
Verdicted CheckSchema(sqlite3* connection) {
    static const std::set<std::string> kOurs = {"table settings", "index sqlite_autoindex_settings_1"};
    int rc = SQLITE_OK;
    const Statement schema = Prepare(connection, "SELECT type, name FROM sqlite_master", rc);
    if (rc != SQLITE_OK) return Failure(connection, rc);
    std::set<std::string> objects;
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
        objects.insert(ColumnText(schema.get(), 0) + " " + ColumnText(schema.get(), 1));
    }
    if (rc != SQLITE_DONE) return Failure(connection, rc);
    if (objects.empty()) return {};  // a new or empty file: the table is made below
    if (objects != kOurs) return {Verdict::Foreign, "it is another program's database"};
    return CheckColumns(connection);
}

Verdicted MakeDurableStore(sqlite3* connection) {
    // WAL with synchronous=FULL syncs the log at every commit, so each write is on the disk when
    // the call returns; where WAL is not available the rollback journal is just as durable.
    const char* const kSetup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kCreateTable};
    for (const char* sql : kSetup) {
        int rc = SQLITE_OK;
        const Statement statement = Prepare(connection, sql, rc);
        if (rc == SQLITE_OK) rc = StepWaiting(statement.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Failure(connection, rc);
    }
    return {};
}

// Every SQLite database starts with these 16 bytes. A file that does not (a text file, a picture,
// random bytes) was never a settings store, and moving it aside would lose something of the user's.
constexpr char kSqliteHeader[] = "SQLite format 3";  // with its terminating NUL: 16 bytes

bool StartsLikeADatabase(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // SQLite will say why it cannot be read
    char start[sizeof kSqliteHeader] = {};
    in.read(start, sizeof start);
    const auto read = static_cast<std::size_t>(in.gcount());
    return std::memcmp(start, kSqliteHeader, read) == 0;  // empty, or a store cut short, or a store
}

// Opens and checks a file, changing nothing in it yet.
OpenedFile OpenChecked(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    OpenedFile opened{Connection(raw), {}};
    if (rc != SQLITE_OK) {
        opened.result = {Verdict::Unusable, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
        return opened;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Closing the last connection checkpoints the log into the file and truncates it; a file that
    // turns out damaged must be set aside with its log exactly as it was found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    opened.result = CheckIntegrity(raw);
    if (opened.result.verdict == Verdict::Usable) opened.result = CheckSchema(raw);
    return opened;
}

std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("/-._~", c) != nullptr) {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

OpenedFile OpenOnce(const std::string& path) {
    OpenedFile opened = OpenChecked(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (opened.result.verdict != Verdict::Usable) return opened;
    sqlite3* connection = opened.connection.get();
    // SQLite opens a file it may not write read-only without saying so.
    if (sqlite3_db_readonly(connection, "main") == 1) {
        opened.result = {Verdict::ReadOnly, "the file is read-only"};
        return opened;
    }
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    opened.result = MakeDurableStore(connection);
    return opened;
}

}  // namespace

OpenedFile OpenFile(const std::string& path) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    OpenedFile opened = OpenOnce(path);
    while (opened.result.busy && Clock::now() < deadline) {
        opened.connection.reset();  // a fresh connection: the other game may have changed the file's mode
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        opened = OpenOnce(path);
    }
    return opened;
}

Verdicted CheckOwner(const std::string& path) {
    if (!StartsLikeADatabase(path)) return {Verdict::Foreign, "it is not an SQLite database"};
    std::error_code ec;
    if (fs::file_size(path, ec) == 0 || ec) return {};
    const OpenedFile opened = OpenChecked(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (opened.result.verdict == Verdict::Foreign) return opened.result;
    return {};
}

Connection OpenForReading(const std::string& path) {
    OpenedFile opened = OpenChecked(path, SQLITE_OPEN_READONLY);
    // Reading a WAL file needs its -shm beside it, which a read-only folder may not let SQLite
    // create. With no log there is nothing beyond the file itself, which can then be read as is.
    if (opened.result.verdict == Verdict::Unusable) {
        std::error_code noLog;
        const auto logSize = fs::file_size(path + "-wal", noLog);
        if (noLog || logSize == 0) {
            opened = OpenChecked(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        }
    }
    if (opened.result.verdict != Verdict::Usable) return nullptr;
    return std::move(opened.connection);
}

}  // namespace engine::settings
