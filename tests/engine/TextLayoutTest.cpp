/*
 * Checks what engine::LayoutText returns for short strings: glyph rectangles, line numbers,
 * colours and the bounds of the block. The expected numbers come from the font size, the box or a
 * second layout of similar text, so they do not depend on stored pictures. Here y grows upward, so
 * a later line has a smaller y. The last test goes further and reads the shared GlyphAtlas,
 * because the texel rectangles of a layout mean something only while the atlas is still in the
 * generation the layout was made in.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include <engine/text/Font.h>
#include <engine/text/GlyphAtlas.h>
#include <engine/text/TextLayout.h>

using engine::LaidOutGlyph;
using engine::Rect;
using engine::TextAnchor;
using engine::TextLayoutResult;
using engine::TextSettings;

namespace {

TextSettings Sized(float fontSize) {
    TextSettings s;
    s.fontSize = fontSize;
    return s;
}

// Spacing is compared between centres because a narrow 1 and a wide 0 have different edges even
// when they stand in equal cells.
float CenterX(const LaidOutGlyph& g) {
    return (g.min.x + g.max.x) * 0.5f;
}

// Coverage of the atlas texels under a glyph: drawn glyphs are not blank.
int InkOf(const LaidOutGlyph& g) {
    const engine::GlyphAtlas& atlas = engine::GlyphAtlas::Shared();
    int ink = 0;
    // The texel bounds are cut to whole numbers and the upper ones are exclusive, so an empty
    // rectangle gives 0. The result adds up coverage values and does not count texels.
    for (int y = static_cast<int>(g.texelMin.y); y < static_cast<int>(g.texelMax.y); ++y)
        for (int x = static_cast<int>(g.texelMin.x); x < static_cast<int>(g.texelMax.x); ++x)
            ink += atlas.pixels()[static_cast<std::size_t>(y) * atlas.width() + x];
    return ink;
}

}  // namespace

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here keeps the test body from running, so the bodies may use the pointer from
        // Font::Get without checking it again.
        if (!engine::Font::Get(engine::FontStyle::Normal)) GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    // The box is 300 wide and 100 high and lies away from the origin, so a layout that left out
    // the box's position would fail the alignment checks.
    const Rect box_{{100.0f, 200.0f}, {400.0f, 300.0f}};
};

TEST_F(TextLayoutTest, MonospaceGivesEveryCharacterTheSameCell) {
    // A cell is 0.75 x 20 = 15 units. The first four centres are 15 apart, and the last 1 is two
    // cells on because the space takes a cell but yields no glyph: five glyphs from six
    // characters.
    const TextLayoutResult mono = engine::LayoutText("<mspace=0.75em>0110 1", Sized(20.0f), box_);
    ASSERT_EQ(mono.glyphs.size(), 5u);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_NEAR(CenterX(mono.glyphs[i]) - CenterX(mono.glyphs[i - 1]), 15.0f, 0.01f);
    EXPECT_NEAR(CenterX(mono.glyphs[4]) - CenterX(mono.glyphs[3]), 30.0f, 0.01f) << "a space is one cell too";

    const TextLayoutResult proportional = engine::LayoutText("0110", Sized(20.0f), box_);
    EXPECT_GT(std::abs(CenterX(proportional.glyphs[1]) - CenterX(proportional.glyphs[0]) - 15.0f), 1.0f)
        << "the test needs a cell that differs from the digits' own advance";
}

TEST_F(TextLayoutTest, LineBreaksStartNewLinesOneLineHeightApart) {
    // Taken from the font itself at the same size, so the test holds whatever line height the
    // installed font has.
    const float lineHeight = engine::Font::Get(engine::FontStyle::Normal)->LineHeight(20.0f);
    for (float spacing : {1.0f, 1.5f}) {
        TextSettings s = Sized(20.0f);
        s.lineSpacing = spacing;
        // Both ways of breaking a line are in one string. With the same letter on each line, left
        // edges must agree and the difference in min.y is the line step alone.
        const TextLayoutResult r = engine::LayoutText("H\nH<br>H", s, box_);
        ASSERT_EQ(r.glyphs.size(), 3u);
        EXPECT_EQ(r.lineCount, 3);
        for (std::size_t i = 1; i < 3; ++i) {
            EXPECT_FLOAT_EQ(r.glyphs[i].min.x, r.glyphs[0].min.x);
            EXPECT_NEAR(r.glyphs[i - 1].min.y - r.glyphs[i].min.y, lineHeight * spacing, 1e-3f);
            EXPECT_EQ(r.glyphs[i].line, static_cast<int>(i));
        }
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInItsBox) {
    // The loop relies on the numbering of TextAnchor, row by row from the upper left: a % 3 is the
    // column and a / 3 the row from the top. For example, 5 gives column 2 and row 1, the right
    // edge at middle height.
    for (int a = 0; a <= static_cast<int>(TextAnchor::LowerRight); ++a) {
        TextSettings s = Sized(24.0f);
        s.alignment = static_cast<TextAnchor>(a);
        // The lines differ in width, and the bounds enclose both, so the checks are about the
        // block as a whole and not about each line.
        const Rect b = engine::LayoutText("Wide line\nab", s, box_).bounds;
        const char* where = "alignment ";
        switch (a % 3) {
            case 0:
                EXPECT_FLOAT_EQ(b.min.x, box_.min.x) << where << a;
                break;
            case 1:
                EXPECT_NEAR(b.center().x, box_.center().x, 1e-3f) << where << a;
                break;
            case 2:
                EXPECT_FLOAT_EQ(b.max.x, box_.max.x) << where << a;
                break;
        }
        switch (a / 3) {
            case 0:
                EXPECT_FLOAT_EQ(b.max.y, box_.max.y) << where << a;
                break;
            case 1:
                EXPECT_NEAR(b.center().y, box_.center().y, 1e-3f) << where << a;
                break;
            case 2:
                EXPECT_FLOAT_EQ(b.min.y, box_.min.y) << where << a;
                break;
        }
    }
}

TEST_F(TextLayoutTest, LongLinesWrapAtSpacesInsideTheBox) {
    const Rect narrow{{0.0f, 0.0f}, {90.0f, 200.0f}};
    const TextLayoutResult wrapped = engine::LayoutText("one two three four", Sized(20.0f), narrow);
    EXPECT_GE(wrapped.lineCount, 3);
    for (const LaidOutGlyph& g : wrapped.glyphs)
        EXPECT_LE(g.max.x, narrow.max.x + 1.0f);
    // The words have 3 + 3 + 5 + 4 = 15 letters.
    EXPECT_EQ(wrapped.glyphs.size(), 15u) << "the breaking spaces draw nothing";

    TextSettings noWrap = Sized(20.0f);
    noWrap.wrap = false;
    EXPECT_EQ(engine::LayoutText("one two three four", noWrap, narrow).lineCount, 1);

    const TextLayoutResult word = engine::LayoutText("abcdefghijklmnopqrstuvwxyz", Sized(20.0f), narrow);
    EXPECT_GE(word.lineCount, 2) << "a word wider than the box breaks inside";
    // All 26 letters are still there: breaking inside a word neither drops a letter nor adds a
    // hyphen.
    EXPECT_EQ(word.glyphs.size(), 26u);
}

TEST_F(TextLayoutTest, TagColoursAndBoldReachTheGlyphs) {
    TextSettings s = Sized(20.0f);
    s.color = engine::Color::Black();
    // The closing tag repeats its value and must still end the colour, so the 0 falls back to the
    // colour of the settings.
    const TextLayoutResult r = engine::LayoutText("<color=red>1</color=red>0", s, box_);
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_EQ(r.glyphs[0].color, engine::Color::Red());
    EXPECT_EQ(r.glyphs[1].color, engine::Color::Black());

    const float regular = engine::LayoutText("Heading", s, box_).bounds.width();
    const float bold = engine::LayoutText("<b>Heading</b>", s, box_).bounds.width();
    EXPECT_GT(bold, regular * 1.05f);

    // With rich text off the string is plain characters: 3 for the opening tag, 1 for the x and 4
    // for the closing tag make 8.
    s.richText = false;
    EXPECT_EQ(engine::LayoutText("<b>x</b>", s, box_).glyphs.size(), 8u) << "tags shown as they stand";
}

TEST_F(TextLayoutTest, GlyphsPointAtTheirBitmapsEvenAfterTheAtlasStartsOver) {
    // 121 Greek and Cyrillic letters at the largest bitmap size fill more than half of the atlas
    // in either style, so every layout after the first makes it start over part way through.
    std::string letters;
    // Encodes one character as two bytes of UTF-8, which is right only from U+0080 to U+07FF.
    // U+0391 becomes 0xCE 0x91: the upper bits 0x0E go into the first byte and the lower six,
    // 0x11, into the second.
    const auto append = [&](char32_t c) {
        letters += static_cast<char>(0xC0 | (c >> 6));
        letters += static_cast<char>(0x80 | (c & 0x3F));
    };
    // This range has 57 code points and the next one 64, which gives the 121 glyphs expected
    // below.
    for (char32_t c = 0x391; c <= 0x3C9; ++c)
        append(c);
    for (char32_t c = 0x410; c <= 0x44F; ++c)
        append(c);
    TextSettings huge = Sized(128.0f);
    huge.wrap = false;
    // The atlas is shared by the whole program and earlier tests may have moved its generation on,
    // so only the difference from here counts.
    const std::uint64_t before = engine::GlyphAtlas::Shared().generation();
    for (int round = 0; round < 4; ++round) {
        huge.style = round % 2 ? engine::FontStyle::Bold : engine::FontStyle::Normal;
        const TextLayoutResult r = engine::LayoutText(letters, huge, box_);
        ASSERT_EQ(r.glyphs.size(), 121u);
        // InkOf reads the atlas as it is now. The stamp must therefore match before the texel
        // rectangles can be trusted to lie over this layout's own bitmaps, and no other layout may
        // come between.
        EXPECT_EQ(r.atlasGeneration, engine::GlyphAtlas::Shared().generation());
        for (const LaidOutGlyph& g : r.glyphs)
            EXPECT_GT(InkOf(g), 0) << "round " << round << ", glyph U+" << std::hex << g.codepoint;
    }
    EXPECT_GE(engine::GlyphAtlas::Shared().generation(), before + 2) << "the atlas should have started over";
}
