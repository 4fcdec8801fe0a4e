#pragma once

// IAnalyticsSdk: the analytics SDK, which the game only initialises at start-up (AN_Initialize).
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void Initialize() = 0;
};
