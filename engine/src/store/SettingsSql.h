#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

// What the settings store's parts (the file check, the set-aside, the reads and writes) share of
// SQLite: owned connections and statements, binding and reading text, and the console's words.
namespace engine::settings {

constexpr const char* kMemoryPath = ":memory:";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

struct ConnectionCloser {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a statement when a call is done with it: a statement left mid-read keeps a read
// transaction open, which pins an old snapshot and stops the log from being checkpointed.
class InUse {
public:
    explicit InUse(const Statement& statement) : statement_(statement.get()) {}
    ~InUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

// How long a call waits for another process writing the same file (another instance of the game
// started at the same moment) before it gives up.
constexpr int kBusyTimeoutMs = 2000;

// Whether `rc` says another connection holds the file now, which waiting may cure.
bool IsBusy(int rc);

// Runs a statement to its end, waiting for another writer: SQLite's busy handler waits for most
// locks, but where waiting inside could deadlock (a read turning into a write, a stale snapshot)
// it returns at once, and the statement is then run again from the start, up to kBusyTimeoutMs.
int StepWaiting(sqlite3_stmt* statement);

Statement Prepare(sqlite3* connection, const char* sql, int& rc);
int BindText(sqlite3_stmt* statement, int index, std::string_view text);
std::string ColumnText(sqlite3_stmt* statement, int column);

// A key as the console shows it: quoted, control characters escaped. Keys come from outside; a
// newline or escape code in one must not forge or colour console lines.
std::string Quoted(std::string_view key);

// The one warning of a session whose settings stay in memory.
void WarnNotSaved(const std::string& why);

}  // namespace engine::settings
