#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include "engine/core/World.h"

#include "anim/AnimationSystem.h"
#include "core/EnabledList.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {

template class ListedWhileEnabled<ParticleSystem>;

namespace {

constexpr float kGravity = 9.81f;

// A direction with every way equally likely: a point drawn in the unit ball, pushed out to its shell.
glm::vec3 RandomDirection(Random::Run& random) {
    for (int tries = 0; tries < 16; ++tries) {
        // z, y, x: the order the native build has always drawn them in (it evaluated the three
        // as constructor arguments, last first), so seeded runs spray as they did.
        const float z = random.Range(-1.0f, 1.0f);
        const float y = random.Range(-1.0f, 1.0f);
        const float x = random.Range(-1.0f, 1.0f);
        const glm::vec3 v(x, y, z);
        const float length2 = glm::dot(v, v);
        if (length2 > 1e-6f && length2 <= 1.0f) return v / std::sqrt(length2);
    }
    return {0.0f, 1.0f, 0.0f};
}

template <class T>
void NotNegative(const std::string& path, const char* field, T& value) {
    if (!(value < T(0))) return;
    Console::LogWarning("ParticleSystem on " + path + ": " + field + " " + std::to_string(value) +
                        " is negative; read as 0");
    value = T(0);
}

}  // namespace

void ParticleSystem::Awake() {
    ClampFields();
}

void ParticleSystem::ClampFields() {
    const std::string path = gameObject().Path();
    NotNegative(path, "duration", duration);
    NotNegative(path, "startLifetime", startLifetime);
    NotNegative(path, "startSpeed", startSpeed);
    NotNegative(path, "startSize", startSize);
    NotNegative(path, "rateOverTime", rateOverTime);
    NotNegative(path, "burstCount", burstCount);
    NotNegative(path, "shapeRadius", shapeRadius);
    NotNegative(path, "maxParticles", maxParticles);
}

void ParticleSystem::OnEnable() {
    AnimationSystem::Of(World::Current());
    ListedWhileEnabled::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    ListedWhileEnabled::OnDisable();
    Stop();
    Clear();
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    playTime_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const int room = maxParticles - static_cast<int>(particles_.size());
    if (count <= 0 || room <= 0) return;
    // One origin for the whole burst: reading a world position walks the parents. The burst is
    // written in place, its draws in one run: a gate's 500 deaths are 6,000 particles.
    const glm::vec3 origin = isAttached() ? transform().position() : glm::vec3(0.0f);
    const std::size_t first = particles_.size();
    particles_.resize(first + static_cast<std::size_t>(std::min(count, room)));
    Random::Run random;
    for (std::size_t i = first; i < particles_.size(); ++i)
        EmitOne(origin, random, particles_[i]);
}

void ParticleSystem::EmitOne(const glm::vec3& origin, Random::Run& random, Particle& p) const {
    const glm::vec3 direction = RandomDirection(random);
    glm::vec3 offset(0.0f);
    if (shapeRadius > 0.0f) {
        // The distance is drawn before the offset's direction, as it always was.
        const float distance = shapeRadius * random.Value();
        offset = RandomDirection(random) * distance;
    }
    p.position = origin + offset;
    p.velocity = direction * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.age = 0.0f;
    p.lifetime = startLifetime;
}

void ParticleSystem::Step(float seconds) {
    if (seconds <= 0.0f) return;
    const glm::vec3 fall(0.0f, -kGravity * gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += fall * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    playTime_ += seconds;
    // The rate's share of this step, up to the end of the play-through.
    const float emitting = std::min(seconds, std::max(0.0f, duration - (playTime_ - seconds)));
    emitDebt_ += rateOverTime * emitting;
    // A hair of slack: twenty 0.05 s steps at 20 a second must make 20, not 19.99.
    const int due = static_cast<int>(emitDebt_ + 1e-4f);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    if (playTime_ + 1e-5f < duration) return;
    if (loop && duration > 0.0f) {
        playTime_ -= duration;
        Emit(burstCount);
    } else {
        playing_ = false;
    }
}

}  // namespace engine
