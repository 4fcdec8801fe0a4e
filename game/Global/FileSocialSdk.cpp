/*
 * Records start and activation through AnalyticsFile; Init sets initialized_ before running its
 * callback, if one was given.
 */
#include "Global/FileSocialSdk.h"

#include "Global/AnalyticsFile.h"

void FileSocialSdk::Init(std::function<void()> onInitialized) {
    AnalyticsFile::Append("social_initialized");
    initialized_ = true;
    if (onInitialized) onInitialized();
}

void FileSocialSdk::ActivateApp() {
    AnalyticsFile::Append("app_activated");
}
