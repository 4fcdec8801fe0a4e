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

// Values makes its draws side by side (vector code as wide as the processor allows, with a tail
// for what is left over): every count must give, bit for bit, what that many calls to Value give,
// and leave the sequence where they would. Unread hands draws back so that they come again.
TEST(RandomTest, ValuesInABlockAreTheOnesDrawnOneByOneAndUnreadDrawsComeAgain) {
    for (const std::size_t count : {0u, 1u, 3u, 7u, 8u, 17u, 64u, 1001u}) {
        Random::Seed(2024 + count);
        std::vector<float> oneByOne(count);
        for (float& v : oneByOne)
            v = Random::Value();
        const std::uint32_t after = Random::Next();

        Random::Seed(2024 + count);
        std::vector<float> block(count + 1, -1.0f);  // one past the end, which must stay untouched
        {
            Random::Run run;
            run.Values(block.data(), count);
        }
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(block[i], oneByOne[i]) << "value " << i << " of " << count;
        EXPECT_EQ(block[count], -1.0f) << count;
        EXPECT_EQ(Random::Next(), after) << "the sequence goes on where " << count << " draws leave it";
    }

    Random::Seed(5);
    const float first = Random::Value(), second = Random::Value();
    Random::Seed(5);
    {
        Random::Run run;
        float two[2];
        run.Values(two, 2);
        run.Unread(2);
        EXPECT_EQ(run.Value(), first);
        EXPECT_EQ(run.Value(), second);
        run.Unread(1);
    }
    EXPECT_EQ(Random::Value(), second) << "a draw given back inside a run is drawn again after it";
}
