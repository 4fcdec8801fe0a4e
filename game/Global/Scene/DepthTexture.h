#pragma once

#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/render/Camera.h>

// DepthTexture: switches on the depth texture of the camera on its own object, on its first frame.
class DepthTexture : public engine::Script<DepthTexture> {
public:
    void Start() override;

    engine::Ref<engine::Camera> cam;
};
