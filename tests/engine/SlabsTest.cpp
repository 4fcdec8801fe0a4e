#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "core/Slabs.h"

namespace {

namespace slabs = engine::slabs;

struct Block {
    unsigned char* at;
    std::size_t size;
    unsigned char mark;
};

// Fills each block with its own mark; a place handed out twice shows as another block's mark.
void Mark(Block& b) {
    std::memset(b.at, b.mark, b.size);
}
bool Intact(const Block& b) {
    for (std::size_t i = 0; i < b.size; ++i)
        if (b.at[i] != b.mark) return false;
    return true;
}

}  // namespace

// Sizes on and around the size classes' edges, the largest a slab keeps and the first it does not:
// every place is aligned as the plain allocator's, no two live ones share a byte, and places
// freed in between are handed out again without touching those still in use.
TEST(SlabsTest, LivePlacesNeverOverlapThroughFreeingAndReuse) {
    const std::size_t sizes[] = {1, 15, 16, 17, 48, 248, 696, 1023, 1024, 1025, 5000};
    std::vector<Block> live;
    unsigned char mark = 1;
    for (int round = 0; round < 300; ++round)
        for (std::size_t size : sizes) {
            live.push_back({static_cast<unsigned char*>(slabs::Allocate(size)), size, mark++});
            if (mark == 0) mark = 1;
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(live.back().at) % alignof(std::max_align_t), 0u)
                << size << " bytes";
            Mark(live.back());
        }
    std::vector<Block> kept;
    for (std::size_t i = 0; i < live.size(); ++i)
        if (i % 3 == 0)
            slabs::Free(live[i].at, live[i].size);
        else
            kept.push_back(live[i]);
    for (int round = 0; round < 200; ++round)
        for (std::size_t size : sizes) {
            kept.push_back({static_cast<unsigned char*>(slabs::Allocate(size)), size, mark++});
            if (mark == 0) mark = 1;
            Mark(kept.back());
        }
    for (const Block& b : kept)
        EXPECT_TRUE(Intact(b)) << b.size << " bytes at " << static_cast<const void*>(b.at);
    for (const Block& b : kept)
        slabs::Free(b.at, b.size);
    slabs::Free(nullptr, 16);  // as delete of a null pointer: nothing
}

// The place an object leaves goes to the next object of its size class, not to one of another.
TEST(SlabsTest, AFreedPlaceGoesToTheNextObjectOfItsSize) {
    if (!slabs::kEnabled) GTEST_SKIP() << "under AddressSanitizer every object has its own allocation";
    void* first = slabs::Allocate(696);
    void* second = slabs::Allocate(696);
    slabs::Free(first, 696);
    void* other = slabs::Allocate(40);
    EXPECT_NE(other, first) << "a smaller object goes elsewhere";
    EXPECT_EQ(slabs::Allocate(690), first) << "690 and 696 bytes are both 704 once rounded up";
    slabs::Free(first, 690);
    slabs::Free(second, 696);
    slabs::Free(other, 40);
}

// A component bigger than a few lines starts a cache line, so its class, object, transform and
// switches are read in one; small ones stay packed.
TEST(SlabsTest, BigObjectsStartACacheLineAndSmallOnesStayPacked) {
    if (!slabs::kEnabled) GTEST_SKIP() << "under AddressSanitizer every object has its own allocation";
    const std::size_t lined[] = {161, 200, 232, 240, 256, 736, 1024};
    for (std::size_t size : lined) {
        std::vector<void*> made;
        for (int i = 0; i < 600; ++i) {  // past the end of a run, into the next
            made.push_back(slabs::Allocate(size));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made.back()) % 64, 0u) << size << " bytes, #" << i;
        }
        for (void* p : made)
            slabs::Free(p, size);
    }
    // 112 bytes: a size no other test here frees, so both places are fresh.
    auto* first = static_cast<unsigned char*>(slabs::Allocate(112));
    auto* second = static_cast<unsigned char*>(slabs::Allocate(112));
    EXPECT_EQ(second - first, 112) << "a fresh place follows the last, unpadded";
    slabs::Free(first, 112);
    slabs::Free(second, 112);
}
