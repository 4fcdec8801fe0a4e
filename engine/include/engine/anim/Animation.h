#pragma once

// The animation system: frame step 7 of the World (World.h) — tweens first (Tweens.h), then every
// enabled Animator (Animator.h), then every enabled ParticleSystem (ParticleSystem.h), each on the
// scaled deltaTime. InstallAnimation adds it to a World once; a tween, animator or particle system
// made in a World without it installs it too, so it never has to be remembered.
namespace engine {

class World;

void InstallAnimation(World& world);

// Registers Animator and ParticleSystem with the ComponentRegistry under those names, for data
// files. Calling it again changes nothing.
void RegisterAnimationComponents();

}  // namespace engine
