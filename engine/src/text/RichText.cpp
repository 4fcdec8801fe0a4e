/*
 * Turns text with inline tags into runs of one colour, weight and monospace setting. Parse passes
 * plain stretches to Append, which stamps them with the state currently on top of the stacks, and
 * hands each '<' to ReadTag. Apply changes that state for a tag it knows; anything else stays in
 * the text as typed. The value parsers return nullopt on bad input, which makes the tag around
 * them plain text too.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/core/CharConv.h"

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// The names the text markup accepts, the usual web set.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The parameter is unsigned char because tolower is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Strips one matching pair of quotes and the blanks on both sides of it. A lone or mismatched
// quote stays, and the size check keeps a single quote character from pairing with itself.
std::string_view Unquote(std::string_view text) {
    text = Trim(text);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return Trim(text);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes the digits after the '#': 3 or 4 in the short form, 6 or 8 in the long one. Without alpha
// digits the fourth channel keeps its initial 1. One bad digit rejects the whole value.
std::optional<Color> ParseHexColor(std::string_view hex) {
    const bool shortForm = hex.size() == 3 || hex.size() == 4;
    if (!shortForm && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    const std::size_t digits = shortForm ? 1 : 2;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * digits < hex.size(); ++i) {
        int value = 0;
        for (std::size_t d = 0; d < digits; ++d) {
            const int digit = HexDigit(hex[i * digits + d]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        // Dividing one digit by 15 equals writing it twice: 8 gives 8/15, the same as 0x88/255.
        channels[i] = shortForm ? value / 15.0f : value / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

// Accepts a width such as "0.6em", "12px" or a bare "12", in any letter case. Only the em suffix
// makes the value relative to the font size; the other two give the same result.
std::optional<MonoSpace> ParseMonoSpace(std::string_view text) {
    text = Unquote(text);
    MonoSpace mono;
    mono.em = false;
    const std::string lower = Lower(text);
    // A view into lower, which therefore has to live until the number has been read.
    std::string_view number = lower;
    if (number.ends_with("em")) {
        mono.em = true;
        number.remove_suffix(2);
    } else if (number.ends_with("px")) {
        number.remove_suffix(2);
    }
    number = Trim(number);
    const auto [end, error] = FromChars(number.data(), number.data() + number.size(), mono.value);
    // The whole text must be used up, so "12pt" fails. The negated comparison also turns away NaN,
    // which "<= 0" would let through.
    if (error != std::errc() || end != number.data() + number.size() || !(mono.value > 0.0f))
        return std::nullopt;
    return mono;
}

// Walks the source once, keeping the open tags on stacks.
class RichTextParser {
public:
    RichTextParser(Color baseColor, bool baseBold) : colors_{baseColor}, baseBold_(baseBold) {}

    std::vector<TextRun> Parse(std::string_view source) {
        std::size_t i = 0;
        while (i < source.size()) {
            const std::size_t open = source.find('<', i);
            Append(source.substr(i, open == std::string_view::npos ? std::string_view::npos : open - i));
            if (open == std::string_view::npos) break;
            i = ReadTag(source, open);
        }
        // Moves the runs out, so a parser object serves for one Parse call.
        return std::move(runs_);
    }

private:
    // Handles the '<' at `open`; returns where reading goes on.
    std::size_t ReadTag(std::string_view source, std::size_t open) {
        const std::size_t close = source.find('>', open + 1);
        const std::size_t nextOpen = source.find('<', open + 1);
        // A second '<' before the '>' means the first one is plain text, so "1 < 2" ahead of a
        // real tag does not swallow that tag. When there is no further '<', nextOpen is npos, the
        // largest value, and the comparison is false.
        if (close == std::string_view::npos || nextOpen < close ||
            !Apply(source.substr(open + 1, close - open - 1))) {
            // Only the bracket itself is output; reading resumes right behind it, so the rest of
            // the failed tag follows as ordinary text.
            Append("<");
            return open + 1;
        }
        return close + 1;
    }

    // True when `tag` (between the brackets) is markup and has been applied.
    bool Apply(std::string_view tag) {
        const std::string lower = Lower(Trim(tag));
        if (lower == "b") return ++bold_, true;
        // Stops at 0, so a surplus closing tag cannot cancel a bold tag opened later.
        if (lower == "/b") return bold_ = std::max(0, bold_ - 1), true;
        if (lower == "br") return Append("\n"), true;
        if (lower.starts_with("/color")) {
            // The base colour is not popped; Append relies on back() being there.
            if (colors_.size() > 1) colors_.pop_back();
            return true;
        }
        if (lower == "/mspace") {
            if (!monos_.empty()) monos_.pop_back();
            return true;
        }
        const std::size_t equals = tag.find('=');
        if (equals == std::string_view::npos) return false;
        const std::string name = Lower(Trim(tag.substr(0, equals)));
        // Cut from the original tag, not the lowered copy; both value parsers trim and lower it
        // themselves.
        const std::string_view value = tag.substr(equals + 1);
        if (name == "color") {
            const std::optional<Color> color = ParseColorName(value);
            if (color) colors_.push_back(*color);
            return color.has_value();
        }
        if (name == "mspace") {
            const std::optional<MonoSpace> mono = ParseMonoSpace(value);
            if (mono) monos_.push_back(*mono);
            return mono.has_value();
        }
        return false;
    }

    void Append(std::string_view chars) {
        if (chars.empty()) return;
        // With a bold base every run is bold, and closing tags cannot make it lighter.
        TextRun style{"", colors_.back(), baseBold_ || bold_ > 0, std::nullopt};
        if (!monos_.empty()) style.monospace = monos_.back();
        if (!runs_.empty()) {
            TextRun& last = runs_.back();
            // Joining equal neighbours keeps split text whole: "a<c" arrives as "a", "<" and "c"
            // but ends up as one run.
            if (last.color == style.color && last.bold == style.bold && last.monospace == style.monospace) {
                last.text.append(chars);
                return;
            }
        }
        style.text.assign(chars);
        runs_.push_back(std::move(style));
    }

    std::vector<TextRun> runs_;
    std::vector<Color> colors_;  // never empty: the base colour stays at the bottom
    // Open monospace tags, innermost last; empty means proportional text.
    std::vector<MonoSpace> monos_;
    int bold_ = 0;  // open <b> tags
    bool baseBold_;
};

}  // namespace

std::optional<Color> ParseColorName(std::string_view value) {
    value = Unquote(value);
    if (value.starts_with('#')) return ParseHexColor(value.substr(1));
    const std::string lower = Lower(value);
    // Names must match in full and give an opaque colour: orange, 0xffa500, becomes 1, 165/255, 0.
    for (const NamedColor& named : kNamedColors)
        if (named.name == lower)
            return Color(((named.rgb >> 16) & 0xff) / 255.0f, ((named.rgb >> 8) & 0xff) / 255.0f,
                         (named.rgb & 0xff) / 255.0f, 1.0f);
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view source, Color baseColor, bool baseBold) {
    return RichTextParser(baseColor, baseBold).Parse(source);
}

// Uses the real parser, so unknown tags stay in the result and a br tag leaves a newline.
std::string StripRichText(std::string_view source) {
    std::string plain;
    for (const TextRun& run : ParseRichText(source))
        plain += run.text;
    return plain;
}

}  // namespace engine
