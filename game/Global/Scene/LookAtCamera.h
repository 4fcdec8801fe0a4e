#pragma once

#include <engine/core/Script.h>

// LookAtCamera: keeps a world label facing the main camera. Looking at the camera turns the label's
// back to it, so the label is mirrored along x once, when created, to read the right way round.
class LookAtCamera : public engine::Script<LookAtCamera> {
public:
    void Awake() override;
    void FixedUpdate() override;
};
