/*
 * Builds a material from a small JSON object, reading its colour from either a hex string or an
 * array of numbers. LoadDescription parses the file, checks each key and hands the value to
 * ParseColor, which passes strings on to ParseHex. Failure gives a null pointer and a message in
 * `error` that starts with the file's path.
 */
#include "engine/render/Material.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/data/JsonText.h"

namespace engine {
namespace {

using json = nlohmann::json;

bool ParseHex(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    // Two digits per channel: 7 characters give three rounds and leave alpha at 1, 9 give four.
    // "#ff8000" becomes 255, 128, 0, so about (1, 0.502, 0, 1).
    for (std::size_t i = 0; 1 + i * 2 < text.size(); ++i) {
        unsigned value = 0;
        for (std::size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
            const char c = text[k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    // Written only once every digit has passed, so a failed parse leaves `out` as it was.
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool ParseColor(const json& j, Color& out) {
    if (j.is_string()) return ParseHex(j.get<std::string>(), out);
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    // Array channels are taken as they stand, without scaling by 255 or clamping; a missing fourth
    // means alpha 1.
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        c[i] = j[i].get<float>();
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

}  // namespace

std::unique_ptr<Material> Material::LoadDescription(const std::filesystem::path& file, std::string& error) {
    const std::optional<json> parsed = JsonText::ParseFile(file, file.string(), error);
    if (!parsed) return nullptr;
    const json& data = *parsed;
    if (!data.is_object()) {
        error = file.string() + R"(: expected {"color": [r, g, b, a]})";
        return nullptr;
    }
    auto material = std::make_unique<Material>();
    material->SetName(file.stem().string());
    // An empty object runs no rounds and yields a material with its default colour. Unknown keys
    // are refused so that a misspelt "color" does not pass unnoticed.
    for (const auto& [key, value] : data.items()) {
        if (key != "color") {
            error = file.string() + ": unknown key \"" + key + "\" (a material has only \"color\")";
            return nullptr;
        }
        if (!ParseColor(value, material->color)) {
            error = file.string() + R"(: color: expected [r, g, b], [r, g, b, a], "#rrggbb" or "#rrggbbaa")";
            return nullptr;
        }
    }
    return material;
}

}  // namespace engine
