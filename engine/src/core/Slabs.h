#pragma once

#include <cstddef>

// Slabs: where components and objects live. Every object of one size is cut from the same run of
// memory, in the order they are made, instead of among the strings and lists the allocator hands
// out in between: a crowd's thousands of transforms, colliders or animators then sit side by side,
// and a frame step that walks them reads memory in order, which the processor fetches ahead of
// it, instead of one cache line per object from all over the heap. A freed place is given to the
// next object of its size; the memory stays with the slabs for the objects to come (a pool's
// members come and go). Main thread only, as every object of the World is.
//
// Under AddressSanitizer every object comes from the plain allocator, so that a use after free
// is still caught at its first read.
namespace engine::slabs {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kEnabled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kEnabled = false;
#else
inline constexpr bool kEnabled = true;
#endif
#else
inline constexpr bool kEnabled = true;
#endif

// Memory for one object of `size` bytes, aligned as the plain allocator's; Free takes the same size.
void* Allocate(std::size_t size);
void Free(void* pointer, std::size_t size);

}  // namespace engine::slabs
