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
// Open() uses one SQLite file. A file that cannot be read as a settings store (damaged, not a
// database, wrong schema) is renamed aside to "<path>.damaged-<n>" with a console warning naming
// both paths, and the store starts empty; nothing the player had is deleted. InMemory() is the
// same store without a file, for unit tests. Main thread only.
namespace engine {

class SettingsStore {
public:
    static std::unique_ptr<SettingsStore> Open(const std::string& path);  // creates folders as needed
    static std::unique_ptr<SettingsStore> InMemory();
    ~SettingsStore();

    // Reading: the default when the key is missing or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;

    // Writing: durable at once. A failed write (disk full, file removed) writes a console error.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::string& path() const { return path_; }  // ":memory:" for the in-memory store

    // The default file: $XDG_DATA_HOME/glyph-run/settings.db (~/.local/share when unset).
    static std::string DefaultPath();

private:
    struct Db;
    SettingsStore(std::string path, std::unique_ptr<Db> db);
    std::string path_;
    std::unique_ptr<Db> db_;
};

}  // namespace engine
