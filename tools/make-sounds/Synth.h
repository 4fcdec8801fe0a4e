#pragma once

#include <cstdint>
#include <vector>

// Synth: the few building blocks the game's sounds are made of, in plain arithmetic only (no
// library sine, no clock, no random device), so every machine writes the same bytes.
namespace glyph::sounds {

constexpr int kRate = 22050;  // sample frames per second of every clip

double Sine(double turns);                                // sin(2 pi turns), from a polynomial
double Triangle(double turns);                            // -1 ... 1
double Envelope(double t, double attack, double length);  // 0 at both ends, 1 in between

// A repeatable noise source in -1 ... 1.
class Noise {
public:
    double Next();

private:
    std::uint32_t state_ = 0x9e3779b9u;
};

// Samples in -1 ... 1 into 16-bit PCM, scaled by `gain` and clipped.
std::vector<std::int16_t> ToPcm(const std::vector<double>& samples, double gain);

}  // namespace glyph::sounds
