/*
 * Turns tallies of recognition results into a report, either as plain text on a stream or as one
 * HTML page that carries its own style and pictures. Both forms take their summary lines from the
 * same small string builders, so the text and the page state the same figures. PrintTally writes
 * one tally straight to the stream, while WriteHtml first collects the sections of several tallies
 * in memory and then writes the file. In both, the confusion table has a row for each drawn letter
 * and a column for each answer, the last one for no answer.
 */
#include "Report.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "GAME/Scripts/Draw/Drawing/DrawUtils.h"

namespace glyph_tools {
namespace {

using GAME::Scripts::Data::DrawTypes;

constexpr int kThumbnail = 128;  // misread captures are shown this many pixels across
// Stands in for the tables when a tally scored no sample but skipped some.
constexpr const char* kNothingScored =
    "not scored: it learnt from every writer replayed (build-image-sets prints its cross-validation "
    "between writers)";

// kNoAnswer is tested before the cast because it is a column index here, not a letter.
std::string Letter(int letter) {
    return letter == kNoAnswer ? "-" : ToString(static_cast<DrawTypes>(letter));
}

// Takes a share of one, not a percentage: 0.875 gives "87.5 %".
std::string Percent(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", ratio * 100.0);
    return text;
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Milliseconds(double seconds) {
    return Fixed(seconds * 1000.0, 3) + " ms";
}

// An empty mean prints as "none" rather than as 0.000, which would read like a measured
// similarity.
std::string Similarity(const std::optional<double>& mean, std::size_t count) {
    return mean ? Fixed(*mean, 3) + " (" + std::to_string(count) + ")" : "none";
}

std::string Heading(const Tally& tally) {
    std::string text = tally.title() + ": " + std::to_string(tally.total()) + " samples";
    if (tally.skipped() > 0)
        text += " (" + std::to_string(tally.skipped()) + " from writers of its training set not scored)";
    return text;
}

std::string TimeLine(const Tally& tally) {
    return "recognition time: median " + Milliseconds(tally.MedianSeconds()) + ", 95th percentile " +
           Milliseconds(tally.Percentile95Seconds()) + " (" + std::to_string(tally.recognitions()) +
           " recognitions)";
}

std::string SimilarityLine(const Tally& tally) {
    return "mean winning similarity: right " +
           Similarity(tally.MeanRightSimilarity(), tally.rightSimilarities()) + ", wrong " +
           Similarity(tally.MeanWrongSimilarity(), tally.wrongSimilarities());
}

std::string RefusedLine(const Tally& tally) {
    return "refused as too short: " + Percent(tally.RefusedShare()) + " (" + std::to_string(tally.refused()) +
           " samples)";
}

std::string FullOperatorLine(const Tally& tally) {
    const std::optional<double> share = tally.RightAtFullOperator();
    return "right answers scoring >= 0.8 (a gate's full operator): " + (share ? Percent(*share) : "none");
}

// The dash keeps a letter nobody drew apart from one that was always misread, and avoids dividing
// by zero; 7 right of 8 gives "87.5 %".
std::string Ratio(const Tally& tally, int letter) {
    return tally.Total(letter) > 0 ? Percent(static_cast<double>(tally.Right(letter)) / tally.Total(letter))
                                   : "-";
}

// --- HTML -------------------------------------------------------------------------------------

std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Each three bytes form a 24-bit chunk, cut into four 6-bit digits. Missing bytes at the end
    // count as zero bits and their digits become "=", so the single byte 0x4d gives "TQ==".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t chunk = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                    (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        text += kDigits[(chunk >> 18) & 63];
        text += kDigits[(chunk >> 12) & 63];
        text += i + 1 < bytes.size() ? kDigits[(chunk >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kDigits[chunk & 63] : '=';
    }
    return text;
}

std::string Escape(const std::string& text) {
    std::string escaped;
    // One pass over the input, so the ampersand of an entity just added is not escaped a second
    // time.
    for (const char c : text) {
        if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (c == '&')
            escaped += "&amp;";
        else
            escaped += c;
    }
    return escaped;
}

// Green for the right answers, red for the wrong ones, stronger the larger their share of the row.
std::string CellStyle(const Tally& tally, int drawn, int read) {
    const int total = tally.Total(drawn);
    const double share = total > 0 ? static_cast<double>(tally.Count(drawn, read)) / total : 0.0;
    // Empty cells stay uncoloured, so only answers that occurred stand out.
    if (tally.Count(drawn, read) == 0) return "";
    const char* colour = drawn == read ? "46, 160, 67" : "218, 54, 51";
    // The opacity starts at 0.15 so that a rare misread remains visible: 1 wrong of 20 has a share
    // of 0.05 and gets 0.19, while a whole row in one cell gets 1.00.
    return " style=\"background: rgba(" + std::string(colour) + ", " + Fixed(0.15 + 0.85 * share, 2) + ")\"";
}

void HtmlConfusion(std::ostream& out, const Tally& tally) {
    out << "<table class=\"confusion\"><tr><th>drawn \\ read</th>";
    for (int read = 0; read <= kNoAnswer; ++read)
        out << "<th>" << Letter(read) << "</th>";
    out << "<th>ratio</th></tr>\n";
    for (int drawn = 0; drawn < kLetters; ++drawn) {
        out << "<tr><th>" << Letter(drawn) << "</th>";
        // The bound is inclusive, here and in the header row, to add the no-answer column; both
        // loops must change together or the columns shift.
        for (int read = 0; read <= kNoAnswer; ++read)
            out << "<td" << CellStyle(tally, drawn, read) << ">" << tally.Count(drawn, read) << "</td>";
        out << "<td>" << Ratio(tally, drawn) << "</td></tr>\n";
    }
    out << "</table>\n";
}

void HtmlNotCaptured(std::ostream& out, const Tally& tally) {
    if (tally.notCaptured().empty()) return;
    out << "<p>no capture (" << tally.notCaptured().size() << "):";
    for (const std::string& name : tally.notCaptured())
        out << " " << Escape(name) << ";";
    out << "</p>\n";
}

void HtmlMisreads(std::ostream& out, const Tally& tally) {
    // Comes before the early return, so samples without a capture are still named when there is no
    // picture to show.
    HtmlNotCaptured(out, tally);
    if (tally.misreads().empty()) return;
    out << "<h3>misread</h3><div class=\"misreads\">\n";
    for (const Misread& misread : tally.misreads()) {
        // The capture is dereferenced unchecked, so each entry in misreads() must hold one; the
        // samples without are listed by name instead. The scaled picture goes into the page as a
        // data URI, so no image files have to travel with it.
        const auto thumbnail =
            GAME::Scripts::Draw::Drawing::DrawUtils::ResizeBlit(*misread.capture, kThumbnail, kThumbnail);
        out << "<figure><img src=\"data:image/png;base64," << Base64(thumbnail->EncodePNG()) << "\" alt=\""
            << Escape(misread.sample) << "\">";
        out << "<figcaption>" << ToString(misread.drawn) << " read as "
            << (misread.read ? ToString(*misread.read) : std::string("nothing")) << "<br>"
            << Escape(misread.sample) << (misread.why.empty() ? "" : "<br>" + Escape(misread.why))
            << "</figcaption></figure>\n";
    }
    out << "</div>\n";
}

void HtmlTally(std::ostream& out, const Tally& tally) {
    // A tally with neither scored nor skipped samples does not stop here; it gets a full table of
    // zeros with dashes for the ratios.
    if (tally.total() == 0 && tally.skipped() > 0) {
        out << "<h2>" << Escape(Heading(tally)) << "</h2>\n<p>" << Escape(kNothingScored) << "</p>\n";
        return;
    }
    out << "<h2>" << Escape(Heading(tally)) << "</h2>\n<p>overall: <b>" << Percent(tally.Overall())
        << "</b> &nbsp; single-stroke: <b>" << Percent(tally.SingleStroke()) << "</b> ("
        << tally.singleStrokeTotal() << " samples)</p>\n";
    HtmlConfusion(out, tally);
    out << "<p>" << Escape(RefusedLine(tally)) << "</p>\n";
    out << "<p>" << Escape(TimeLine(tally)) << "</p>\n";
    // Both lines are left out when the tally holds no similarities, instead of being printed as
    // "none".
    if (tally.hasSimilarities())
        out << "<p>" << Escape(SimilarityLine(tally)) << "<br>" << Escape(FullOperatorLine(tally))
            << "</p>\n";
    HtmlMisreads(out, tally);
}

// The figure img size repeats kThumbnail; change both together, or the browser rescales the
// thumbnails.
constexpr const char* kStyle = R"(<style>
body { font: 15px/1.4 sans-serif; margin: 2em; background: #fafafa; color: #222; }
table.confusion { border-collapse: collapse; margin: 0.5em 0; }
table.confusion th, table.confusion td { border: 1px solid #ccc; padding: 0.3em 0.8em; text-align: right; }
.misreads { display: flex; flex-wrap: wrap; gap: 0.8em; }
figure { margin: 0; font-size: 12px; text-align: center; }
figure img { display: block; width: 128px; height: 128px; background: #1d2430; }
</style>)";

}  // namespace

void PrintTally(std::ostream& out, const Tally& tally) {
    if (tally.total() == 0 && tally.skipped() > 0) {
        out << Heading(tally) << "\n" << kNothingScored << '\n';
        return;
    }
    out << Heading(tally) << "\n  letter  right/total  ratio\n";
    for (int letter = 0; letter < kLetters; ++letter) {
        char line[96];
        // The field widths line up with the header printed above, and snprintf cuts an overlong
        // line instead of running past the buffer.
        std::snprintf(line, sizeof line, "  %-6s  %5d/%-5d  %s\n", Letter(letter).c_str(),
                      tally.Right(letter), tally.Total(letter), Ratio(tally, letter).c_str());
        out << line;
    }
    // The seven trailing spaces match the start of a row below: four spaces, a one-character
    // letter and two more.
    out << "overall: " << Percent(tally.Overall()) << "\nsingle-stroke: " << Percent(tally.SingleStroke())
        << "\nconfusion (rows: drawn, columns: read; -: no answer)\n       ";
    // Four spaces and a one-character name make five, the width of the "%5d" cells; a longer name
    // would push the later headings out of line.
    for (int read = 0; read <= kNoAnswer; ++read)
        out << "    " << Letter(read);
    out << '\n';
    for (int drawn = 0; drawn < kLetters; ++drawn) {
        out << "    " << Letter(drawn) << "  ";
        for (int read = 0; read <= kNoAnswer; ++read) {
            char cell[16];
            std::snprintf(cell, sizeof cell, "%5d", tally.Count(drawn, read));
            out << cell;
        }
        out << '\n';
    }
    out << RefusedLine(tally) << '\n' << TimeLine(tally) << '\n';
    if (tally.hasSimilarities()) out << SimilarityLine(tally) << '\n' << FullOperatorLine(tally) << '\n';
}

// Writes one section for each tally in the order given and replaces an existing file. The pointers
// must not be null, and the folder must already exist, since an ofstream creates none. The error
// text is set only when false is returned.
bool WriteHtml(const std::filesystem::path& file, const std::string& heading,
               const std::vector<const Tally*>& tallies, std::string& error) {
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << Escape(heading) << "</title>"
         << kStyle << "</head><body>\n<h1>" << Escape(heading) << "</h1>\n";
    for (const Tally* tally : tallies)
        HtmlTally(page, *tally);
    page << "</body></html>\n";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << page.str();
    // A failed open leaves the stream in a failed state and the insertion above then does nothing,
    // so this one test also covers a file that could not be opened.
    if (!out) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace glyph_tools
