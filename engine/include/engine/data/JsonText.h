#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// JsonText: how every data file of ours (scenes, templates, levels, letters, materials) is read.
// The parse refuses nesting deeper than kMaxDepth: the game's files nest a dozen levels, and a
// hostile file nested a hundred thousand deep would otherwise overflow the stack of whatever walks
// the tree after it (copies, dumps, the loader's own recursion). Nothing here throws.
namespace engine::JsonText {

inline constexpr int kMaxDepth = 64;  // arrays and objects inside each other

// The value, or nullopt with `error` set to one line naming the file ("levels/x.json: not valid
// JSON: ..." or "levels/x.json: nested deeper than 64 levels ...").
std::optional<nlohmann::json> Parse(std::string_view text, std::string_view fileName, std::string& error);

// Reads the whole file, then Parse; a file that cannot be opened is "<fileName>: cannot open ...".
std::optional<nlohmann::json> ParseFile(const std::filesystem::path& file, std::string_view fileName,
                                        std::string& error);

}  // namespace engine::JsonText
