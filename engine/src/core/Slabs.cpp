#include "core/Slabs.h"

#include <array>
#include <cstddef>
#include <new>
#include <vector>

namespace engine::slabs {
namespace {

constexpr std::size_t kGrain = 16;  // sizes are rounded up to this
static_assert(kGrain >= alignof(std::max_align_t), "a place must be aligned as the plain allocator's");
// Objects bigger than this (a transform, a behaviour with fields of its own, an animator) are
// rounded up to whole cache lines, and runs start on one, so each begins a line: what a frame step
// reads of every one of them — its class, its object and transform, its switches, all in the first
// 64 bytes — is then one line instead of two. Smaller ones stay close-packed.
constexpr std::size_t kLine = 64;
constexpr std::size_t kLinedFrom = 160;
constexpr std::size_t kLargest = 1024;      // bigger objects are few: the plain allocator keeps them
constexpr std::size_t kRunBytes = 1 << 16;  // memory is taken from the allocator in runs this long

struct FreePlace {
    FreePlace* next;
};

struct SizeClass {
    FreePlace* free = nullptr;  // places given back, the last first
    char* next = nullptr;       // the unused rest of the newest run
    char* end = nullptr;
};

struct Slabs {
    std::array<SizeClass, kLargest / kGrain> classes;
};

// Never destroyed: an object freed while the program ends must still find its slab.
Slabs& slabs() {
    static Slabs* made = new Slabs;
    return *made;
}

std::size_t Rounded(std::size_t size) {
    const std::size_t grain = size > kLinedFrom ? kLine : kGrain;
    return (size + grain - 1) / grain * grain;
}

std::size_t ClassOf(std::size_t size) {
    return Rounded(size) / kGrain - 1;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (!kEnabled || size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    SizeClass& c = slabs().classes[index];
    if (FreePlace* place = c.free) {
        c.free = place->next;
        return place;
    }
    const std::size_t bytes = (index + 1) * kGrain;
    if (c.next == nullptr || static_cast<std::size_t>(c.end - c.next) < bytes) {
        // Aligned explicitly: some allocators (the browser build's) align only to 8.
        c.next = static_cast<char*>(::operator new (kRunBytes, std::align_val_t{kLine}));
        c.end = c.next + kRunBytes;
    }
    void* place = c.next;
    c.next += bytes;
    return place;
}

void Free(void* pointer, std::size_t size) {
    if (!pointer) return;
    if (!kEnabled || size == 0 || size > kLargest) return ::operator delete(pointer);
    SizeClass& c = slabs().classes[ClassOf(size)];
    auto* place = static_cast<FreePlace*>(pointer);
    place->next = c.free;
    c.free = place;
}

}  // namespace engine::slabs
