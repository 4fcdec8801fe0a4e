#pragma once

#include "Global/Sdk/IAnalyticsSdk.h"

// FileAnalyticsSdk: the analytics SDK as a record in the data folder (AnalyticsFile).
class FileAnalyticsSdk final : public IAnalyticsSdk {
public:
    void Initialize() override;  // "analytics_initialized"
};
