#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

// RichText: the markup screen and world text understand, turned into runs of one style each.
// Text components and the text layout call it; nothing else needs to.
//
// Tags (names are case-insensitive, values may be quoted):
//   <b> … </b>                   bold
//   <color=red> … </color>       colour by name (red, #rgb, #rgba, #rrggbb, #rrggbbaa); any tag that
//                                starts with "</color" closes, so "</color=red>" works as written
//   <mspace=0.75em> … </mspace>  every character takes the same advance: em (times the font size)
//                                or pixels ("12", "12px")
//   <br>                         a line break, as is the character '\n'
// A tag that is unknown, unclosed or has a value that cannot be read is not markup: it shows as
// the characters it is made of. A closing tag with nothing open is dropped.
namespace engine {

struct MonoSpace {
    float value = 0.0f;
    bool em = true;  // value is in ems (times the font size); otherwise in pixels

    friend bool operator==(const MonoSpace&, const MonoSpace&) = default;
};

struct TextRun {
    std::string text;  // UTF-8, may hold '\n'
    Color color;
    bool bold = false;
    std::optional<MonoSpace> monospace;  // set inside <mspace>
};

// Splits `source` into runs; neighbouring characters of the same style share a run. The style
// outside every tag is `baseColor` and `baseBold`.
std::vector<TextRun> ParseRichText(std::string_view source, Color baseColor = Color::White(),
                                   bool baseBold = false);

// The colour a <color=…> value names, or nothing.
std::optional<Color> ParseColorName(std::string_view value);

// The text without its markup, as the parser reads it (for measuring and tests).
std::string StripRichText(std::string_view source);

}  // namespace engine
