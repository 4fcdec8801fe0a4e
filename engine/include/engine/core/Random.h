#pragma once

#include <cstddef>
#include <cstdint>

// Random: the one random number generator of the game and the engine. Everything that draws a
// random number draws it here, so seeding it once (a test, or `--seed N` on the command line)
// makes a run repeat exactly: the same input file with the same seed plays back the same.
//
// The sequence is our own (a 64-bit PCG-style mixer), so it is the same on every compiler and
// standard library — the desktop and the browser build draw identical numbers. It is not seeded
// per World: a test that wants known numbers calls Seed first. Main thread only.
//
// The draws are defined here so that a loop drawing thousands (a crowd's death puffs) compiles
// them in place; such a loop draws through a Random::Run, which keeps the state in a register.
namespace engine {

class Random {
public:
    // Restarts the sequence; the same seed always gives the same numbers after it.
    static void Seed(std::uint64_t seed);
    static std::uint64_t seed();  // the last seed given (a fixed default until then)

    // Uniform draws
    static std::uint32_t Next();                  // every 32-bit value equally likely
    static float Value();                         // [0, 1], both ends included
    static float Range(float min, float max);     // [min, max], both ends included
    static int Range(int min, int maxExclusive);  // [min, maxExclusive); min when the range is empty

    // Draws from a copy of the state, handed back when the run ends: the same numbers in the same
    // order as the same calls to Random would give. Nothing else may draw while a run is open.
    class Run {
    public:
        Run() : state_(Random::state_) {}
        ~Run() { Random::state_ = state_; }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        std::uint32_t Next() { return Mix(state_); }
        float Value() { return ToValue(Next()); }
        float Range(float min, float max) { return min + (max - min) * Value(); }
        // The next `count` Values in order, as that many calls to Value would give them, made side
        // by side: a burst of particles draws thousands.
        void Values(float* out, std::size_t count) {
            Random::Values(state_, out, count);
            state_ += count * kStep;
        }
        // Takes the last `count` draws back: the next draws repeat them.
        void Unread(std::size_t count) { state_ -= count * kStep; }

    private:
        std::uint64_t state_;
    };

private:
    static constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15ull;  // the state's move per draw
    static std::uint32_t Mix(std::uint64_t& state);
    // The `count` Values that follow `state`, which stays as it is (Random.cpp).
    static void Values(std::uint64_t state, float* out, std::size_t count);
    friend struct ValuesLoop;
    static float ToValue(std::uint32_t bits);

    static constexpr std::uint64_t kDefaultSeed = 0x853c49e6748fea9bull;
    static inline std::uint64_t seed_ = kDefaultSeed;
    static inline std::uint64_t state_ = kDefaultSeed;
};

inline std::uint32_t Random::Mix(std::uint64_t& state) {
    // splitmix64: well mixed from any seed, including 0 and small consecutive ones.
    std::uint64_t z = (state += kStep);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

inline float Random::ToValue(std::uint32_t bits) {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 are reachable and every float step is even.
    constexpr std::uint32_t kSteps = (1u << 24) - 1;
    return static_cast<float>(bits >> 8) / static_cast<float>(kSteps);
}

inline std::uint32_t Random::Next() {
    return Mix(state_);
}

inline float Random::Value() {
    return ToValue(Next());
}

inline float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

inline int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Multiply-shift: no modulo bias worth speaking of for spans far below 2^32.
    const std::uint64_t pick = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

}  // namespace engine
