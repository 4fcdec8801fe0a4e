#include "engine/core/Random.h"

namespace engine {

// Each draw depends only on how many came before it, so a run of them has no chain from one to
// the next and the compiler makes the loop vector code, as wide as the processor allows. Every
// width gives the same numbers: integer steps, then per lane the one float division.
struct ValuesLoop {
    // Inlined into the wider versions below, so each is compiled for its own width (and with the
    // vectoriser's full cost model, which the default optimisation level leaves out).
    [[gnu::always_inline]] static inline void Run(std::uint64_t state, float* out, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            std::uint64_t at = state + i * Random::kStep;
            out[i] = Random::ToValue(Random::Mix(at));
        }
    }
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
    __attribute__((target("avx512f,avx512dq,avx512vl"), optimize("O3"))) static void Run512(
        std::uint64_t state, float* out, std::size_t count) {
        Run(state, out, count);
    }
    __attribute__((target("avx2"), optimize("O3"))) static void Run256(std::uint64_t state, float* out,
                                                                       std::size_t count) {
        Run(state, out, count);
    }
#endif
};

void Random::Values(std::uint64_t state, float* out, std::size_t count) {
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
    // Asked once: the processor does not change under a running game.
    static const auto run = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl"))
            return &ValuesLoop::Run512;
        if (__builtin_cpu_supports("avx2")) return &ValuesLoop::Run256;
        return &ValuesLoop::Run;
    }();
    run(state, out, count);
#else
    ValuesLoop::Run(state, out, count);
#endif
}

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    state_ = seed;
}

std::uint64_t Random::seed() {
    return seed_;
}

}  // namespace engine
