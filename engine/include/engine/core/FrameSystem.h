#pragma once

// FrameSystem: a part of the engine stepped by the World's frame loop at fixed points (World.h
// lists the steps). Systems are added once per World by the start-up (engine/start/EngineStart.h)
// and stepped in the order they were added.
namespace engine {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void FixedStep() {}    // step 3, after the FixedUpdate hooks (physics)
    virtual void AfterUpdate() {}  // step 7 (UI events, audio, tweens, animators, particles)
    virtual void Render() {}       // step 9 (cameras, the window)
};

}  // namespace engine
