/*
 * Computes the waveforms, the envelope and the noise a clip is mixed from, one sample at a time,
 * and turns the finished mix into 16-bit samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace glyph::sounds {

double Sine(double turns) {
    // Reduce to -0.5 ... 0.5 turns, fold into -0.25 ... 0.25, then a Taylor series to x^11.
    double x = turns - std::floor(turns + 0.5);
    // The sine mirrors around a quarter turn, so 0.4 turns folds to 0.1 with the same value and
    // the series stays accurate.
    if (x > 0.25) x = 0.5 - x;
    if (x < -0.25) x = -0.5 - x;
    const double a = x * 6.283185307179586;
    const double a2 = a * a;
    double term = a;
    double sum = a;
    for (int n = 1; n <= 5; ++n) {
        term *= -a2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double Triangle(double turns) {
    const double x = turns - std::floor(turns);
    return x < 0.5 ? 4.0 * x - 1.0 : 3.0 - 4.0 * x;
}

double Envelope(double t, double attack, double length) {
    if (t <= 0.0 || t >= length) return 0.0;
    if (t < attack) return t / attack;
    const double release = (length - t) / (length - attack);
    return release * release;
}

double Noise::Next() {
    // The unsigned state wraps modulo 2^32; dropping its low 8 bits, the least random ones, leaves
    // 24 bits that map to -1 up to just under 1.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
}

std::vector<std::int16_t> ToPcm(const std::vector<double>& samples, double gain) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double v = std::clamp(samples[i] * gain, -1.0, 1.0);
        pcm[i] = static_cast<std::int16_t>(std::lround(v * 32767.0));
    }
    return pcm;
}

}  // namespace glyph::sounds
