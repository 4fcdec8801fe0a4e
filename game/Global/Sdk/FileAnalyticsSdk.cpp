/*
 * Turns initialisation into one appended record line that carries no level number.
 */
#include "Global/Sdk/FileAnalyticsSdk.h"

#include "Global/Sdk/AnalyticsFile.h"

void FileAnalyticsSdk::Initialize() {
    AnalyticsFile::Append("analytics_initialized");
}
