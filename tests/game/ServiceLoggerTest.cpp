/*
 * Drives the logger service inside a started service framework and compares what reaches the
 * console with what the history keeps. The fixture starts the framework in its constructor and
 * fetches the logger by its interface, so a test begins with a live logger and a console capture.
 * The logger's level decides which calls are printed, while the history takes them all, newest at
 * index 0. The last test instead loads a logger from scene text, to see how a bad level in data is
 * handled.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Log/LoggerService.h"
#include "ServiceFrameworkFixture.h"

namespace {

using fw::Core::Log::ILoggerService;
using fw::Core::Log::LoggerService;
using fw::Core::Log::LogLevel;

class ServiceLoggerTest : public ServiceFrameworkTest {
protected:
    ServiceLoggerTest() {
        Start();
        logger = dynamic_cast<LoggerService*>(Service<ILoggerService>());
    }

    // The four calls, one each, and what reached the console: "I trace", "W warn", ...
    std::vector<std::string> LogAllFour() {
        // Clearing first lets a test call this several times and get only the lines of the latest
        // pass.
        console.Clear();
        logger->LogTrace("trace");
        logger->Log("info");
        logger->LogWarning("warn");
        logger->LogError("error");
        std::vector<std::string> printed;
        for (const auto& line : console.lines()) {
            // A trace line arrives with the engine's Info level too, so only its text tells it
            // from an info line.
            const char kind = line.level == engine::LogLevel::Info      ? 'I'
                              : line.level == engine::LogLevel::Warning ? 'W'
                                                                        : 'E';
            printed.push_back(std::string(1, kind) + " " + line.text);
        }
        return printed;
    }

    LoggerService* logger = nullptr;
};

struct FilterCase {
    LogLevel level;
    std::vector<std::string> printed;
};

TEST_F(ServiceLoggerTest, TheLevelFiltersPrintingButEveryMessageIsRecordedWithTheLoggersLevel) {
    EXPECT_EQ(logger->logLevel, LogLevel::Info);
    const FilterCase cases[] = {
        {LogLevel::ErrorOnly, {"E error"}},
        {LogLevel::WarningAndErrors, {"W warn", "E error"}},
        {LogLevel::Info, {"I info", "W warn", "E error"}},
        {LogLevel::Verbose, {"I trace", "I info", "W warn", "E error"}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        logger->logLevel = c.level;
        // The history is not cleared between cases, so growth is measured: four entries even under
        // ErrorOnly, which prints one line.
        const std::size_t before = logger->LogHistories().size();
        EXPECT_EQ(LogAllFour(), c.printed);
        ASSERT_EQ(logger->LogHistories().size(), before + 4);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(logger->LogHistories()[i].level, c.level);
    }
}

TEST_F(ServiceLoggerTest, TheHistoryIsNewestFirstWithGameTime) {
    Steps(6);  // 1.5 s of game time
    logger->Log("first");
    Step();
    logger->LogWarning("second");
    logger->LogError("third");
    const auto& history = logger->LogHistories();
    // At least three, because starting the framework may have logged something of its own.
    ASSERT_GE(history.size(), 3u);
    EXPECT_EQ(history[0].msg, "third");
    EXPECT_EQ(history[1].msg, "second");
    EXPECT_EQ(history[2].msg, "first");
    EXPECT_FLOAT_EQ(history[2].time, 1.5f);
    // Six steps made 1.5 s, so a step is 0.25 s and the seventh gives 1.75 s.
    EXPECT_FLOAT_EQ(history[0].time, 1.75f);
}

TEST_F(ServiceLoggerTest, TheHistoryKeepsTheNewestMessagesUpToItsCap) {
    logger->logLevel = LogLevel::ErrorOnly;
    const std::size_t extra = 3;
    // With extra at 3, m0 to m2 fall out: the oldest kept is m3 and the newest is m(cap + 2).
    for (std::size_t i = 0; i < LoggerService::kHistoryCap + extra; ++i)
        logger->Log("m" + std::to_string(i));
    const auto& history = logger->LogHistories();
    ASSERT_EQ(history.size(), LoggerService::kHistoryCap);
    EXPECT_EQ(history.front().msg, "m" + std::to_string(LoggerService::kHistoryCap + extra - 1));
    EXPECT_EQ(history.back().msg, "m" + std::to_string(extra));
}

TEST_F(ServiceLoggerTest, AnOutOfRangeLevelFromADataFileFallsBackToInfoWithAWarning) {
    const char* scene = R"({"name": "S", "objects": [{"name": "Log", "components": [
                               {"class": "LoggerService", "fields": {"logLevel": 7}}]}]})";
    ASSERT_TRUE(world().LoadSceneFromText(scene, "S.scene.json"));
    auto* placed = world().loadedScene().rootObjects().front()->GetComponent<LoggerService>();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->logLevel, LogLevel::Info);
    EXPECT_TRUE(console.Contains(
        "LoggerService on Log: logLevel 7 is not a log level (0 ErrorOnly .. 3 Verbose); using 2 (Info)"));
}

}  // namespace
