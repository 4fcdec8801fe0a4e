/*
 * Writes each call to the record and keeps one flag for whether Init has run.
 */
#include "Global/Sdk/FileSocialSdk.h"

#include "Global/Sdk/AnalyticsFile.h"

void FileSocialSdk::Init(std::function<void()> onInitialized) {
    AnalyticsFile::Append("social_initialized");
    // Set before the callback runs, because SN_Initialize::InitCallback activates the app only if
    // IsInitialized() is already true.
    initialized_ = true;
    if (onInitialized) onInitialized();
}

void FileSocialSdk::ActivateApp() {
    AnalyticsFile::Append("app_activated");
}
