/*
 * Pins down the contract of the engine's text and number conversions: which texts read as a float,
 * what a failed read leaves behind, and how floats are written. The read cases come from a table
 * that runs as one named test per row. The writing tests go through Written and read the text
 * back, so both directions are checked against each other.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/CharConv.h"

// The same cases hold for the standard library's float conversions and for the strtod fallback
// the browser build uses (the wasm test run checks the latter).
namespace {

struct ReadCase {
    const char* name;
    std::string_view text;
    bool whole;   // read as a number to the last character
    float value;  // when whole
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. It makes a failure show the case's name.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// strtod by itself would skip the blank and accept the plus sign and the hexadecimal form, so a
// fallback on it has to turn these away first. "1.5px" fails as a whole because reading stops at
// the p.
const ReadCase kReadCases[] = {
    {"Plain", "12.5", true, 12.5f},      {"Negative", "-0.25", true, -0.25f},
    {"Exponent", "1e3", true, 1000.0f},  {"LeadingPoint", ".5", true, 0.5f},
    {"TrailingPoint", "3.", true, 3.0f}, {"Empty", "", false, 0},
    {"Word", "abc", false, 0},           {"LeadingBlank", " 1", false, 0},
    {"LeadingPlus", "+1", false, 0},     {"Hexadecimal", "0x10", false, 0},
    {"Unit", "1.5px", false, 0},         {"BeyondFloat", "1e40", false, 0},
};

class CharConvReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(CharConvReadTest, ReadsWholeNumbersAndLeavesTheValueAloneOtherwise) {
    const ReadCase& c = GetParam();
    // A marker that no case has as its value, so an untouched variable can be told from a written
    // one.
    float value = -7.0f;
    const char* last = c.text.data() + c.text.size();
    const auto [end, error] = engine::FromChars(c.text.data(), last, value);
    const bool whole = error == std::errc() && end == last;
    EXPECT_EQ(whole, c.whole);
    if (c.whole) {
        EXPECT_EQ(value, c.value);
    }
    // Checked on errors only: a text with a readable start, such as "1.5px", may store that start
    // without reporting an error.
    if (error != std::errc()) {
        EXPECT_EQ(value, -7.0f) << "a failed read changes nothing";
    }
}

// The row names become part of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Texts, CharConvReadTest, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharConvTest, IntegersReadAsTheStandardReadsThem) {
    long value = 0;
    const std::string_view text = "1234567";
    const auto [end, error] = engine::FromChars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(error, std::errc());
    EXPECT_EQ(end, text.data() + text.size());
    EXPECT_EQ(value, 1234567);
}

std::string Written(float value) {
    char text[32];
    const auto result = engine::ToChars(text, text + sizeof text, value);
    // No terminating zero is relied on; the end comes from the returned pointer.
    return std::string(text, result.ptr);
}

TEST(CharConvTest, FloatsAreWrittenShortestAndReadBackTheSame) {
    EXPECT_EQ(Written(12.5f), "12.5");
    EXPECT_EQ(Written(0.1f), "0.1");
    EXPECT_EQ(Written(0.0f), "0");
    EXPECT_EQ(Written(-3.0f), "-3");
    EXPECT_EQ(Written(10.0f), "10") << "fixed where it is shorter than 1e+01";
    EXPECT_EQ(Written(1e10f), "1e+10") << "scientific where it is shorter";
    for (const float value : {0.1f, 1.0f / 3.0f, 123456.79f, 1e-7f, 3.4e38f, -2.5e-30f}) {
        const std::string text = Written(value);
        float back = 0;
        engine::FromChars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, value) << text;
        // The longest shortest form of a float is a sign, 9 digits, a point and an exponent such
        // as e-38: 1 + 9 + 1 + 4 = 15.
        EXPECT_LE(text.size(), 15u) << text;
    }
}

TEST(CharConvTest, TooSmallABufferIsRefused) {
    char text[3];
    const auto result = engine::ToChars(text, text + sizeof text, 1.0f / 3.0f);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
}

}  // namespace
