#pragma once

#include <cstdint>

// Random: the one random number generator of the game and the engine. Everything that draws a
// random number draws it here, so seeding it once (a test, or `--seed N` on the command line)
// makes a run repeat exactly: the same input file with the same seed plays back the same.
//
// The sequence is our own (a 64-bit PCG-style mixer), so it is the same on every compiler and
// standard library — the desktop and the browser build draw identical numbers. It is not seeded
// per World: a test that wants known numbers calls Seed first. Main thread only.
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
};

}  // namespace engine
