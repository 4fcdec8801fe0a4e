#include <cmath>
#include <vector>

#include <engine/anim/ParticleSystem.h>
#include <engine/core/Random.h>
#include <engine/core/Transform.h>
#include <engine/start/EngineStart.h>

#include "EngineFixture.h"

using engine::GameObject;
using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public EngineTest {
protected:
    ParticleSystemTest() {
        engine::StartEngine(world(), engine::EngineSystems::Headless);
        GameObject& object = GameObject::Create("Puff");
        object.transform().SetPosition({1, 2, 3});
        particles = &object.AddComponent<ParticleSystem>();
        particles->burstCount = 10;
        particles->startLifetime = 1.0f;
        particles->startSpeed = 2.0f;
        particles->duration = 1.0f;
    }
    ParticleSystem* particles = nullptr;
};

}  // namespace

TEST_F(ParticleSystemTest, PlayBurstsAtOnceInTheStartColourAndTheParticlesDieAfterTheirLifetime) {
    particles->startColor = engine::Color(0, 0, 1, 1);
    particles->Play();
    ASSERT_EQ(particles->particleCount(), 10u);
    EXPECT_EQ(particles->particles()[0].color, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(particles->particles()[0].position, glm::vec3(1, 2, 3));
    Steps(2, 0.25);
    for (const engine::Particle& p : particles->particles())
        EXPECT_NEAR(glm::length(p.position - glm::vec3(1, 2, 3)), 1.0f, 1e-4f) << "speed 2 for half a second";
    Steps(2, 0.25);
    EXPECT_EQ(particles->particleCount(), 0u);
    EXPECT_FALSE(particles->isAlive());
}

TEST_F(ParticleSystemTest, RateEmitsForTheDurationThenStops) {
    particles->burstCount = 0;
    particles->rateOverTime = 20.0f;
    particles->startLifetime = 10.0f;
    particles->Play();
    Steps(10, 0.1);
    EXPECT_EQ(particles->particleCount(), 20u);
    EXPECT_FALSE(particles->isPlaying());
    Steps(5, 0.1);
    EXPECT_EQ(particles->particleCount(), 20u);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    particles->startSpeed = 0.0f;
    particles->gravityModifier = 1.0f;
    particles->Play();
    Steps(10, 0.05);
    EXPECT_LT(particles->particles()[0].position.y, 2.0f - 0.5f * 9.81f * 0.25f * 0.9f);
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndAReusedSystemPlaysAfresh) {
    particles->Play();
    particles->gameObject().SetActive(false);
    EXPECT_EQ(particles->particleCount(), 0u);
    particles->gameObject().SetActive(true);
    EXPECT_FALSE(particles->isPlaying());
    particles->Play();
    EXPECT_EQ(particles->particleCount(), 10u);
}

TEST_F(ParticleSystemTest, TheSameSeedSpraysTheSame) {
    engine::Random::Seed(7);
    particles->Play();
    const glm::vec3 first = particles->particles()[3].velocity;
    particles->Clear();
    particles->Stop();
    engine::Random::Seed(7);
    particles->Play();
    EXPECT_EQ(particles->particles()[3].velocity, first);
}

// The exact spray of seed 11, as the game has always drawn it: each direction's three draws z, y,
// x, then the offset's distance before its direction. A reordering of the draws keeps every test
// above green and changes every seeded run's puffs; the draw after the burst shows that the
// burst handed the sequence on where it left it.
TEST_F(ParticleSystemTest, ASeededBurstDrawsItsDirectionsInTheOrderItAlwaysHad) {
    struct Expected {
        glm::vec3 position, velocity;
    };
    const Expected expected[] = {
        {{0x1.0bcd7ap+0f, 0x1.0b19a4p+1f, 0x1.82f916p+1f},
         {0x1.40af76p+0f, -0x1.140628p+1f, -0x1.aae1a8p+0f}},
        {{0x1.e86848p-1f, 0x1.0d1a7cp+1f, 0x1.93027p+1f}, {0x1.85cc5cp+0f, -0x1.bd6b3cp-2f, 0x1.462508p+1f}},
        {{0x1.04320ep+0f, 0x1.e39318p+0f, 0x1.6d44fcp+1f}, {-0x1.61f5b4p+0f, 0x1.2e2abap+1f, 0x1.3b2576p+0f}},
        {{0x1.e7380ep-1f, 0x1.13ff38p+1f, 0x1.73adaep+1f}, {0x1.35249ap+0f, 0x1.479c14p+1f, -0x1.fdacd8p-1f}},
    };
    particles->burstCount = 4;
    particles->shapeRadius = 0.2f;
    particles->startSpeed = 3.0f;
    engine::Random::Seed(11);
    particles->Play();
    ASSERT_EQ(particles->particleCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(particles->particles()[i].position, expected[i].position) << "particle " << i;
        EXPECT_EQ(particles->particles()[i].velocity, expected[i].velocity) << "particle " << i;
    }
    EXPECT_EQ(engine::Random::Next(), 3222665950u);
}

namespace {

// The spray as the game drew it one draw at a time: each direction tries z, y, x in [-1, 1] until
// the point lands in the unit ball (16 tries at most, then straight up), and with a radius the
// distance comes before the offset's direction.
glm::vec3 DirectionOneByOne() {
    for (int tries = 0; tries < 16; ++tries) {
        const float z = engine::Random::Range(-1.0f, 1.0f);
        const float y = engine::Random::Range(-1.0f, 1.0f);
        const float x = engine::Random::Range(-1.0f, 1.0f);
        const glm::vec3 v(x, y, z);
        const float length2 = glm::dot(v, v);
        if (length2 > 1e-6f && length2 <= 1.0f) return v / std::sqrt(length2);
    }
    return {0.0f, 1.0f, 0.0f};
}

}  // namespace

// Bursts draw their numbers a block ahead and give back what they leave. Bursts small and large
// (across many blocks), with and without a radius (one draw between two directions shifts every
// later try against the block), must spray exactly what drawing one by one sprays and leave the
// next draw where it was.
TEST_F(ParticleSystemTest, ABurstOfAnySizeSpraysWhatDrawingOneByOneSprays) {
    struct Case {
        int burst;
        float radius;
    };
    const Case cases[] = {{1, 0.0f}, {1, 0.2f}, {12, 0.2f}, {25, 0.0f}, {300, 0.2f}, {300, 0.0f}};
    const glm::vec3 origin = particles->transform().position();
    for (const Case& c : cases) {
        particles->burstCount = c.burst;
        particles->maxParticles = c.burst;
        particles->shapeRadius = c.radius;
        particles->startSpeed = 3.0f;
        for (const std::uint64_t seed : {1u, 99u, 123456u}) {
            engine::Random::Seed(seed);
            std::vector<glm::vec3> velocities, positions;
            for (int i = 0; i < c.burst; ++i) {
                velocities.push_back(DirectionOneByOne() * 3.0f);
                glm::vec3 offset(0.0f);
                if (c.radius > 0.0f) {
                    const float distance = c.radius * engine::Random::Value();
                    offset = DirectionOneByOne() * distance;
                }
                positions.push_back(origin + offset);
            }
            const std::uint32_t next = engine::Random::Next();

            engine::Random::Seed(seed);
            particles->Stop();
            particles->Clear();
            particles->Play();
            ASSERT_EQ(particles->particleCount(), static_cast<std::size_t>(c.burst));
            for (int i = 0; i < c.burst; ++i) {
                const engine::Particle& p = particles->particles()[static_cast<std::size_t>(i)];
                ASSERT_EQ(p.velocity, velocities[static_cast<std::size_t>(i)])
                    << "burst " << c.burst << ", radius " << c.radius << ", seed " << seed << ", particle "
                    << i;
                ASSERT_EQ(p.position, positions[static_cast<std::size_t>(i)])
                    << "burst " << c.burst << ", radius " << c.radius << ", seed " << seed << ", particle "
                    << i;
            }
            EXPECT_EQ(engine::Random::Next(), next)
                << "burst " << c.burst << ", radius " << c.radius << ", seed " << seed;
        }
    }
}
