/*
 * The constructor registers the destroying method by name, because OnEnable schedules it through
 * that same string.
 */
#include "Global/Scene/DestroyWithDelay.h"

#include <engine/core/World.h>

DestroyWithDelay::DestroyWithDelay() {
    Invokable("DestroyWithDelayProcess", &DestroyWithDelay::DestroyWithDelayProcess);
}

void DestroyWithDelay::DestroyWithDelayProcess() {
    engine::Destroy(gameObject());
}
