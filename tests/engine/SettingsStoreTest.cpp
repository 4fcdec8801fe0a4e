/*
 * Checks that a settings store keeps integers, floats and strings in an SQLite file through
 * reopening, sudden process death and concurrent use, and what it does when the file cannot be
 * used. The fixture supplies a private folder, and helpers build, cut or overwrite files in it. A
 * typical test prepares the disk first, then starts a ConsoleCapture, opens the store and compares
 * values, captured lines and the bytes left on disk. That order matters, because the line counts
 * should cover the open under test and not the preparation. Damaged stores are expected to be
 * moved aside and replaced, foreign files left alone, and read-only ones continued in memory.
 */
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Console.h"
#include "engine/data/Paths.h"

namespace {

namespace fs = std::filesystem;
using engine::ConsoleCapture;
using engine::LogLevel;
using engine::SettingsStore;

// A file that cannot be opened reads as an empty string, not as an error, so comparing against
// known non-empty bytes also proves that the file exists.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the caller opens it again.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Bytes no database starts with, the same on every run.
std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& c : bytes) {
        // Unsigned arithmetic wraps at 32 bits by definition, which keeps the sequence the same on
        // each platform. The first step gives 3554416254, whose top byte is 211, so the result
        // cannot begin with the 'S' (83) of an SQLite header.
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Writes into a database behind the store's back, as another program (or a damaged disk) would.
void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // EXPECT and not ASSERT, so that a failing statement still reaches the two clean-up calls
    // below. The message stays null on success, and sqlite3_free accepts null.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

bool Mentions(const engine::ConsoleLine& line, const std::string& text) {
    return line.text.find(text) != std::string::npos;
}

// The inner scope closes the store before the file is cut. The values alone take 300 * 100 = 30000
// bytes, so halving the file keeps its header but loses later pages.
void MakeTruncatedStore(const std::string& file) {
    {
        const auto store = SettingsStore::Open(file);
        for (int i = 0; i < 300; ++i)
            store->SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    fs::resize_file(file, fs::file_size(file) / 2);
}

// A store whose table pages were overwritten, as a failing disk would leave it.
void MakeStoreWithACorruptPage(const std::string& file) {
    MakeTruncatedStore(file);
    const std::string bytes = ReadBytes(file);
    // Keeps bytes 0 to 8191, replaces the next 4096 and resumes at 8192 + 4096 = 12288. The min
    // guards against substr throwing when the file ends before that offset; the tail is then
    // empty.
    WriteBytes(file, bytes.substr(0, 8192) + Garbage(4096) +
                         bytes.substr(std::min(bytes.size(), std::size_t{12288})));
}

// Each test gets a folder of its own, removed afterwards, and a quiet terminal.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterized tests have names such as "IsRefusedAndLeftUntouched/TextFile", and the
        // slash would otherwise add a folder level.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        // The process id keeps simultaneous runs of the same test apart. Ids are reused, hence the
        // removal below of whatever an interrupted run may have left under this name.
        folder = fs::temp_directory_path() / ("glyph-settings-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Console::SetTerminalEnabled(false);
    }
    void TearDown() override {
        // The terminal switch is static and outlives the fixture, so it has to be turned back on
        // for tests that do not use this class.
        engine::Console::SetTerminalEnabled(true);
        fs::remove_all(folder);
    }

    // The suffix goes on after the extension, which is how SQLite names its side files:
    // File("-wal") ends in "settings.db-wal".
    std::string File(const std::string& suffix = "") const {
        return (folder / "settings.db").string() + suffix;
    }

    fs::path folder;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
    const ConsoleCapture capture;
    {
        auto store = SettingsStore::Open(File());
        store->SetInt("level", 7);
        store->SetInt("lowest", INT_MIN);
        store->SetInt("highest", INT_MAX);
        store->SetFloat("volume", 0.3f);
        store->SetFloat("smallest", std::numeric_limits<float>::denorm_min());
        store->SetFloat("negativeZero", -0.0f);
        store->SetFloat("infinite", std::numeric_limits<float>::infinity());
        store->SetFloat("notANumber", std::numeric_limits<float>::quiet_NaN());
        store->SetString("name", "Zoë \"the\" 'runner'");
        // Non-ASCII text and both kinds of quote check that the value is not mangled on its way
        // through SQL. The next line passes a length of 3, since a plain C string would stop at
        // the NUL and store just "a".
        store->SetString("withNul", std::string("a\0b", 3));
        store->SetString("empty", "");
    }
    // The first store was destroyed with its scope, so these reads can only be answered from the
    // file.
    const auto store = SettingsStore::Open(File());
    EXPECT_EQ(store->path(), File());
    EXPECT_EQ(store->GetInt("level"), 7);
    EXPECT_EQ(store->GetInt("lowest"), INT_MIN);
    EXPECT_EQ(store->GetInt("highest"), INT_MAX);
    EXPECT_EQ(store->GetFloat("volume"), 0.3f);
    EXPECT_EQ(store->GetFloat("smallest"), std::numeric_limits<float>::denorm_min());
    // Negative zero compares equal to zero, so only the sign bit tells them apart. The positive
    // default makes a missing key fail as well.
    EXPECT_TRUE(std::signbit(store->GetFloat("negativeZero", 1.0f)));
    EXPECT_EQ(store->GetFloat("infinite"), std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(store->GetFloat("notANumber")));
    EXPECT_EQ(store->GetString("name"), "Zoë \"the\" 'runner'");
    EXPECT_EQ(store->GetString("withNul"), std::string("a\0b", 3));
    // The non-empty default separates a stored empty string from a missing key.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_TRUE(capture.lines().empty());
}

// The child writes and dies without closing anything, as a crash would: what it wrote must
// already be on the disk.
TEST_F(SettingsStoreTest, ValuesWrittenByAProcessThatDiesSurvive) {
    const std::string file = File();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = SettingsStore::Open(file);
        // A store that fell back to memory reports another path. Without this check the child
        // would exit with 0 and the loss would only show later as wrong values.
        if (store->path() != file) _exit(2);
        store->SetInt("level", 12);
        store->SetFloat("musicMasterVolume", 0.25f);
        store->SetString("lastWords", "gone");
        store->SetInt("level", 13);
        // _exit runs no destructors and no exit handlers, so the store gets no chance to finish
        // its work on closing, and the child does not go on into the test runner.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status has a meaning only after a normal exit; a child killed by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child could not open " << file;

    const ConsoleCapture capture;
    const auto store = SettingsStore::Open(file);
    EXPECT_EQ(store->GetInt("level"), 13);
    EXPECT_EQ(store->GetFloat("musicMasterVolume"), 0.25f);
    EXPECT_EQ(store->GetString("lastWords"), "gone");
    EXPECT_TRUE(capture.lines().empty());
}

// Two games started at the same moment on a settings file neither has made yet, each toggling its
// own switch as a player would (read it, write the other value) many times over. Both must get the
// file itself, never the in-memory fallback, write no warning or error, and lose no toggle. Several
// rounds, each on a new file: the race is in creating the store, and it does not lose every time.
TEST_F(SettingsStoreTest, TwoProcessesCreatingAndWritingOneFileLoseNothing) {
    constexpr int kRounds = 6;
    // Starting from 0, eleven toggles run 1, 0, 1 and so on to 1. If one write were lost, ten
    // would take effect and the switch would end at 0.
    constexpr int kToggles = 11;  // odd: each switch ends on
    const char* const kSwitches[] = {"sound", "vibration"};
    for (int round = 0; round < kRounds; ++round) {
        const std::string file = File("-" + std::to_string(round));
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        pid_t children[2];
        for (int c = 0; c < 2; ++c) {
            children[c] = fork();
            ASSERT_NE(children[c], -1);
            if (children[c] != 0) continue;
            // A pipe reports end of file only once each copy of its write end is closed. A child
            // that kept its own copy would wait for itself forever.
            close(start[1]);
            char go;
            // No byte is ever sent: read returns 0 when the parent closes the pipe, and only a
            // negative result is an error.
            if (read(start[0], &go, 1) < 0) _exit(4);  // both wait here until the parent lets go
            const ConsoleCapture capture;
            auto store = SettingsStore::Open(file);
            const bool gotTheFile = store->path() == file;
            for (int i = 0; i < kToggles && gotTheFile; ++i)
                store->SetInt(kSwitches[c], store->GetInt(kSwitches[c]) == 0 ? 1 : 0);
            // The capture holds the lines inside the child, so they are copied to stderr, which is
            // unbuffered and therefore loses nothing at _exit.
            for (const auto& line : capture.lines())
                std::fprintf(stderr, "%s\n", line.text.c_str());
            // Exit code 2 means the store fell back to another path, 3 that it wrote something to
            // the console, and 0 that neither happened.
            _exit(!gotTheFile ? 2 : capture.lines().empty() ? 0 : 3);
        }
        close(start[0]);
        close(start[1]);  // end of file: both children start at once
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0)
                << "round " << round << ": a game "
                << (WEXITSTATUS(status) == 2 ? "did not get the file" : "complained");
        }
        // Opened after both children have been waited for, so it sees the final state and takes no
        // part in the race.
        const auto store = SettingsStore::Open(file);
        for (const char* name : kSwitches)
            EXPECT_EQ(store->GetInt(name), 1) << "round " << round << ": " << name << " lost a toggle";
    }
}

TEST_F(SettingsStoreTest, DamagedStoreIsSetAsideWithItsLogAndOneWarning) {
    MakeTruncatedStore(File());
    const std::string damaged = ReadBytes(File());
    // The side files are written after MakeTruncatedStore, which opens a store on the same path
    // and would meet them there.
    WriteBytes(File("-wal"), "a log that belongs to the damaged store");
    WriteBytes(File("-shm"), "its index");

    const ConsoleCapture capture;
    auto store = SettingsStore::Open(File());
    ASSERT_EQ(capture.lines().size(), 1u);
    const auto& warning = capture.lines()[0];
    EXPECT_EQ(warning.level, LogLevel::Warning);
    // The trailing space matters: without it, the name of the set-aside copy, which begins with
    // the same path, would satisfy this check too.
    EXPECT_TRUE(Mentions(warning, File() + " ")) << warning.text;
    EXPECT_TRUE(Mentions(warning, File(".damaged-1"))) << warning.text;
    EXPECT_EQ(ReadBytes(File(".damaged-1")), damaged);
    EXPECT_EQ(ReadBytes(File(".damaged-1-wal")), "a log that belongs to the damaged store");
    EXPECT_TRUE(fs::exists(File(".damaged-1-shm"))) << "SQLite rebuilds the index; it moves all the same";

    EXPECT_EQ(store->path(), File());
    EXPECT_FALSE(store->HasKey("key0"));
    store->SetInt("level", 3);
    // Closes the replacement before the next open, so the value must come from the new file. The
    // line count below then shows that the replacement itself opens without complaint.
    store.reset();
    EXPECT_EQ(SettingsStore::Open(File())->GetInt("level"), 3);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(SettingsStoreTest, DamagedFileTakesTheFirstFreeName) {
    WriteBytes(File(".damaged-1"), "set aside last week");
    // Only a log occupies number 2. Moving the damaged store there would pair it with a log from
    // another database, so the number must count as taken and 3 is the first free one.
    WriteBytes(File(".damaged-2-wal"), "the log of one set aside yesterday");
    MakeTruncatedStore(File());
    const std::string damaged = ReadBytes(File());

    const ConsoleCapture capture;
    SettingsStore::Open(File());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(Mentions(capture.lines()[0], File(".damaged-3"))) << capture.lines()[0].text;
    EXPECT_EQ(ReadBytes(File(".damaged-3")), damaged);
    EXPECT_EQ(ReadBytes(File(".damaged-1")), "set aside last week");
}

// SQLite treats a file of zero length as a new database, so nothing is damaged and nothing may be
// moved aside.
TEST_F(SettingsStoreTest, EmptyFileIsANewStore) {
    WriteBytes(File(), "");
    const ConsoleCapture capture;
    const auto store = SettingsStore::Open(File());
    store->SetInt("level", 1);
    EXPECT_EQ(store->GetInt("level"), 1);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(fs::exists(File(".damaged-1")));
}

struct UnusableFile {
    const char* name;
    void (*make)(const std::string& file);
};

// Each of these can be recognized as an SQLite file by its first bytes. HeaderOnly holds just the
// 16-byte signature, 15 characters and a NUL, with the explicit length keeping that NUL.
const UnusableFile kDamagedStores[] = {
    {"TruncatedStore", MakeTruncatedStore},
    {"StoreWithACorruptPage", MakeStoreWithACorruptPage},
    {"HeaderOnly", [](const std::string& file) { WriteBytes(file, std::string("SQLite format 3\0", 16)); }},
};

// The first two are not databases at all. The last two are sound databases of a different shape:
// one has no settings table, the other has one without the type column, so finding the table name
// alone is not enough to claim the file.
const UnusableFile kForeignFiles[] = {
    {"RandomBytes", [](const std::string& file) { WriteBytes(file, Garbage(8192)); }},
    {"TextFile", [](const std::string& file) { WriteBytes(file, "shopping: milk, bread\n"); }},
    {"AnotherProgramsDatabase",
     [](const std::string& file) { Sql(file, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
    {"SettingsTableWithOtherColumns",
     [](const std::string& file) { Sql(file, "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT)"); }},
};

// GoogleTest finds this overload by argument type and uses it in failure messages; otherwise it
// would print the raw bytes of the struct.
void PrintTo(const UnusableFile& file, std::ostream* out) {
    *out << file.name;
}

class DamagedStoreTest : public SettingsStoreTest, public testing::WithParamInterface<UnusableFile> {};

TEST_P(DamagedStoreTest, IsSetAsideKeptAndReplacedByAnEmptyStore) {
    GetParam().make(File());
    // Has to be read before opening, because Open moves the file to another name.
    const std::string original = ReadBytes(File());

    const ConsoleCapture capture;
    const auto store = SettingsStore::Open(File());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(Mentions(capture.lines()[0], File(".damaged-1"))) << capture.lines()[0].text;
    EXPECT_EQ(ReadBytes(File(".damaged-1")), original);
    EXPECT_FALSE(store->HasKey("key0"));
    store->SetFloat("volume", 0.5f);
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
    EXPECT_EQ(capture.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SettingsStore, DamagedStoreTest, testing::ValuesIn(kDamagedStores),
                         [](const auto& info) { return std::string(info.param.name); });

class ForeignFileTest : public SettingsStoreTest, public testing::WithParamInterface<UnusableFile> {};

// Covers both forms of Open: with a refusal string it returns null and stays silent, without one
// it warns once and hands out an in-memory store. In either case the file and its neighbours must
// not change.
TEST_P(ForeignFileTest, IsRefusedAndLeftUntouched) {
    GetParam().make(File());
    WriteBytes(File("-wal"), "whatever lies beside it");
    const std::string original = ReadBytes(File());
    const auto modified = fs::last_write_time(File());

    const ConsoleCapture capture;
    std::string refusal;
    EXPECT_EQ(SettingsStore::Open(File(), refusal), nullptr);
    EXPECT_EQ(refusal.find('\n'), std::string::npos) << refusal;
    EXPECT_TRUE(refusal.starts_with(File() + " is not a settings file")) << refusal;
    EXPECT_TRUE(capture.lines().empty()) << "the caller reports the refusal";

    const auto store = SettingsStore::Open(File());
    ASSERT_EQ(capture.lines().size(), 1u) << "without a way to refuse: one warning, kept in memory";
    EXPECT_TRUE(Mentions(capture.lines()[0], "left as it is")) << capture.lines()[0].text;
    store->SetInt("level", 2);
    EXPECT_EQ(store->path(), ":memory:");

    EXPECT_EQ(ReadBytes(File()), original);
    // Equal bytes would not reveal a file rewritten with the same content; the modification time
    // does.
    EXPECT_EQ(fs::last_write_time(File()), modified);
    EXPECT_EQ(ReadBytes(File("-wal")), "whatever lies beside it");
    EXPECT_FALSE(fs::exists(File(".damaged-1")));
    EXPECT_FALSE(fs::exists(File("-shm")));
}

INSTANTIATE_TEST_SUITE_P(SettingsStore, ForeignFileTest, testing::ValuesIn(kForeignFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A key holds one value of one type. Reading it as another type gives the caller's default without
// conversion or warning, so even the string "7" is not an int.
TEST_F(SettingsStoreTest, WritingAnotherTypeReplacesTheValue) {
    const ConsoleCapture capture;
    const auto store = SettingsStore::InMemory();
    store->SetInt("k", 5);
    EXPECT_EQ(store->GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("k", "none"), "none");

    store->SetFloat("k", 2.5f);
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetFloat("k"), 2.5f);

    store->SetString("k", "7");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("k"), "7");

    store->SetInt("k", 9);
    EXPECT_EQ(store->GetInt("k"), 9);
    EXPECT_EQ(store->GetString("k", "none"), "none");
    EXPECT_TRUE(capture.lines().empty()) << "another type is not bad data";
}

TEST_F(SettingsStoreTest, DeletingKeysIsDurable) {
    const ConsoleCapture capture;
    auto store = SettingsStore::Open(File());
    EXPECT_FALSE(store->HasKey("a"));
    store->SetInt("a", 1);
    store->SetString("b", "");
    store->SetFloat("c", 0.0f);
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteKey("a");
    store->DeleteKey("never written");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 4), 4);

    // The new store is opened before the assignment destroys the old one, so for a moment both
    // have the file open. The deletion must already be visible to the second connection.
    store = SettingsStore::Open(File());
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();

    store = SettingsStore::Open(File());
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SettingsStoreTest, KeysAreTakenLiterally) {
    // Each key would collide with another or misbehave under a particular mistake: cutting at the
    // NUL turns "a\0b" into "a", ignoring case merges "a" and "A", and pasting the key into SQL
    // would run the DROP TABLE.
    const std::string keys[] = {"",  "a",   std::string("a\0b", 3), "A", "'; DROP TABLE settings; --",
                                "%", "ключ"};
    const auto store = SettingsStore::InMemory();
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i)
        store->SetInt(keys[i], i);
    // Reading starts only after the last write, so a collision shows: if "a\0b" were cut to "a",
    // key 1 would read 2.
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
        EXPECT_EQ(store->GetInt(keys[i], -1), i) << "key " << i;
    }
}

TEST_F(SettingsStoreTest, InMemoryStoresKeepNoFileAndShareNothing) {
    const auto first = SettingsStore::InMemory();
    const auto second = SettingsStore::Open(":memory:");
    first->SetInt("level", 2);
    EXPECT_EQ(first->path(), ":memory:");
    EXPECT_EQ(second->path(), ":memory:");
    EXPECT_EQ(first->GetInt("level"), 2);
    EXPECT_FALSE(second->HasKey("level"));
    EXPECT_FALSE(fs::exists(":memory:"));
}

TEST_F(SettingsStoreTest, UnreachableFolderFallsBackToMemory) {
    // A regular file in the middle of the path blocks even a privileged user, which permissions
    // would not.
    WriteBytes(folder / "notAFolder", "a file where the folder should be");
    const std::string file = (folder / "notAFolder" / "settings.db").string();

    const ConsoleCapture capture;
    const auto store = SettingsStore::Open(file);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(Mentions(capture.lines()[0], file)) << capture.lines()[0].text;
    EXPECT_EQ(store->path(), ":memory:");
    store->SetInt("level", 4);
    EXPECT_EQ(store->GetInt("level"), 4);
    EXPECT_EQ(capture.lines().size(), 1u);
}

// What is made read-only: the file itself, the folder (SQLite then cannot make its -shm file), or
// the file's header, which says a newer SQLite wrote it (SQLite then only reads it, whoever runs).
enum class ReadOnly { File, Folder, NewerFormat };

const char* Name(ReadOnly what) {
    return what == ReadOnly::File ? "File" : what == ReadOnly::Folder ? "Folder" : "NewerFormat";
}

void PrintTo(ReadOnly what, std::ostream* out) {
    *out << Name(what);
}

class ReadOnlyTest : public SettingsStoreTest, public testing::WithParamInterface<ReadOnly> {
protected:
    // Removing entries needs write permission on the folder, so it is restored before the base
    // class deletes the tree. This also runs after a skipped test.
    void TearDown() override {
        fs::permissions(folder, fs::perms::owner_all);
        SettingsStoreTest::TearDown();
    }
};

TEST_P(ReadOnlyTest, StoreIsReadButNotWritten) {
    SettingsStore::Open(File())->SetInt("level", 5);
    // The execute bit stays, since without it the files in the folder could not be reached even
    // for reading.
    const auto readable = fs::perms::owner_read | fs::perms::owner_exec;
    if (GetParam() == ReadOnly::File) fs::permissions(File(), fs::perms::owner_read);
    if (GetParam() == ReadOnly::Folder) fs::permissions(folder, readable);
    if (GetParam() == ReadOnly::NewerFormat) {
        std::string bytes = ReadBytes(File());
        // Only the write version at offset 18 is raised. The read version in the next byte keeps
        // its value, so SQLite may still read the file but not write it.
        bytes[18] = 3;  // the file format's write version
        WriteBytes(File(), bytes);
    }
    // Each permission case blocks just one of the two paths, so finding both writable means
    // permissions do not bind this user, as with root. The header case needs no permissions and is
    // never skipped.
    if (GetParam() != ReadOnly::NewerFormat && access(File().c_str(), W_OK) == 0 &&
        access(folder.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "this user may write anything";
    }
    const std::string before = ReadBytes(File());

    const ConsoleCapture capture;
    const auto store = SettingsStore::Open(File());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(Mentions(capture.lines()[0], File())) << capture.lines()[0].text;
    EXPECT_EQ(store->path(), ":memory:");
    // The path is ":memory:", yet the value saved in the file is there, so the fallback starts
    // from the file's contents and not empty.
    EXPECT_EQ(store->GetInt("level"), 5);
    store->SetInt("level", 6);
    EXPECT_EQ(store->GetInt("level"), 6);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(ReadBytes(File()), before);
}

INSTANTIATE_TEST_SUITE_P(SettingsStore, ReadOnlyTest,
                         testing::Values(ReadOnly::File, ReadOnly::Folder, ReadOnly::NewerFormat),
                         [](const auto& info) { return std::string(Name(info.param)); });

// On POSIX a removed file lives on for those who have it open, so a write could seem to succeed
// and vanish with the process. The store must report it with the key and the path.
TEST_F(SettingsStoreTest, WriteAfterTheFileWasRemovedIsReported) {
    const auto store = SettingsStore::Open(File());
    store->SetInt("level", 1);
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(File(suffix));

    const ConsoleCapture capture;
    store->SetInt("level", 2);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(Mentions(capture.lines()[0], "\"level\"")) << capture.lines()[0].text;
    EXPECT_TRUE(Mentions(capture.lines()[0], File())) << capture.lines()[0].text;
    EXPECT_EQ(store->GetInt("level"), 2) << "the session keeps what it wrote";
}

enum class Getter { Int, Float, String };

struct BadRow {
    const char* name;
    const char* values;  // (key, type, value) as SQL; 1 int, 2 float, 3 string
    Getter getter;
};

// 1099511627776 is 2 to the 40th, whose low 32 bits are zero, so a careless cast would return 0
// and not the default. 1e300 exceeds the largest float, about 3.4e38, and type 9 is none of the
// three known ones.
const BadRow kBadRows[] = {
    {"IntBeyond32Bits", "('bad', 1, 1099511627776)", Getter::Int},
    {"IntHoldingText", "('bad', 1, 'seven')", Getter::Int},
    {"FloatHoldingText", "('bad', 2, 'loud')", Getter::Float},
    {"FloatBeyondFloatRange", "('bad', 2, 1e300)", Getter::Float},
    {"StringHoldingBytes", "('bad', 3, x'00ff')", Getter::String},
    {"UnknownType", "('bad', 9, 1)", Getter::Int},
};

void PrintTo(const BadRow& row, std::ostream* out) {
    *out << row.values;
}

class BadRowTest : public SettingsStoreTest, public testing::WithParamInterface<BadRow> {};

TEST_P(BadRowTest, ReadsAsTheDefaultWithOneWarningAndIsKept) {
    // Opened and dropped at once, just to create the settings table that the INSERT needs.
    SettingsStore::Open(File());
    Sql(File(), std::string("INSERT INTO settings(key, type, value) VALUES ") + GetParam().values);

    const ConsoleCapture capture;
    const auto store = SettingsStore::Open(File());
    // The second read must again give the default but add no line, which is why exactly one
    // warning is expected after the loop.
    for (int read = 0; read < 2; ++read) {
        switch (GetParam().getter) {
            case Getter::Int:
                EXPECT_EQ(store->GetInt("bad", 42), 42);
                break;
            case Getter::Float:
                EXPECT_EQ(store->GetFloat("bad", 0.5f), 0.5f);
                break;
            case Getter::String:
                EXPECT_EQ(store->GetString("bad", "fallback"), "fallback");
                break;
        }
    }
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(Mentions(capture.lines()[0], "\"bad\"")) << capture.lines()[0].text;
    EXPECT_TRUE(Mentions(capture.lines()[0], File())) << capture.lines()[0].text;
    EXPECT_TRUE(store->HasKey("bad"));
}

INSTANTIATE_TEST_SUITE_P(SettingsStore, BadRowTest, testing::ValuesIn(kBadRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A raw newline in a key would let its second half pass for a message of its own. Removing the
// files makes the write fail, which is what brings the key into a message.
TEST_F(SettingsStoreTest, KeysInMessagesCannotForgeLines) {
    const auto store = SettingsStore::Open(File());
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(File(suffix));
    const ConsoleCapture capture;
    store->SetInt("x\nSettings: all is well", 1);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_FALSE(Mentions(capture.lines()[0], "\n")) << capture.lines()[0].text;
}

TEST_F(SettingsStoreTest, DefaultPathIsInTheDataFolder) {
    engine::Paths::SetDataFolder(folder / "data");
    EXPECT_EQ(SettingsStore::DefaultPath(), (folder / "data" / "settings.db").string());
    // The data folder is static state, so it is cleared again; TearDown deletes the folder it
    // points into.
    engine::Paths::SetDataFolder({});
}

}  // namespace
