// make-sounds: synthesises the game's sounds into a folder as 16-bit mono WAV files.
//
//   build/bin/make-sounds assets/sounds
//
// Nothing is recorded or downloaded; running it again writes the same bytes.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <engine/audio/AudioClip.h>

#include "Synth.h"

namespace {

using namespace glyph::sounds;
using Samples = std::vector<double>;

Samples Render(double seconds, const std::function<double(double t, int i)>& sample) {
    Samples out(static_cast<std::size_t>(std::lround(seconds * kRate)));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = sample(static_cast<double>(i) / kRate, static_cast<int>(i));
    return out;
}

// A tone whose frequency glides from f0 to f1 over its length; the phase is summed, so the glide
// has no steps.
Samples Glide(double seconds, double f0, double f1, double attack) {
    double phase = 0.0;
    return Render(seconds, [=](double t, int) mutable {
        const double f = f0 + (f1 - f0) * (t / seconds);
        phase += f / kRate;
        return (0.7 * Sine(phase) + 0.3 * Sine(2.0 * phase)) * Envelope(t, attack, seconds);
    });
}

Samples Click() {
    return Render(0.045, [](double t, int) {
        return Sine(t * 1400.0) * std::exp(-t * 110.0) * Envelope(t, 0.001, 0.045);
    });
}

Samples Pop() {
    double phase = 0.0;
    return Render(0.11, [=](double t, int) mutable {
        phase += (180.0 + 900.0 * std::exp(-t * 40.0)) / kRate;
        return Sine(phase) * Envelope(t, 0.002, 0.11);
    });
}

Samples GlassBreak() {
    Noise noise;
    double last = 0.0;
    const double partials[] = {1870.0, 2650.0, 3420.0, 4980.0, 6120.0};
    return Render(0.7, [=](double t, int) mutable {
        const double white = noise.Next();
        const double bright = white - last;  // a first difference keeps the high crackle
        last = white;
        double ring = 0.0;
        for (int k = 0; k < 5; ++k)
            ring += Sine(t * partials[k]) * std::exp(-t * (6.0 + 3.0 * k)) / 5.0;
        return (0.55 * bright * std::exp(-t * 9.0) + 0.8 * ring) * Envelope(t, 0.003, 0.7);
    });
}

Samples Arrow() {
    Noise noise;
    double low = 0.0;
    return Render(0.32, [=](double t, int) mutable {
        const double cut = 0.05 + 0.4 * (t / 0.32);  // the whoosh brightens as it flies past
        low += cut * (noise.Next() - low);
        return 1.6 * low * Envelope(t, 0.12, 0.32);
    });
}

// Notes one after another, each `step` seconds, with a triangle body and a sine shine.
Samples Melody(const std::vector<double>& notes, double step, double tail) {
    const double length = step * static_cast<double>(notes.size() - 1) + tail;
    return Render(length, [=](double t, int) {
        double v = 0.0;
        for (std::size_t n = 0; n < notes.size(); ++n) {
            const double start = step * static_cast<double>(n);
            const double local = t - start;
            if (local <= 0.0 || local >= tail) continue;
            v += (0.6 * Triangle(local * notes[n]) + 0.4 * Sine(local * notes[n] * 2.0)) *
                 Envelope(local, 0.01, tail);
        }
        return 0.5 * v;
    });
}

double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Eight seconds at 120 beats a minute. Every note fades in and out inside its own beat, so the
// first and the last sample are silence and the loop joins without a click.
Samples MusicLoop() {
    const int bass[16] = {-21, -21, -14, -14, -17, -17, -19, -19, -21, -21, -14, -14, -16, -16, -19, -12};
    const int lead[16] = {3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 14, 12, 10, 7, 5};
    const double beat = 0.5;
    return Render(8.0, [=](double t, int) {
        const int b = static_cast<int>(t / beat) % 16;
        const double local = t - b * beat;
        const double bassTone = Triangle(local * Note(bass[b])) * Envelope(local, 0.02, beat);
        const double half = std::fmod(local, beat / 2.0);
        const double leadTone = Sine(half * Note(lead[b])) * Envelope(half, 0.01, beat / 2.0);
        return 0.55 * bassTone + 0.3 * leadTone;
    });
}

struct Clip {
    const char* file;
    Samples samples;
    double gain;
};

bool Write(const std::filesystem::path& folder, const Clip& clip) {
    const engine::AudioClip pcm(clip.file, 1, kRate, ToPcm(clip.samples, clip.gain));
    const std::vector<std::uint8_t> bytes = pcm.ToWav();
    std::ofstream out(folder / clip.file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-sounds FOLDER   (writes the game's sounds there as WAV)\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const Clip clips[] = {
        {"click.wav", Click(), 0.6},
        {"gate_up.wav", Glide(0.26, 520.0, 1180.0, 0.01), 0.55},
        {"gate_down.wav", Glide(0.26, 720.0, 260.0, 0.01), 0.55},
        {"pop.wav", Pop(), 0.6},
        {"glass_break.wav", GlassBreak(), 0.8},
        {"arrow.wav", Arrow(), 0.7},
        {"level_won.wav", Melody({Note(3), Note(7), Note(10), Note(15)}, 0.12, 0.5), 0.7},
        {"level_failed.wav", Melody({Note(-2), Note(-5), Note(-9), Note(-14)}, 0.18, 0.45), 0.7},
        {"music_loop.wav", MusicLoop(), 0.45},
    };
    for (const Clip& clip : clips) {
        if (!Write(folder, clip)) {
            std::cerr << "make-sounds: cannot write " << (folder / clip.file).string() << '\n';
            return 1;
        }
    }
    std::cout << "make-sounds: wrote " << std::size(clips) << " sounds to " << folder.string() << '\n';
    return 0;
}
