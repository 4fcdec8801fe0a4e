/*
 * Keeps typed settings as rows of one SQLite table, in a file or in memory. Open decides which: it
 * checks whose the file is, opens it, moves a damaged one aside, and falls back to an in-memory
 * copy when the file cannot be written. Getters read through Db::Find and setters write through
 * Db::Store and Db::Write, on statements prepared once per connection by Db::Make. A row carries
 * its type beside its value, and a getter gives the caller's default when either does not fit.
 * Failed reads and writes go to the console, not to the caller.
 */
#include "engine/store/SettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <system_error>

#include "engine/core/Console.h"
#include "engine/data/Paths.h"
#include "store/SettingsFileCheck.h"
#include "store/SettingsSetAside.h"
#include "store/SettingsSql.h"

namespace engine {
namespace {

using namespace settings;  // the store's own parts (store/Settings*.h)

namespace fs = std::filesystem;

// The type column. A key holds one value of one of these.
enum class ValueType : sqlite3_int64 { Int = 1, Float = 2, String = 3 };

bool MakeParentFolder(const std::string& path, std::string& error) {
    const fs::path parent = fs::path(path).parent_path();
    // A bare name such as "settings.db" has no parent; it lands in the working directory and there
    // is no folder to create.
    if (parent.empty()) return true;
    std::error_code ec;
    // The return value is no test of success, since it is also false when the folder already
    // exists; only `ec` tells a failure.
    fs::create_directories(parent, ec);
    if (ec) error = "cannot create the folder " + parent.string() + ": " + ec.message();
    return !ec;
}

// Device and inode together name a file whatever its path. While the connection holds the old file
// open its inode cannot be reused, so a replacement under the same path compares unequal.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Gives nullopt when the path cannot be looked up, which compares unequal to any recorded
// identity; that is how StillOnDisk notices a removed file.
std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

// ---- reading values ----------------------------------------------------------------------------

struct StoredValue {
    // The raw column, which may hold a number that ValueType does not name; IsKnownType tells.
    sqlite3_int64 type = 0;
    int storage = SQLITE_NULL;  // SQLite's own class of the value column
    // SQLite converts on request, so this and `real` are filled for every row but mean something
    // only when `storage` says the value is a number.
    sqlite3_int64 integer = 0;
    double real = 0.0;
    std::string text;
};

// Words a bad value for the console. Text and binary content is named by kind only and never
// printed.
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

// The table accepts any integer as a type, so a row can carry one that no getter here understands.
bool IsKnownType(sqlite3_int64 type) {
    return type == static_cast<sqlite3_int64>(ValueType::Int) ||
           type == static_cast<sqlite3_int64>(ValueType::Float) ||
           type == static_cast<sqlite3_int64>(ValueType::String);
}

bool Holds(const StoredValue& stored, ValueType type) {
    return stored.type == static_cast<sqlite3_int64>(type);
}

// Row by row, not a page copy: a page copy takes the file's header along, and a header that marks
// the file as written by a newer SQLite makes the in-memory copy read-only too.
void CopyRows(sqlite3* from, sqlite3* to) {
    // `to` must already have its settings table, or the second Prepare fails and nothing is
    // copied.
    int rc = SQLITE_OK;
    const Statement read = Prepare(from, "SELECT key, type, value FROM settings", rc);
    if (rc != SQLITE_OK) return;
    const Statement write =
        Prepare(to, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)", rc);
    if (rc != SQLITE_OK) return;
    while (sqlite3_step(read.get()) == SQLITE_ROW) {
        // Made anew for each row: its destructor resets the statement, which SQLite requires
        // before parameters can be bound again.
        const InUse use(write);
        // Binding the column's own value keeps its storage class, and the value column declares no
        // type that would convert it. A NULL standing for NaN, or a value of the wrong class,
        // therefore arrives as it was and is judged by the getters as usual.
        for (int column = 0; column < 3; ++column)
            sqlite3_bind_value(use.get(), column + 1, sqlite3_column_value(read.get(), column));
        sqlite3_step(use.get());
    }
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
    // Mutable because the const getters add to it; std::less<> lets `contains` take a string_view
    // without building a string.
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

// Prepares the four statements and takes over the connection. On failure it returns null with
// `error` set, and the connection is closed with the parameter, so the caller cannot go on using
// it. The settings table must exist beforehand, as SQLite resolves its columns while preparing.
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
        // The chain stops at the first failure, so the connection's message still belongs to the
        // statement that failed.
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
    // Owned at once, even before `rc` is looked at: a failed open can still hand back a connection
    // that has to be closed.
    Connection connection(raw);
    std::string error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    std::unique_ptr<Db> db;
    // The order matters: the table comes first, then the rows from `copyFrom`, then Make, which
    // prepares against the table and takes the connection away.
    if (rc == SQLITE_OK && sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK) {
        if (copyFrom != nullptr) CopyRows(copyFrom, raw);
        db = Make(std::move(connection), kMemoryPath, error);
    }
    // Only when SQLite cannot even allocate; the store then keeps nothing but the game goes on.
    if (!db) {
        Console::LogError("Settings: cannot create an in-memory store (" + error + "); nothing will be kept");
        // Its statements are all null; Find, Store, DeleteKey and DeleteAll test for that and
        // return early, so `db_` itself needs no null check.
        db = std::make_unique<Db>();
        db->name = kMemoryPath;
    }
    return db;
}

// Looks up one row and copies it out, since the column data is gone once `use` resets the
// statement on return. A missing key and a failed read both give nullopt; only the failure is
// logged.
std::optional<StoredValue> SettingsStore::Db::Find(std::string_view key) const {
    if (!select) return std::nullopt;
    const InUse use(select);
    sqlite3_stmt* s = use.get();
    int rc = BindText(s, 1, key);
    if (rc == SQLITE_OK) rc = StepWaiting(s);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Console::LogError("Settings: could not read " + Quoted(key) + " from " + name + ": " +
                          sqlite3_errmsg(connection.get()));
        return std::nullopt;
    }
    StoredValue stored;
    stored.type = sqlite3_column_int64(s, 0);
    // The class is asked before the value is read in other forms, because SQLite leaves it
    // undefined after a conversion.
    stored.storage = sqlite3_column_type(s, 1);
    stored.integer = sqlite3_column_int64(s, 1);
    stored.real = sqlite3_column_double(s, 1);
    if (stored.storage == SQLITE_TEXT) stored.text = ColumnText(s, 1);
    return stored;
}

// Once per key and session: a game reading the key every frame must not flood the console.
void SettingsStore::Db::ReportBadValue(std::string_view key, const StoredValue& stored,
                                       const char* expected) const {
    // The mark belongs to the key, not the value: a key that was warned about stays quiet even if
    // a different bad value turns up later.
    if (reported.contains(key)) return;
    reported.emplace(key);
    // `expected` is used only for a known type, which is why the getters pass "" when the type is
    // unknown.
    std::string what = IsKnownType(stored.type) ? Describe(stored) + ", which is not " + expected
                                                : "an unknown type " + std::to_string(stored.type);
    Console::LogWarning("Settings: " + name + ": " + Quoted(key) + " holds " + what +
                        "; reading the default instead");
}

// A file removed or replaced under an open connection takes every later write into an unlinked
// file that SQLite still reports as saved.
bool SettingsStore::Db::StillOnDisk(const std::string& what) const {
    // An in-memory store has no watched path and always passes.
    if (watchedPath.empty() || IdentityOf(watchedPath) == watched) return true;
    Console::LogError(
        "Settings: could not " + what + " " + name +
        ": the file was removed or replaced while the game ran; the change lasts until it quits");
    return false;
}

// Runs a bound write. With the file gone the change still goes into the open connection, so the
// session reads back what it wrote; StillOnDisk has written the one error for it.
void SettingsStore::Db::Write(sqlite3_stmt* statement, int rc, const std::string& what) {
    // Checked before the statement runs, so that a lost file is reported by its own message and a
    // failing step below does not add a second one.
    const bool onDisk = StillOnDisk(what);
    if (rc == SQLITE_OK) rc = StepWaiting(statement);
    // These statements return no rows, so success is SQLITE_DONE. A failed bind skipped the step
    // and still carries its own code, so it is reported here as well.
    if (onDisk && rc != SQLITE_DONE) {
        Console::LogError("Settings: could not " + what + " " + name + ": " +
                          sqlite3_errmsg(connection.get()));
    }
}

// Binds key and type, lets `bindValue` fill parameter 3, and runs the upsert. One row per key is
// kept: saving a string under a key that held an integer replaces both type and value.
template <class BindValue>
void SettingsStore::Db::Store(std::string_view key, ValueType type, BindValue bindValue) {
    if (!upsert) return;
    const InUse use(upsert);
    int rc = BindText(use.get(), 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(use.get(), 2, static_cast<sqlite3_int64>(type));
    if (rc == SQLITE_OK) rc = bindValue(use.get());
    // `what` ends in a preposition because Write appends the file name: could not save "volume" to
    // settings.db.
    Write(use.get(), rc, "save " + Quoted(key) + " to");
}

// ---- the store ---------------------------------------------------------------------------------

SettingsStore::SettingsStore(std::string path, std::unique_ptr<Db> db)
    : path_(std::move(path)), db_(std::move(db)) {}

// Defined here, where Db is complete, because destroying the unique_ptr needs the full type.
SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore(kMemoryPath, Db::Memory()));
}

// Never returns null. The other overload does so only for a file that is not a settings store, and
// this one then gives an empty in-memory store instead.
std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path) {
    std::string refusal;
    if (auto store = Open(path, refusal)) return store;
    WarnNotSaved(refusal + "; it is left as it is");
    return InMemory();
}

// Null, with `refusal` set, means the file belongs to something else. Every other failure still
// yields a working store in memory, with a warning already written.
std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path, std::string& refusal) {
    if (path == kMemoryPath) return InMemory();
    std::string error;
    if (path.empty()) error = "no settings file was named";
    if (error.empty() && !MakeParentFolder(path, error)) error = "cannot open " + path + " (" + error + ")";
    if (!error.empty()) {
        WarnNotSaved(error);
        return InMemory();
    }

    // Must come before OpenFile, which creates and sets up files. Only Foreign stops here; any
    // other verdict is left for the full open to settle.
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
        // SetAside has closed the connection and written its warning either way, so a failed move
        // goes to memory without another message.
        if (!SetAside(path, opened.result.reason, opened.connection)) return InMemory();
        // The path is free now, so this starts a new file. If that fails too, the verdict is not
        // Usable and the code goes on to the in-memory fallback below.
        opened = OpenFile(path);
    }
    std::unique_ptr<Db> db;
    // When Make fails the verdict stays Usable but the connection is gone and `error` is set; the
    // fallback below relies on both.
    if (opened.result.verdict == Verdict::Usable) db = Db::Make(std::move(opened.connection), path, error);
    if (db) {
        std::error_code ec;
        // Made absolute so that a later change of working directory does not make StillOnDisk look
        // at a different file.
        db->watchedPath = fs::absolute(path, ec).string();
        // Taken after the open, which creates a missing file, so there is something to identify.
        db->watched = IdentityOf(db->watchedPath);
        return std::unique_ptr<SettingsStore>(new SettingsStore(path, std::move(db)));
    }

    // Not writable now (a read-only file or folder, a lock held too long, a failing disk): the
    // session starts from what the file holds and keeps its changes in memory.
    const Connection reader =
        opened.result.verdict == Verdict::ReadOnly ? std::move(opened.connection) : OpenForReading(path);
    // `error` was empty up to Make, so text in it means the statements could not be prepared;
    // otherwise the reason comes from opening the file.
    const std::string why =
        "cannot write " + path + " (" + (error.empty() ? opened.result.reason : error) + ")";
    Console::LogWarning("Settings: " + why + "; " +
                        (reader ? "using the settings it holds, but changes" : "settings") +
                        " will not be saved this session");
    // Memory copies the rows before it returns, so `reader` may close here. A null reader gives an
    // empty store.
    return std::unique_ptr<SettingsStore>(new SettingsStore(kMemoryPath, Db::Memory(reader.get())));
}

std::string SettingsStore::DefaultPath() {
    return (Paths::DataFolder() / "settings.db").string();
}

// Returns the default quietly when the key is missing or holds another known type, and with a
// warning when the type is unknown or the value does not fit. A stored 3000000000 exceeds INT_MAX
// (2147483647), so it is reported instead of being truncated.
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
        // SetFloat writes a real number, but a row written by other means may hold a whole one; 5
        // reads as 5.0.
        case SQLITE_INTEGER:
            value = static_cast<double>(stored->integer);
            break;
        case SQLITE_NULL:
            return std::numeric_limits<float>::quiet_NaN();  // see SetFloat
        default:
            db_->ReportBadValue(key, *stored, "a number");
            return defaultValue;
    }
    // Converting a finite double beyond FLT_MAX, such as 1e300, to float is undefined, so it is
    // refused. Infinities pass, since a float can hold them.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
        db_->ReportBadValue(key, *stored, "within the range of a float");
        return defaultValue;
    }
    return static_cast<float>(value);
}

// An empty stored string is a value like any other and is returned as such, not replaced by the
// default.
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

// True for any row, even one whose type or value the getters refuse, so a getter may still return
// its default for a key that exists.
bool SettingsStore::HasKey(std::string_view key) const {
    return db_->Find(key).has_value();
}

// Goes by the type column alone: it can answer Int for a row whose value GetInt rejects. An
// unknown type gives nullopt, as a missing key does.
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

// Widening a float to double is exact, so GetFloat narrows it back to the same number.
void SettingsStore::SetFloat(std::string_view key, float value) {
    // SQLite keeps no NaN (it stores NULL instead), so a float row holding NULL reads back as NaN.
    db_->Store(key, ValueType::Float, [value](sqlite3_stmt* s) {
        return std::isnan(value) ? sqlite3_bind_null(s, 3) : sqlite3_bind_double(s, 3, value);
    });
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    db_->Store(key, ValueType::String, [value](sqlite3_stmt* s) { return BindText(s, 3, value); });
}

// Deleting a key that is not there matches no rows and still ends in SQLITE_DONE, so it is no
// error.
void SettingsStore::DeleteKey(std::string_view key) {
    if (!db_->erase) return;
    const InUse use(db_->erase);
    db_->Write(use.get(), BindText(use.get(), 1, key), "delete " + Quoted(key) + " from");
}

// Removes the rows but keeps the table, so the prepared statements stay valid.
void SettingsStore::DeleteAll() {
    if (!db_->eraseAll) return;
    const InUse use(db_->eraseAll);
    db_->Write(use.get(), SQLITE_OK, "clear");
}

}  // namespace engine
