#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

// CharConv: std::from_chars / std::to_chars for every number type the engine and the game read and
// write. Where the standard library has them for floating point (__cpp_lib_to_chars) they are
// used as they stand; the browser toolchain's libc++ has them for integers only, and there floats
// go through strtod and printf with the fewest digits that read back the same value. The fallback keeps
// from_chars' contract: no leading blanks, no '+', no hex, nothing changed on failure.
namespace engine {

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    if constexpr (std::is_integral_v<T>) {
        return std::from_chars(first, last, value);
    } else {
        const auto digitOrPoint = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
        const char* body = first != last && *first == '-' ? first + 1 : first;
        const bool word = body != last && (*body == 'i' || *body == 'I' || *body == 'n' || *body == 'N');
        if (body == last || (!digitOrPoint(*body) && !word) ||
            (last - body > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')))
            return {first, std::errc::invalid_argument};
        const std::string text(first, last);  // strtod needs the end marked
        char* end = nullptr;
        errno = 0;
        const double parsed = std::strtod(text.c_str(), &end);
        if (end == text.c_str()) return {first, std::errc::invalid_argument};
        const char* stop = first + (end - text.c_str());
        const T narrowed = static_cast<T>(parsed);
        const bool overflow = errno == ERANGE || (std::isinf(narrowed) && !std::isinf(parsed)) ||
                              (narrowed == 0 && parsed != 0);
        if (overflow) return {stop, std::errc::result_out_of_range};
        value = narrowed;
        return {stop, std::errc()};
    }
#endif
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    if constexpr (std::is_integral_v<T>) {
        return std::to_chars(first, last, value);
    } else {
        // The fewest significant digits that read back as the same value, then fixed or scientific,
        // whichever is shorter (fixed on a tie), as std::to_chars chooses.
        const double wide = static_cast<double>(value);
        char scientific[64];
        int digits = 1;
        for (; digits < 17; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, wide);
            if (static_cast<T>(std::strtod(scientific, nullptr)) == value) break;
        }
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, wide);
        char text[400];
        int length = std::snprintf(text, sizeof text, "%s", scientific);
        if (std::isfinite(wide)) {
            const char* exponent = std::strchr(scientific, 'e');
            const int power = exponent ? std::atoi(exponent + 1) : 0;
            char fixed[400];
            const int decimals = digits - 1 - power > 0 ? digits - 1 - power : 0;
            const int fixedLength = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, wide);
            if (fixedLength > 0 && fixedLength <= length && fixedLength < static_cast<int>(sizeof text))
                length = std::snprintf(text, sizeof text, "%s", fixed);
        }
        if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
        for (int i = 0; i < length; ++i)
            first[i] = text[i];
        return {first + length, std::errc()};
    }
#endif
}

}  // namespace engine
