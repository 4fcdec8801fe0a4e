// The outside SDKs: the file record and the two start-up components.

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "Global/Sdk/AN_Initialize.h"
#include "Global/Sdk/AnalyticsFile.h"
#include "Global/Sdk/FileAnalyticsSdk.h"
#include "Global/Sdk/FilePublisherAnalytics.h"
#include "Global/Sdk/FileSocialSdk.h"
#include "Global/Sdk/SN_Initialize.h"
#include "ShellFixture.h"

using Strings = std::vector<std::string>;

namespace {

// A file that does not exist gives an empty list, because the loop's first read already fails. A
// line that is not JSON makes parse throw, which fails the calling test, so reading a record this
// way also checks that each of its lines is whole.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// A social SDK that finishes its initialisation only when the test says so.
class LateSocialSdk final : public ISocialSdk {
public:
    bool IsInitialized() const override { return initialized; }
    // Keeps the callback instead of calling it, so a test can look at the state between the
    // request and its completion, or destroy the component in that gap, before Finish runs the
    // callback.
    void Init(std::function<void()> onInitialized) override {
        ++inits;
        pending = std::move(onInitialized);
    }
    void ActivateApp() override { ++activations; }
    void Finish() {
        // The flag goes up before the callback runs, so code inside the callback that asks
        // IsInitialized already sees true.
        initialized = true;
        // Without Init there is no callback, and calling an empty std::function would throw. The
        // callback is not cleared, so a second Finish would run it again.
        if (pending) pending();
    }

    bool initialized = false;
    int inits = 0;
    int activations = 0;
    std::function<void()> pending;
};

}  // namespace

TEST_F(ShellTest, TheFileRecordAppendsOneJsonLinePerCallInTheDataFolder) {
    // The test never makes the folder itself, so the lines read from it below also show that
    // writing an event creates it.
    ASSERT_FALSE(std::filesystem::exists(dataFolder()));
    FilePublisherAnalytics publisherFile;
    FileAnalyticsSdk analytics;
    FileSocialSdk social;

    publisherFile.LevelStarted(3);
    publisherFile.LevelCompleted(3);
    publisherFile.LevelFailed(4);
    analytics.Initialize();
    bool called = false;
    // No frame is stepped in this test, so the callback has to be run by these direct calls for
    // the flag to be true below.
    social.Init([&called] { called = true; });
    social.ActivateApp();

    EXPECT_TRUE(called);
    EXPECT_TRUE(social.IsInitialized());
    const auto lines = ReadLines(dataFolder() / "analytics.jsonl");
    // The loop below uses the same index for the expected names, so a wrong number of lines has to
    // stop the test here.
    ASSERT_EQ(lines.size(), 6u);
    const Strings events = {"level_started",         "level_completed",    "level_failed",
                            "analytics_initialized", "social_initialized", "app_activated"};
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["event"], events[i]);
        EXPECT_TRUE(std::regex_match(lines[i]["time"].get<std::string>(), utc)) << lines[i].dump();
        // Only the three level events, at indexes 0 to 2, carry a level; the key has to be absent
        // from the other three, not merely empty.
        EXPECT_EQ(lines[i].contains("level"), i < 3) << lines[i].dump();
    }
    EXPECT_EQ(lines[0]["level"], 3);
    EXPECT_EQ(lines[2]["level"], 4);
}

// Run after run the record would only grow: a full file is moved aside once, the older one
// replaced, and the newest events are always in the file itself.
TEST_F(ShellTest, AFullRecordIsMovedAsideAndANewOneBegun) {
    std::filesystem::create_directories(dataFolder());
    const auto file = dataFolder() / "analytics.jsonl";
    // The file is one byte over kMaxBytes, counting the newline, and that exact size is looked for
    // in the moved file below. The temporary stream closes at the end of the statement, so the
    // bytes are on disk before the event is written. The filler is not JSON, so ReadLines would
    // throw if any of it stayed in the record.
    std::ofstream(file) << std::string(AnalyticsFile::kMaxBytes, 'x') << '\n';
    // An earlier moved file of 11 bytes stands in the way. Had the full one been appended to it,
    // the size below would be 11 too large.
    std::ofstream(dataFolder() / "analytics.jsonl.1") << "the oldest\n";
    FilePublisherAnalytics publisherFile;
    publisherFile.LevelStarted(7);
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["level"], 7);
    EXPECT_EQ(std::filesystem::file_size(dataFolder() / "analytics.jsonl.1"), AnalyticsFile::kMaxBytes + 1);
    // The new file is far below the limit, so the next event joins the first one and nothing is
    // moved again.
    publisherFile.LevelStarted(8);
    EXPECT_EQ(ReadLines(file).size(), 2u);
}

// The record is kept open from one event to the next; whatever happens to the file in between
// (the player's tools deleting it, a copy put in its place, the folder going), the next line
// still lands in the file the data folder holds, and none goes to a file no longer there.
TEST_F(ShellTest, TheNextLineLandsInTheRecordWhateverBecameOfItsFileMeanwhile) {
    namespace fs = std::filesystem;
    const fs::path file = dataFolder() / "analytics.jsonl";
    // Each case writes one event, runs its step, then writes a second. A count of 2 means the
    // first line, or the restored one, is still in the file; 1 means the second event began a new
    // file.
    const struct {
        const char* what;
        std::function<void()> meanwhile;
        std::size_t linesAfter;  // in the file once the next event is written
    } cases[] = {
        {"nothing", [] {}, 2},
        {"the file deleted", [&] { fs::remove(file); }, 1},
        {"the folder deleted", [&] { fs::remove_all(dataFolder()); }, 1},
        {"a one-line file put in its place",
         [&] {
             // Removing first makes the replacement a different file; opening the existing one for
             // writing would only have emptied it in place.
             fs::remove(file);
             std::ofstream(file) << R"({"event":"restored"})" << '\n';
         },
         2},
        {"the file moved aside", [&] { fs::rename(file, dataFolder() / "moved.jsonl"); }, 1},
    };
    for (const auto& c : cases) {
        // Clears what the case before left behind, such as moved.jsonl, so the line counts start
        // from nothing.
        fs::remove_all(dataFolder());
        FilePublisherAnalytics publisherFile;
        publisherFile.LevelStarted(1);
        c.meanwhile();
        publisherFile.LevelCompleted(1);
        const auto lines = ReadLines(file);
        // Also keeps back() below off an empty list, since every expected count is at least 1.
        ASSERT_EQ(lines.size(), c.linesAfter) << c.what;
        EXPECT_EQ(lines.back()["event"], "level_completed") << c.what;
    }
    EXPECT_TRUE(WarningsAndErrors().empty());
}

// A full record moved aside while open: the line after it starts the new file, not the old one.
TEST_F(ShellTest, AnOpenRecordThatFillsUpIsMovedAsideBeforeTheNextLine) {
    const auto file = dataFolder() / "analytics.jsonl";
    FilePublisherAnalytics publisherFile;
    publisherFile.LevelStarted(1);
    // These bytes come from another stream, so a size counted from the publisher's own writes
    // would miss them and the next line would land in the overfull file.
    std::ofstream(file, std::ios::app) << std::string(AnalyticsFile::kMaxBytes, 'x') << '\n';
    publisherFile.LevelStarted(2);
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["level"], 2);
    // Greater rather than an exact size, because the first event's line sits in front of the
    // filler and its length is not fixed here.
    EXPECT_GT(std::filesystem::file_size(dataFolder() / "analytics.jsonl.1"), AnalyticsFile::kMaxBytes);
}

TEST_F(ShellTest, AnUnwritableRecordWarnsOnceAndTheGameGoesOn) {
    std::filesystem::create_directories(dataFolder());
    // A plain file where a parent folder is needed makes creating the folder below it fail
    // whatever rights the user has, which removing write permission would not do for root.
    std::ofstream(dataFolder() / "not-a-folder") << "x";
    engine::Paths::SetDataFolder(dataFolder() / "not-a-folder" / "inside");
    FilePublisherAnalytics publisherFile;

    publisherFile.LevelStarted(1);
    publisherFile.LevelStarted(2);

    const Strings warnings = WarningsAndErrors();
    // Two events are lost but only the first is reported, and the warning names both the file and
    // that event.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("analytics.jsonl"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("level_started"), std::string::npos) << warnings[0];
}

TEST_F(ShellTest, AnalyticsAreInitialisedOnTheFirstFrame) {
    engine::GameObject::Create("SDK").AddComponent<AN_Initialize>();
    // Adding the component writes nothing yet; the line appears only once frames run, and three
    // frames still give just one.
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "analytics.jsonl"));
    Steps(3);
    const auto lines = ReadLines(dataFolder() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "analytics_initialized");
}

TEST_F(ShellTest, SocialSdkIsInitialisedThenTheActivationReportedFromTheCallback) {
    auto sdk = std::make_shared<LateSocialSdk>();
    // The replacement has to be in place before the component is added, because adding it already
    // calls Init: the count is checked with no frame in between.
    OutsideSdks::SetSocial(sdk);
    engine::GameObject::Create("SDK").AddComponent<SN_Initialize>();
    EXPECT_EQ(sdk->inits, 1);
    EXPECT_EQ(sdk->activations, 0);
    sdk->Finish();
    EXPECT_EQ(sdk->activations, 1);
}

TEST_F(ShellTest, AnInitialisedSocialSdkOnlyGetsTheActivation) {
    auto sdk = std::make_shared<LateSocialSdk>();
    // Set directly rather than through Finish, as if initialisation had been completed elsewhere
    // before the component came.
    sdk->initialized = true;
    OutsideSdks::SetSocial(sdk);
    engine::GameObject::Create("SDK").AddComponent<SN_Initialize>();
    EXPECT_EQ(sdk->inits, 0);
    EXPECT_EQ(sdk->activations, 1);
}

TEST_F(ShellTest, ALateSocialCallbackAfterTheComponentIsGoneDoesNothing) {
    auto sdk = std::make_shared<LateSocialSdk>();
    OutsideSdks::SetSocial(sdk);
    engine::GameObject& host = engine::GameObject::Create("SDK");
    host.AddComponent<SN_Initialize>();
    engine::Destroy(host);
    // The SDK outlives the component and still holds its callback, so the callback itself has to
    // cope with the component being gone.
    sdk->Finish();
    EXPECT_EQ(sdk->activations, 0);
}
