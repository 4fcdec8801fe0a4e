#pragma once

#include "Global/Sdk/IPublisherAnalytics.h"

// FilePublisherAnalytics: the publisher analytics SDK as a record in the data folder (AnalyticsFile).
class FilePublisherAnalytics final : public IPublisherAnalytics {
public:
    void LevelStarted(int level) override;    // "level_started"
    void LevelCompleted(int level) override;  // "level_completed"
    void LevelFailed(int level) override;     // "level_failed"
};
