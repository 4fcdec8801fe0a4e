/*
 * Initializes the outside analytics SDK when the component's Start runs.
 */
#include "Global/AN_Initialize.h"

#include "Global/OutsideSdks.h"

void AN_Initialize::Start() {
    OutsideSdks::Analytics().Initialize();
}
