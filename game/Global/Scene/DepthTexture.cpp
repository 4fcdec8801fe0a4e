/*
 * Looks up the camera once at start and changes nothing when there is none.
 */
#include "Global/Scene/DepthTexture.h"

#include <engine/core/GameObject.h>

void DepthTexture::Start() {
    cam = gameObject().GetComponent<engine::Camera>();
    if (cam) cam->depthTextureMode = engine::DepthTextureMode::Depth;
}
