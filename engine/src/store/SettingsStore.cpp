#include "engine/store/SettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "engine/core/Console.h"
#include "engine/data/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMemoryPath = ":memory:";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
// Files SQLite may keep beside a database; a file set aside takes them along, and none may be left
// behind to be replayed into the fresh file that takes its place.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxDamagedCopies = 10000;
constexpr int kBusyTimeoutMs = 2000;  // another instance of the game writing at the same moment

// The type column. A key holds one value of one of these.
enum class ValueType : sqlite3_int64 { Int = 1, Float = 2, String = 3 };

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

Statement Prepare(sqlite3* connection, const char* sql, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    return Statement(statement);
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null data pointer binds SQL NULL, and an empty string_view may have one.
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Keys come from outside; a newline or escape code in one must not forge or colour console lines.
std::string Quoted(std::string_view key) {
    std::string out = "\"";
    for (const char c : key) {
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

// ---- checking a file before trusting it --------------------------------------------------------

enum class Verdict {
    Usable,    // a settings store (or an empty file), set up for durable writes
    Damaged,   // a settings store whose bytes are damaged: set it aside
    Foreign,   // not a settings store at all (a text file, another program's database): hands off
    ReadOnly,  // a good store we may not write: use a copy of it
    Unusable,  // cannot be opened right now (no permission, locked, I/O): leave it alone
};

struct Verdicted {
    Verdict verdict = Verdict::Usable;
    std::string reason;
};

// Only these codes say the bytes themselves are wrong. A lock, a permission or an I/O error says
// nothing about the file, and moving a good store aside over one would reset the player's settings.
Verdicted Failure(sqlite3* connection, int rc) {
    const int primary = rc & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {damaged ? Verdict::Damaged : Verdict::Unusable, sqlite3_errmsg(connection)};
}

// The full check, not quick_check: that one leaves out whether an index matches its table, and a
// damaged key index passes it while every read by key then fails. A settings file is a few pages.
Verdicted CheckIntegrity(sqlite3* connection) {
    int rc = SQLITE_OK;
    const Statement check = Prepare(connection, "PRAGMA integrity_check(1)", rc);
    if (rc != SQLITE_OK) return Failure(connection, rc);
    rc = sqlite3_step(check.get());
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
        if (const int rc = sqlite3_exec(connection, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            return Failure(connection, rc);
        }
    }
    return {};
}

struct OpenedFile {
    Connection connection;
    Verdicted result;
};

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

OpenedFile OpenFile(const std::string& path) {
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

// Whether the file is ours to open, decided from the main file alone, opened immutable: nothing is
// locked, created or replayed (SQLite would otherwise replay a -wal lying beside another program's
// database into it). Damage is left for the full open to find.
Verdicted CheckOwner(const std::string& path) {
    if (!StartsLikeADatabase(path)) return {Verdict::Foreign, "it is not an SQLite database"};
    std::error_code ec;
    if (fs::file_size(path, ec) == 0 || ec) return {};
    const OpenedFile opened = OpenChecked(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (opened.result.verdict == Verdict::Foreign) return opened.result;
    return {};
}

// A connection that only reads, for a store that cannot be written; null unless it is a good store.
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

void WarnNotSaved(const std::string& why) {
    Console::LogWarning("Settings: " + why + "; settings will not be saved this session");
}

// ---- setting a damaged file aside --------------------------------------------------------------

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

// Moves a damaged file to the first free "<path>.damaged-<n>" and writes the one warning of this
// open either way. False when it could not be moved.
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

bool MakeParentFolder(const std::string& path, std::string& error) {
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) error = "cannot create the folder " + parent.string() + ": " + ec.message();
    return !ec;
}

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

// ---- reading values ----------------------------------------------------------------------------

struct StoredValue {
    sqlite3_int64 type = 0;
    int storage = SQLITE_NULL;  // SQLite's own class of the value column
    sqlite3_int64 integer = 0;
    double real = 0.0;
    std::string text;
};

std::string Describe(const StoredValue& stored) {
    switch (stored.storage) {
        case SQLITE_INTEGER:
            return "the integer " + std::to_string(stored.integer);
        case SQLITE_FLOAT: {
            char number[32];
            std::snprintf(number, sizeof number, "%.9g", stored.real);
            return std::string("the number ") + number;
        }
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "binary data";
        default:
            return "no value";
    }
}

bool IsKnownType(sqlite3_int64 type) {
    return type == static_cast<sqlite3_int64>(ValueType::Int) ||
           type == static_cast<sqlite3_int64>(ValueType::Float) ||
           type == static_cast<sqlite3_int64>(ValueType::String);
}

bool Holds(const StoredValue& stored, ValueType type) {
    return stored.type == static_cast<sqlite3_int64>(type);
}

}  // namespace

// ---- the connection and its statements ---------------------------------------------------------

struct SettingsStore::Db {
    Connection connection;  // declared first: the statements are finalized before it closes
    Statement select;
    Statement upsert;
    Statement erase;
    Statement eraseAll;
    std::string name;                     // the file as the game named it, or ":memory:"
    std::string watchedPath;              // the same file as an absolute path, empty in memory
    std::optional<FileIdentity> watched;  // the file the connection writes to
    mutable std::set<std::string, std::less<>> reported;  // keys already warned about this session

    static std::unique_ptr<Db> Make(Connection connection, std::string name, std::string& error);
    static std::unique_ptr<Db> Memory(sqlite3* copyFrom = nullptr);

    std::optional<StoredValue> Find(std::string_view key) const;
    void ReportBadValue(std::string_view key, const StoredValue& stored, const char* expected) const;
    template <class BindValue>
    void Store(std::string_view key, ValueType type, BindValue bindValue);
    void Write(sqlite3_stmt* statement, int rc, const std::string& what);
    bool StillOnDisk(const std::string& what) const;
};

std::unique_ptr<SettingsStore::Db> SettingsStore::Db::Make(Connection connection, std::string name,
                                                           std::string& error) {
    auto db = std::make_unique<Db>();
    int rc = SQLITE_OK;
    sqlite3* c = connection.get();
    db->select = Prepare(c, "SELECT type, value FROM settings WHERE key = ?1", rc);
    if (rc == SQLITE_OK) {
        db->upsert = Prepare(c,
                             "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                             rc);
    }
    if (rc == SQLITE_OK) db->erase = Prepare(c, "DELETE FROM settings WHERE key = ?1", rc);
    if (rc == SQLITE_OK) db->eraseAll = Prepare(c, "DELETE FROM settings", rc);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(c);
        return nullptr;
    }
    db->connection = std::move(connection);
    db->name = std::move(name);
    return db;
}

// An in-memory store, optionally starting as a copy of an open database.
std::unique_ptr<SettingsStore::Db> SettingsStore::Db::Memory(sqlite3* copyFrom) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(kMemoryPath, &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection connection(raw);
    std::string error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    if (rc == SQLITE_OK && copyFrom != nullptr) {
        if (sqlite3_backup* copy = sqlite3_backup_init(raw, "main", copyFrom, "main")) {
            sqlite3_backup_step(copy, -1);
            sqlite3_backup_finish(copy);
        }
    }
    std::unique_ptr<Db> db;
    if (rc == SQLITE_OK && sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK) {
        db = Make(std::move(connection), kMemoryPath, error);
    }
    // Only when SQLite cannot even allocate; the store then keeps nothing but the game goes on.
    if (!db) {
        Console::LogError("Settings: cannot create an in-memory store (" + error + "); nothing will be kept");
        db = std::make_unique<Db>();
        db->name = kMemoryPath;
    }
    return db;
}

std::optional<StoredValue> SettingsStore::Db::Find(std::string_view key) const {
    if (!select) return std::nullopt;
    const InUse use(select);
    sqlite3_stmt* s = use.get();
    int rc = BindText(s, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Console::LogError("Settings: could not read " + Quoted(key) + " from " + name + ": " +
                          sqlite3_errmsg(connection.get()));
        return std::nullopt;
    }
    StoredValue stored;
    stored.type = sqlite3_column_int64(s, 0);
    stored.storage = sqlite3_column_type(s, 1);
    stored.integer = sqlite3_column_int64(s, 1);
    stored.real = sqlite3_column_double(s, 1);
    if (stored.storage == SQLITE_TEXT) stored.text = ColumnText(s, 1);
    return stored;
}

// Once per key and session: a game reading the key every frame must not flood the console.
void SettingsStore::Db::ReportBadValue(std::string_view key, const StoredValue& stored,
                                       const char* expected) const {
    if (reported.contains(key)) return;
    reported.emplace(key);
    std::string what = IsKnownType(stored.type) ? Describe(stored) + ", which is not " + expected
                                                : "an unknown type " + std::to_string(stored.type);
    Console::LogWarning("Settings: " + name + ": " + Quoted(key) + " holds " + what +
                        "; reading the default instead");
}

// A file removed or replaced under an open connection takes every later write into an unlinked
// file that SQLite still reports as saved.
bool SettingsStore::Db::StillOnDisk(const std::string& what) const {
    if (watchedPath.empty() || IdentityOf(watchedPath) == watched) return true;
    Console::LogError(
        "Settings: could not " + what + " " + name +
        ": the file was removed or replaced while the game ran; the change lasts until it quits");
    return false;
}

// Runs a bound write. With the file gone the change still goes into the open connection, so the
// session reads back what it wrote; StillOnDisk has written the one error for it.
void SettingsStore::Db::Write(sqlite3_stmt* statement, int rc, const std::string& what) {
    const bool onDisk = StillOnDisk(what);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (onDisk && rc != SQLITE_DONE) {
        Console::LogError("Settings: could not " + what + " " + name + ": " +
                          sqlite3_errmsg(connection.get()));
    }
}

template <class BindValue>
void SettingsStore::Db::Store(std::string_view key, ValueType type, BindValue bindValue) {
    if (!upsert) return;
    const InUse use(upsert);
    int rc = BindText(use.get(), 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(use.get(), 2, static_cast<sqlite3_int64>(type));
    if (rc == SQLITE_OK) rc = bindValue(use.get());
    Write(use.get(), rc, "save " + Quoted(key) + " to");
}

// ---- the store ---------------------------------------------------------------------------------

SettingsStore::SettingsStore(std::string path, std::unique_ptr<Db> db)
    : path_(std::move(path)), db_(std::move(db)) {}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore(kMemoryPath, Db::Memory()));
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path) {
    std::string refusal;
    if (auto store = Open(path, refusal)) return store;
    WarnNotSaved(refusal + "; it is left as it is");
    return InMemory();
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path, std::string& refusal) {
    if (path == kMemoryPath) return InMemory();
    std::string error;
    if (path.empty()) error = "no settings file was named";
    if (error.empty() && !MakeParentFolder(path, error)) error = "cannot open " + path + " (" + error + ")";
    if (!error.empty()) {
        WarnNotSaved(error);
        return InMemory();
    }

    if (const Verdicted owner = CheckOwner(path); owner.verdict == Verdict::Foreign) {
        refusal = path + " is not a settings file (" + owner.reason + ")";
        return nullptr;
    }
    OpenedFile opened = OpenFile(path);
    if (opened.result.verdict == Verdict::Foreign) {  // another program's tables only in its log
        refusal = path + " is not a settings file (" + opened.result.reason + ")";
        return nullptr;
    }
    if (opened.result.verdict == Verdict::Damaged) {
        if (!SetAside(path, opened.result.reason, opened.connection)) return InMemory();
        opened = OpenFile(path);
    }
    std::unique_ptr<Db> db;
    if (opened.result.verdict == Verdict::Usable) db = Db::Make(std::move(opened.connection), path, error);
    if (db) {
        std::error_code ec;
        db->watchedPath = fs::absolute(path, ec).string();
        db->watched = IdentityOf(db->watchedPath);
        return std::unique_ptr<SettingsStore>(new SettingsStore(path, std::move(db)));
    }

    // Not writable now (a read-only file or folder, a lock held too long, a failing disk): the
    // session starts from what the file holds and keeps its changes in memory.
    const Connection reader =
        opened.result.verdict == Verdict::ReadOnly ? std::move(opened.connection) : OpenForReading(path);
    const std::string why =
        "cannot write " + path + " (" + (error.empty() ? opened.result.reason : error) + ")";
    Console::LogWarning("Settings: " + why + "; " +
                        (reader ? "using the settings it holds, but changes" : "settings") +
                        " will not be saved this session");
    return std::unique_ptr<SettingsStore>(new SettingsStore(kMemoryPath, Db::Memory(reader.get())));
}

std::string SettingsStore::DefaultPath() {
    return (Paths::DataFolder() / "settings.db").string();
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto stored = db_->Find(key);
    if (!stored) return defaultValue;
    if (!IsKnownType(stored->type)) db_->ReportBadValue(key, *stored, "");
    if (!Holds(*stored, ValueType::Int)) return defaultValue;
    if (stored->storage != SQLITE_INTEGER || stored->integer < INT_MIN || stored->integer > INT_MAX) {
        db_->ReportBadValue(key, *stored, "a 32-bit integer");
        return defaultValue;
    }
    return static_cast<int>(stored->integer);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto stored = db_->Find(key);
    if (!stored) return defaultValue;
    if (!IsKnownType(stored->type)) db_->ReportBadValue(key, *stored, "");
    if (!Holds(*stored, ValueType::Float)) return defaultValue;
    double value = 0.0;
    switch (stored->storage) {
        case SQLITE_FLOAT:
            value = stored->real;
            break;
        case SQLITE_INTEGER:
            value = static_cast<double>(stored->integer);
            break;
        case SQLITE_NULL:
            return std::numeric_limits<float>::quiet_NaN();  // see SetFloat
        default:
            db_->ReportBadValue(key, *stored, "a number");
            return defaultValue;
    }
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
        db_->ReportBadValue(key, *stored, "within the range of a float");
        return defaultValue;
    }
    return static_cast<float>(value);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto stored = db_->Find(key);
    if (!stored) return std::string(defaultValue);
    if (!IsKnownType(stored->type)) db_->ReportBadValue(key, *stored, "");
    if (!Holds(*stored, ValueType::String)) return std::string(defaultValue);
    if (stored->storage != SQLITE_TEXT) {
        db_->ReportBadValue(key, *stored, "text");
        return std::string(defaultValue);
    }
    return stored->text;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return db_->Find(key).has_value();
}

std::optional<SettingsStore::Type> SettingsStore::TypeOf(std::string_view key) const {
    const auto stored = db_->Find(key);
    if (!stored) return std::nullopt;
    if (Holds(*stored, ValueType::Int)) return Type::Int;
    if (Holds(*stored, ValueType::Float)) return Type::Float;
    if (Holds(*stored, ValueType::String)) return Type::String;
    return std::nullopt;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    db_->Store(key, ValueType::Int, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    // SQLite keeps no NaN (it stores NULL instead), so a float row holding NULL reads back as NaN.
    db_->Store(key, ValueType::Float, [value](sqlite3_stmt* s) {
        return std::isnan(value) ? sqlite3_bind_null(s, 3) : sqlite3_bind_double(s, 3, value);
    });
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    db_->Store(key, ValueType::String, [value](sqlite3_stmt* s) { return BindText(s, 3, value); });
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (!db_->erase) return;
    const InUse use(db_->erase);
    db_->Write(use.get(), BindText(use.get(), 1, key), "delete " + Quoted(key) + " from");
}

void SettingsStore::DeleteAll() {
    if (!db_->eraseAll) return;
    const InUse use(db_->eraseAll);
    db_->Write(use.get(), SQLITE_OK, "clear");
}

}  // namespace engine
