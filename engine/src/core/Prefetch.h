#pragma once

#include <cstddef>

namespace engine {

constexpr std::size_t kCacheLine = 64;

// Asks for the cache lines of `bytes` bytes from `at`, for a walk that will read them soon. A hint
// only: nothing is read, and an address past the end of an object costs just the request.
inline void PrefetchBytes(const void* at, std::size_t bytes) {
    const char* first = static_cast<const char*>(at);
    for (std::size_t offset = 0; offset < bytes; offset += kCacheLine)
        __builtin_prefetch(first + offset);
}

}  // namespace engine
