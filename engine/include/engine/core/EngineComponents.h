#pragma once

// The engine's own component classes and asset kinds, made known to data files: each component
// class under its plain name in the ComponentRegistry — Camera, LineRenderer, MeshFilter,
// MeshRenderer, TextMesh, the physics classes (RegisterPhysicsComponents, Physics.h), Animator and
// ParticleSystem (RegisterAnimationComponents, Animation.h) and the screen
// UI classes (RegisterUIComponents, ScreenUI.h) — and the AssetStore loaders for ".png" (Texture2D),
// ".rendertexture" (RenderTexture) and ".mat" (Material). Call once at start-up, before the first
// data file is read; later calls change nothing.
namespace engine {

void RegisterEngineComponents();

}  // namespace engine
