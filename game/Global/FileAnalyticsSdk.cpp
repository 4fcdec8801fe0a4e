/*
 * Reports the start of analytics as one entry through AnalyticsFile.
 */
#include "Global/FileAnalyticsSdk.h"

#include "Global/AnalyticsFile.h"

void FileAnalyticsSdk::Initialize() {
    AnalyticsFile::Append("analytics_initialized");
}
