/*
 * Asks OutsideSdks for the SDK at start, so an implementation installed before then gets the call.
 */
#include "Global/Sdk/AN_Initialize.h"

#include "Global/Sdk/OutsideSdks.h"

void AN_Initialize::Start() {
    OutsideSdks::Analytics().Initialize();
}
