#pragma once

#include <engine/core/Script.h>

// SN_Initialize: starts the social and attribution SDK when it is created and reports the app's
// activation once the SDK is initialised.
class SN_Initialize : public engine::Script<SN_Initialize> {
public:
    void Awake() override;
    void InitCallback();  // the SDK's completion callback
};
