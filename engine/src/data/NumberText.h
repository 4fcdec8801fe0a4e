#pragma once

#include <cstdio>
#include <string>

// A number as a person writes it in a data file (0, 2.5, 1e+30), for messages about data values.
namespace engine {

inline std::string NumberText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace engine
