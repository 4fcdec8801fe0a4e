#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Random.h>

using engine::Random;

TEST(RandomTest, TheSameSeedGivesTheSameNumbersAndAnotherSeedOthers) {
    auto draw = [](std::uint64_t seed) {
        Random::Seed(seed);
        std::vector<std::uint32_t> out;
        for (int i = 0; i < 8; ++i)
            out.push_back(Random::Next());
        return out;
    };
    const auto first = draw(42), again = draw(42), other = draw(43);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(Random::seed(), 43u);
}

TEST(RandomTest, RangesKeepToTheirEnds) {
    Random::Seed(1);
    bool sawMin = false, sawMaxBelow = false;
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::Range(-2, 2);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 2);
        sawMin |= n == -2;
        sawMaxBelow |= n == 1;
        const float f = Random::Range(0.85f, 1.0f);
        ASSERT_GE(f, 0.85f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxBelow);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its start";
}
