/*
 * Turns the label on each fixed step and leaves its rotation alone while there is no main camera.
 */
#include "Global/Scene/LookAtCamera.h"

#include <engine/core/Transform.h>
#include <engine/render/Camera.h>

void LookAtCamera::Awake() {
    transform().SetLocalScale(glm::vec3(-1.0f, 1.0f, 1.0f));
}

void LookAtCamera::FixedUpdate() {
    if (engine::Camera* camera = engine::Camera::main()) transform().LookAt(camera->transform().position());
}
