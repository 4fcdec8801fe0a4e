#include <string>

#include <gtest/gtest.h>

#include <engine/core/Console.h>
#include <engine/data/JsonText.h>

// What reaches the console is readable text whatever a file held: well-formed UTF-8 as it is,
// every other byte and every control byte but newline and tab as \xNN.
TEST(ConsolePrintableTest, BytesThatAreNotTextAreQuotedAsHex) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain <b>rich</b>\n\tnext", "plain <b>rich</b>\n\tnext"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"last read: '\xff'", "last read: '\\xff'"},
        {std::string("\xff\xfe{\0\"", 5), "\\xff\\xfe{\\x00\""},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"overlong \xc0\xaf, surrogate \xed\xa0\x80", "overlong \\xc0\\xaf, surrogate \\xed\\xa0\\x80"},
        {std::string("nul \0 in", 8), "nul \\x00 in"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::Console::Printable(c.in), c.out);
    engine::ConsoleCapture capture;
    engine::Console::LogError("bad \xfe byte");
    ASSERT_EQ(capture.texts().size(), 1u);
    EXPECT_EQ(capture.texts()[0], "bad \\xfe byte");
}

TEST(ConsolePrintableTest, AUtf16FileIsNamedAsSuch) {
    std::string error;
    EXPECT_FALSE(engine::JsonText::Parse(std::string("\xff\xfe{\0}\0", 6), "levels/level_01.json", error));
    EXPECT_EQ(error, "levels/level_01.json: is UTF-16 text; data files are UTF-8");
}
