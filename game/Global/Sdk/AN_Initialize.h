#pragma once

#include <engine/core/Script.h>

// AN_Initialize: initialises the analytics SDK on its first frame.
class AN_Initialize : public engine::Script<AN_Initialize> {
public:
    void Start() override;
};
