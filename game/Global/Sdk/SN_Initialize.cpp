#include "Global/Sdk/SN_Initialize.h"

#include <engine/core/Ref.h>

#include "Global/Sdk/OutsideSdks.h"

void SN_Initialize::Awake() {
    ISocialSdk& sdk = OutsideSdks::Social();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // A real SDK calls back later, possibly after this component is gone.
    sdk.Init([self = engine::Ref<SN_Initialize>(this)] {
        if (self) self->InitCallback();
    });
}

void SN_Initialize::InitCallback() {
    ISocialSdk& sdk = OutsideSdks::Social();
    if (sdk.IsInitialized()) sdk.ActivateApp();
}
