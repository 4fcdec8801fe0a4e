#pragma once

#include <ostream>
#include <string>

#include "HumanLetters.h"
#include "StrokeReplay.h"

// The player's own templates, measured leave-one-writer-out: for each writer, one of their
// drawings of every letter is taught (through TaughtLetters, as the teach screen does) and their
// other drawings are read with the shipped templates plus those five; then the roles of the two
// drawings swap. Only that writer's templates are taught while their letters are read, and the
// shipped column has none taught at all. Every drawing is captured once, through the replay's
// capture path; a drawing the capture refuses teaches nothing and, as a drawing to read, counts as
// misread; one the game already reads right is not kept, as on the teach screen. Prints
// per-letter figures with and without the taught templates, the target (>= 99 % read right with
// them) and each drawing misread with them. Train writers only.
namespace glyph_tools {

// False with `error` set when the replay cannot start; the figures go to `out`.
bool ReportTaught(const HumanLetters& letters, const ReplayOptions& options, std::ostream& out,
                  std::string& error);

}  // namespace glyph_tools
