#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "HumanLetters.h"
#include "StrokeReplay.h"

// CleanLetters: clean single-stroke letters drawn as a finger draws them, to check that the
// recognizers read what a careful player draws. V and I go top to bottom, Z from its top left,
// O from its top either way round, S from its top right; each letter gets its own size, aspect,
// slant, rotation (within 12 degrees either way), speed and a little tremor. The points come at
// the pen rate of the human letters (kSampleHz), y growing downward as a tablet records them, so
// they replay through the same path. The same seed gives the same letters on every machine.
namespace glyph_tools {

struct CleanLetter {
    LetterSample sample;      // one stroke; writer "clean", repetition = its number
    Variation variation;      // its size (the shape's changes are in the points already)
    std::string description;  // "Z #3: 0.42 s, rotated -7.1 deg, slant 0.12, aspect 0.85, size 0.81"
};

// `perLetter` letters of each of V, I, Z, O, S, in that order.
std::vector<CleanLetter> MakeCleanLetters(int perLetter, std::uint32_t seed);

}  // namespace glyph_tools
