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

constexpr std::size_t kDrawsAhead = 64;

// Random::Run::Range(-1, 1) of a drawn value, to the bit.
float Signed(float value) {
    return -1.0f + (1.0f - -1.0f) * value;
}

// A try at a direction from its three draws: z, y, x, the order the native build has always drawn
// them in (it evaluated the three as constructor arguments, last first), so seeded runs spray as
// they did.
glm::vec3 TryOf(const float* zyx) {
    return {Signed(zyx[2]), Signed(zyx[1]), Signed(zyx[0])};
}

// Whether a try lands in the unit ball (and off its centre), without a branch, so that a block's
// worth compiles as vector code.
bool Lands(const float* zyx) {
    const glm::vec3 v = TryOf(zyx);
    const float length2 = glm::dot(v, v);
    return (length2 > 1e-6f) & (length2 <= 1.0f);
}

}  // namespace

// A burst's draws, made a block at a time (Random::Run::Values) and handed out in order: a gate's
// 500 deaths are 6,000 particles and about 70,000 draws, nearly half of them in tries at a
// direction that miss the unit ball. Whether the try at each place lands is worked out for the
// whole block at once, so a miss costs a look at one flag instead of a stall on its own sums.
// What the burst leaves unused goes back, so the draw after it is the one it always was.
class ParticleSystem::Draws {
public:
    Draws() = default;
    ~Draws() { random_.Unread(end_ - next_); }
    Draws(const Draws&) = delete;
    Draws& operator=(const Draws&) = delete;

    float Value() {
        if (next_ == end_) Refill();
        return values_[next_++];
    }
    // The next three values, as three calls to Value would give them, and whether they land.
    const float* Try(bool& lands) {
        if (end_ - next_ < 3) Refill();
        const float* three = values_ + next_;
        lands = lands_[next_];
        next_ += 3;
        return three;
    }

private:
    void Refill() {
        const std::size_t left = end_ - next_;
        std::copy(values_ + next_, values_ + end_, values_);
        random_.Values(values_ + left, kDrawsAhead - left);
        next_ = 0;
        end_ = kDrawsAhead;
        // The last two places start no whole try; they read the padding and are never asked.
        for (std::size_t at = 0; at < kDrawsAhead; ++at)
            lands_[at] = Lands(values_ + at);
    }

    Random::Run random_;
    float values_[kDrawsAhead + 2] = {};
    bool lands_[kDrawsAhead] = {};
    std::size_t next_ = 0, end_ = 0;
};

namespace {

// A direction with every way equally likely: a point drawn in the unit ball, pushed out to its shell.
glm::vec3 RandomDirection(ParticleSystem::Draws& draws) {
    for (int tries = 0; tries < 16; ++tries) {
        bool lands = false;
        const float* zyx = draws.Try(lands);
        if (!lands) continue;
        const glm::vec3 v = TryOf(zyx);
        return v / std::sqrt(glm::dot(v, v));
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
    Draws draws;
    for (std::size_t i = first; i < particles_.size(); ++i)
        EmitOne(origin, draws, particles_[i]);
}

void ParticleSystem::EmitOne(const glm::vec3& origin, Draws& draws, Particle& p) const {
    const glm::vec3 direction = RandomDirection(draws);
    glm::vec3 offset(0.0f);
    if (shapeRadius > 0.0f) {
        // The distance is drawn before the offset's direction, as it always was.
        const float distance = shapeRadius * draws.Value();
        offset = RandomDirection(draws) * distance;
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
