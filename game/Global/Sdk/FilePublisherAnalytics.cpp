/*
 * Gives each level report its own event name and passes the level number on unchanged to the
 * shared record.
 */
#include "Global/Sdk/FilePublisherAnalytics.h"

#include "Global/Sdk/AnalyticsFile.h"

void FilePublisherAnalytics::LevelStarted(int level) {
    AnalyticsFile::Append("level_started", level);
}

void FilePublisherAnalytics::LevelCompleted(int level) {
    AnalyticsFile::Append("level_completed", level);
}

void FilePublisherAnalytics::LevelFailed(int level) {
    AnalyticsFile::Append("level_failed", level);
}
