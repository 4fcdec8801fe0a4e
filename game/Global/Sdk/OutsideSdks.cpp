/*
 * Keeps one shared slot per SDK, which the getters read and the setters replace. A returned
 * reference lasts only while the slot or another owner keeps that SDK, so callers should fetch it
 * afresh for each use, as SN_Initialize does in its callback.
 */
#include "Global/Sdk/OutsideSdks.h"

#include "Global/Sdk/FileAnalyticsSdk.h"
#include "Global/Sdk/FilePublisherAnalytics.h"
#include "Global/Sdk/FileSocialSdk.h"

namespace {

std::shared_ptr<IPublisherAnalytics> publisher;
std::shared_ptr<IAnalyticsSdk> analytics;
std::shared_ptr<ISocialSdk> social;

// The caller names Default, while Interface is deduced from the slot. Default must derive from
// Interface and be constructible without arguments.
template <class Default, class Interface>
Interface& InstalledOrDefault(std::shared_ptr<Interface>& slot) {
    if (!slot) slot = std::make_shared<Default>();
    return *slot;
}

}  // namespace

IPublisherAnalytics& OutsideSdks::Publisher() {
    return InstalledOrDefault<FilePublisherAnalytics>(publisher);
}

IAnalyticsSdk& OutsideSdks::Analytics() {
    return InstalledOrDefault<FileAnalyticsSdk>(analytics);
}

ISocialSdk& OutsideSdks::Social() {
    return InstalledOrDefault<FileSocialSdk>(social);
}

void OutsideSdks::SetPublisher(std::shared_ptr<IPublisherAnalytics> sdk) {
    publisher = std::move(sdk);
}

void OutsideSdks::SetAnalytics(std::shared_ptr<IAnalyticsSdk> sdk) {
    analytics = std::move(sdk);
}

void OutsideSdks::SetSocial(std::shared_ptr<ISocialSdk> sdk) {
    social = std::move(sdk);
}
