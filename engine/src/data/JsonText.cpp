#include "engine/data/JsonText.h"

#include "engine/data/FileReader.h"

#include <fstream>
#include <sstream>

namespace engine::JsonText {
namespace {

using json = nlohmann::json;

// Thrown from the parser's callback: the parse stops at the first container too deep, before the
// tree grows any further.
struct TooDeep {};

}  // namespace

std::optional<json> Parse(std::string_view text, std::string_view fileName, std::string& error) {
    const json::parser_callback_t refuseDeepNesting = [](int depth, json::parse_event_t event, json&) {
        const bool opens =
            event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && depth >= kMaxDepth) throw TooDeep{};
        return true;
    };
    // The most common wrong encoding, named as such rather than as a stray byte at column 1.
    if (text.starts_with("\xff\xfe") || text.starts_with("\xfe\xff")) {
        error = std::string(fileName) + ": is UTF-16 text; data files are UTF-8";
        return std::nullopt;
    }
    try {
        return json::parse(text, refuseDeepNesting);
    } catch (const TooDeep&) {
        error = std::string(fileName) + ": nested deeper than " + std::to_string(kMaxDepth) +
                " levels of lists and objects; data files of this game are far flatter";
    } catch (const json::exception& e) {
        error = std::string(fileName) + ": not valid JSON: " + e.what();
    }
    return std::nullopt;
}

std::optional<json> ParseFile(const std::filesystem::path& file, std::string_view fileName,
                              std::string& error) {
    std::string why;
    const auto text = FileReader::ReadText(file, why);
    if (!text) {
        error = std::string(fileName) + ": " + why;
        return std::nullopt;
    }
    return Parse(*text, fileName, error);
}

}  // namespace engine::JsonText
