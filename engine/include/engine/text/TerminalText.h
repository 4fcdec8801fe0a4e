#pragma once

#include <string>
#include <string_view>

// Rich text (RichText.h) as a colour terminal shows it: each tag becomes an escape code, so a
// person reads the line and not its markup. The engine's start-up hands it to the console's
// terminal sink (Console::SetTerminalMarkup), which calls it only when writing to a TTY.
namespace engine {

// `levelCode` is the escape code the line's level is shown in ("" for information); it is set
// again after every run, since a run's own codes reset the terminal's attributes.
std::string RichTextForTerminal(std::string_view text, std::string_view levelCode);

}  // namespace engine
