/*
 * Checks the rich text parser, which cuts a marked-up string into runs of equal style. Cases pair
 * a source string with the runs it should give, and ExpectRuns compares them field by field.
 * Colour names, the base style and the stripping of tags are checked through their own functions.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/text/RichText.h>

using engine::Color;
using engine::MonoSpace;
using engine::TextRun;

namespace {

const Color kBase = Color::White();
const Color kRed = Color::Red();
// The same colour as #008080ff in the cases below, since hex 80 is 128.
const Color kTeal{0.0f, 128 / 255.0f, 128 / 255.0f, 1.0f};

// The defaults are the base style, so a case spells out just what its tags change. An empty mono
// means no fixed advance.
TextRun Styled(std::string text, Color color = kBase, bool bold = false, std::optional<MonoSpace> mono = {}) {
    return {std::move(text), color, bold, mono};
}

// A wrong run count returns from this helper alone, which keeps the indexing below in range and
// lets the caller go on to its next case.
void ExpectRuns(const std::string& source, const std::vector<TextRun>& expected) {
    const std::vector<TextRun> runs = engine::ParseRichText(source, kBase);
    ASSERT_EQ(runs.size(), expected.size()) << source;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, expected[i].text) << source << " run " << i;
        EXPECT_EQ(runs[i].color, expected[i].color) << source << " run " << i;
        EXPECT_EQ(runs[i].bold, expected[i].bold) << source << " run " << i;
        EXPECT_EQ(runs[i].monospace, expected[i].monospace) << source << " run " << i;
    }
}

}  // namespace

TEST(RichTextTest, TagsBecomeStyledRuns) {
    struct Case {
        std::string source;
        std::vector<TextRun> runs;
    };
    // Empty text gives no runs, not one empty run. Tags nest: in "<b><b>x</b>y</b>z" the first
    // closing tag ends the inner bold only, so y is still bold and joins x in a single run "xy". A
    // tag left open lasts to the end of the text. MonoSpace holds the number and whether it was
    // given in em, so 12 and 8px both carry false.
    const std::vector<Case> cases = {
        {"plain", {Styled("plain")}},
        {"", {}},
        // the console prefix form: bold, then a colour closed by the plain closing tag
        {"<b>Kelvo SDK:</b>\n <color=#008080ff>UI Log: </color> ",
         {Styled("Kelvo SDK:", kBase, true), Styled("\n "), Styled("UI Log: ", kTeal), Styled(" ")}},
        // the read-out's grid: the closing tag repeats the colour
        {"0<color=red>1</color=red>0", {Styled("0"), Styled("1", kRed), Styled("0")}},
        {"a<mspace=0.75em>01\n10", {Styled("a"), Styled("01\n10", kBase, false, MonoSpace{0.75f, true})}},
        {"<mspace=12>x</mspace>y", {Styled("x", kBase, false, MonoSpace{12.0f, false}), Styled("y")}},
        {"<mspace=\"8px\">x", {Styled("x", kBase, false, MonoSpace{8.0f, false})}},
        {"<color=red>r<color=#00f>b</color>r</color>w",
         {Styled("r", kRed), Styled("b", Color(0, 0, 1, 1)), Styled("r", kRed), Styled("w")}},
        {"<B>up</B><COLOR=RED>case</COLOR>", {Styled("up", kBase, true), Styled("case", kRed)}},
        {"<b><b>x</b>y</b>z", {Styled("xy", kBase, true), Styled("z")}},
        {"one<br>two", {Styled("one\ntwo")}},
        // not markup: shown as written
        {"<i>x</i>", {Styled("<i>x</i>")}},
        {"<color=nope>x", {Styled("<color=nope>x")}},
        {"<mspace=-1em>x", {Styled("<mspace=-1em>x")}},
        {"a < b <b>c</b>", {Styled("a < b "), Styled("c", kBase, true)}},
        {"<color=red", {Styled("<color=red")}},
        {"1 <3 you>", {Styled("1 <3 you>")}},
        // a closing tag with nothing open is dropped
        {"</b>x</color></mspace>", {Styled("x")}},
    };
    for (const Case& c : cases)
        ExpectRuns(c.source, c.runs);
}

TEST(RichTextTest, ColourValues) {
    struct Case {
        const char* value;
        std::optional<Color> color;
    };
    // Short forms repeat each digit: in #0f08 the alpha 8 becomes 88, which is 136/255 or 8/15.
    // Names ignore case and may be quoted. A wrong digit count, a non-hex digit, an unknown name
    // or empty text gives no colour.
    const Case cases[] = {
        {"red", Color(1, 0, 0, 1)},
        {"Lime", Color(0, 1, 0, 1)},
        {"'blue'", Color(0, 0, 1, 1)},
        {"#ff000080", Color(1, 0, 0, 128 / 255.0f)},
        {"#0f0", Color(0, 1, 0, 1)},
        {"#0f08", Color(0, 1, 0, 8 / 15.0f)},
        {"#ABCDEF", Color(0xab / 255.0f, 0xcd / 255.0f, 0xef / 255.0f, 1)},
        {"#12345", std::nullopt},
        {"#gg0000", std::nullopt},
        {"yellow", Color(1, 1, 0, 1)},
        {"crimsonish", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ParseColorName(c.value), c.color) << c.value;
}

TEST(RichTextTest, BaseStyleAppliesOutsideTags) {
    // The last argument makes the base style bold, and the red tag then changes the colour without
    // touching that.
    const std::vector<TextRun> runs = engine::ParseRichText("a<color=red>b</color>", Color::Black(), true);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, Color::Black());
    EXPECT_TRUE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold) << "a bold base stays bold inside other tags";
    // Stripping uses the same tag rules, so a closing tag that repeats its value disappears too,
    // while the spaces around the tags stay.
    EXPECT_EQ(engine::StripRichText("<b>DrawMatrix</b> : <color=red>V</color=red>"), "DrawMatrix : V");
}
