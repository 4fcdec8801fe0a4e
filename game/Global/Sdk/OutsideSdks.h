#pragma once

#include <memory>

#include "Global/Sdk/IAnalyticsSdk.h"
#include "Global/Sdk/IPublisherAnalytics.h"
#include "Global/Sdk/ISocialSdk.h"

// OutsideSdks: where the game reaches the three outside SDKs. Until something else is installed,
// each is its file-recording implementation (AnalyticsFile), made on first use. A real SDK (or a
// test's recorder) is installed with the setter and replaces it for every caller; setting nullptr
// goes back to a fresh file implementation. Main thread only.
class OutsideSdks {
public:
    static IPublisherAnalytics& Publisher();
    static IAnalyticsSdk& Analytics();
    static ISocialSdk& Social();

    static void SetPublisher(std::shared_ptr<IPublisherAnalytics> sdk);
    static void SetAnalytics(std::shared_ptr<IAnalyticsSdk> sdk);
    static void SetSocial(std::shared_ptr<ISocialSdk> sdk);
};
