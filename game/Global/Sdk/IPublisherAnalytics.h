#pragma once

// IPublisherAnalytics: the publisher's analytics SDK as the level manager reports to it. Each call
// carries the level number (and no extra parameters); nothing is read back.
class IPublisherAnalytics {
public:
    virtual ~IPublisherAnalytics() = default;
    virtual void LevelStarted(int level) = 0;
    virtual void LevelCompleted(int level) = 0;
    virtual void LevelFailed(int level) = 0;
};
