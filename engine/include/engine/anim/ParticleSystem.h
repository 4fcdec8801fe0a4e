#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/ListedWhileEnabled.h"
#include "engine/core/Random.h"
#include "engine/core/Script.h"

// ParticleSystem: a spray of small coloured squares — a member's puff when it dies. Play emits a
// burst at once and then `rateOverTime` particles a second for `duration` seconds (again and again
// when it loops); each particle leaves the object's position (plus a random point within
// `shapeRadius`) in a random direction at `startSpeed`, falls with `gravityModifier` x 9.81 units/s²,
// and dies after `startLifetime` seconds. Particles live in world space: moving the emitter does
// not drag the ones already out. Stop ends the emission; the particles out keep flying until they
// die. Deactivating the object (or disabling the component) stops it and clears its particles.
//
// When it runs (World.h, frame step 7, after animators): every enabled system on an active object
// ages, moves and emits by the scaled deltaTime. Directions and offsets come from engine::Random,
// so a seeded run sprays the same. The particles are headless state, the same with or without a
// window; the window draws each as a square of `startSize` facing the camera, in startColor.
namespace engine {

struct Particle {
    glm::vec3 position{0.0f};  // world space
    glm::vec3 velocity{0.0f};  // units per second
    Color color;
    float size = 0.0f;      // edge length, world units
    float age = 0.0f;       // seconds since emission
    float lifetime = 0.0f;  // seconds it lives in all
};

class ParticleSystem final : public Script<ParticleSystem, ListedWhileEnabled<ParticleSystem>> {
public:
    ParticleSystem() = default;
    template <class V>
    void Fields(V& v) {
        v("playOnAwake", playOnAwake);
        v("loop", loop);
        v("duration", duration);
        v("startColor", startColor);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("gravityModifier", gravityModifier);
        v("rateOverTime", rateOverTime);
        v("burstCount", burstCount);
        v("shapeRadius", shapeRadius);
        v("maxParticles", maxParticles);
    }

    // Editor-set fields (checked at Awake: a negative time, size, rate or count is read as 0, with
    // a console warning naming the object and field)
    bool playOnAwake = false;  // plays when enabled
    bool loop = false;         // emission starts over after each duration
    float duration = 1.0f;     // seconds of emission per play (rate only; the burst comes at 0)
    Color startColor = Color::White();
    float startLifetime = 1.0f;    // seconds
    float startSpeed = 2.0f;       // units per second
    float startSize = 0.2f;        // world units
    float gravityModifier = 0.0f;  // x 9.81 units/s² downwards; negative floats up
    float rateOverTime = 0.0f;     // particles per second while emitting
    int burstCount = 10;           // particles at the start of each play-through
    float shapeRadius = 0.0f;      // emission from a ball of this radius around the object
    int maxParticles = 1000;       // alive at once; emission waits for room

    // Control
    void Play();           // starts emitting from the burst; a system already playing goes on as it was
    void Stop();           // no more emission; the particles out live on
    void Clear();          // removes every particle now
    void Emit(int count);  // that many at once, playing or not
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }  // emitting or particles left

    // State
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances by `seconds` of scaled time: frame step 7 calls it; tests may call it directly.
    void Step(float seconds);

    // allEnabled(): every enabled system on an object active in the hierarchy, in creation order.

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    class Draws;  // a burst's random draws (ParticleSystem.cpp)

private:
    // origin: where the system stands (0 when detached)
    void EmitOne(const glm::vec3& origin, Draws& draws, Particle& p) const;
    void ClampFields();  // a negative value warns and is read as 0

    bool playing_ = false;
    float playTime_ = 0.0f;  // seconds into the current play-through
    float emitDebt_ = 0.0f;  // particles owed to the rate, fractions carried
    std::vector<Particle> particles_;
};

}  // namespace engine
