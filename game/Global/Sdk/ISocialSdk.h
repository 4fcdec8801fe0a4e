#pragma once

#include <functional>

// ISocialSdk: the social and attribution SDK (SN_Initialize). Init may finish later than the call;
// it calls onInitialized when it is done, on the main thread.
class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;  // reports that the app was opened
};
