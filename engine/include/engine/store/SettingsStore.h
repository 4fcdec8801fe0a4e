#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// SettingsStore: the player's key-value settings (level reached, sound switches, volumes).
// Int, float and string values by key; each key holds one value of one type, and writing a key
// with another type replaces it. Every write is durable when the call returns (SQLite in WAL mode
// with synchronous=FULL), so a crash never loses or corrupts a stored value.
//
// Open() uses one SQLite file. A file that is no settings store at all (a text file, random bytes,
// another program's database, even one with a table named settings) is refused and never touched:
// Open(path, refusal) returns null with one line saying so, Open(path) warns and keeps the session
// in memory. A settings store whose bytes are damaged is renamed aside, with its -wal/-shm/-journal
// files, to the first free "<path>.damaged-<n>", with one console warning naming both paths, and
// the store starts empty; nothing the player had is deleted. A file that cannot be written now (read-only
// file or folder, held locked by another process, failing disk) is left alone: the store is then an in-memory
// copy of what the file holds (empty if unreadable), with one warning, and changes last for the session.
// Open(path) never fails and nothing here throws. InMemory() is the same store without a file, for unit
// tests. Main thread only.
namespace engine {

class SettingsStore {
public:
    static std::unique_ptr<SettingsStore> Open(const std::string& path);  // creates folders as needed
    // The same, except that a file that is not a settings store gives null and `refusal` set
    // ("notes.txt is not a settings file (it is not an SQLite database)").
    static std::unique_ptr<SettingsStore> Open(const std::string& path, std::string& refusal);
    static std::unique_ptr<SettingsStore> InMemory();  // also Open(":memory:")
    ~SettingsStore();

    // Reading: the default when the key is missing or holds another type (GetInt of a key written
    // with SetFloat gives the default; nothing converts). A stored value that does not fit its type
    // (written by another program: an integer beyond 32 bits, text in a number) also reads as the
    // default, with one console warning per key and session; the read leaves the row as it is.
    // A NaN written with SetFloat reads back as NaN.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    // The type a key was written with; nullopt when it is missing or of a type no Set writes.
    enum class Type { Int, Float, String };
    std::optional<Type> TypeOf(std::string_view key) const;

    // Writing: durable at once. A failed write (disk full, file removed) writes a console error
    // naming the key and the file, and the game goes on; after a removal the value still reads
    // back until the store is closed.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);  // a missing key is no error
    void DeleteAll();

    // The file written to; ":memory:" for the in-memory store and when Open fell back to memory.
    const std::string& path() const { return path_; }

    // The default file: $XDG_DATA_HOME/glyph-run/settings.db (~/.local/share when unset).
    static std::string DefaultPath();

private:
    struct Db;
    SettingsStore(std::string path, std::unique_ptr<Db> db);
    std::string path_;
    std::unique_ptr<Db> db_;
};

}  // namespace engine
