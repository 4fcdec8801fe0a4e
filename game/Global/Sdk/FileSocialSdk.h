#pragma once

#include "Global/Sdk/ISocialSdk.h"

// FileSocialSdk: the social and attribution SDK as a record in the data folder (AnalyticsFile).
// Having nothing to connect to, Init is done at once: it records the call, counts as initialised
// from then on and calls onInitialized before it returns.
class FileSocialSdk final : public ISocialSdk {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitialized) override;  // "social_initialized"
    void ActivateApp() override;                              // "app_activated"

private:
    bool initialized_ = false;
};
