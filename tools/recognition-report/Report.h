#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Tally.h"

// Report: a recognizer's Tally as text for the terminal and as an HTML page — the same figures,
// with the confusion matrix as a coloured table and the kept misreads as images.
namespace glyph_tools {

void PrintTally(std::ostream& out, const Tally& tally);

// Writes one page for all tallies (the misread captures inline as PNG data); false with `error`
// when the file cannot be written.
bool WriteHtml(const std::filesystem::path& file, const std::string& heading,
               const std::vector<const Tally*>& tallies, std::string& error);

}  // namespace glyph_tools
