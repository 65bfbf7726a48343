/*
 * Turns floating-point numbers into text and back, independent of the locale. Both formatters
 * share one template, instantiated per type so that a float gets its own shortest digits. The
 * parser walks the whole grammar by hand and converts only text that passed. Non-finite values do
 * not survive the round trip: they are written as words that the parser refuses.
 */
#include "projectfile/base/mesk_numbers.h"

#include <charconv>
#include <cmath>

#include "platform/text/c_locale.h"

namespace {

template <typename Number>
std::string FormatShortestFixed(Number value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // to_chars in fixed form gives the shortest digits that read back
    // exactly, and is independent of the locale. A double needs at most
    // 309 integer digits and 1074 fraction digits.
    char text[1100];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return "0";
    std::string out(text, result.ptr);
    // Negative zero comes out of to_chars as "-0"; its sign is dropped here.
    if (out == "-0") out = "0";
    return out;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string FormatMeskDouble(double value) {
    return FormatShortestFixed(value);
}

std::string FormatMeskFloat(float value) {
    return FormatShortestFixed(value);
}

bool ParseMeskDouble(std::string_view text, double& value) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-"
    // fail.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    if (i != text.size()) return false;
    std::size_t used = 0;
    const double parsed = platform::ParseDoubleC(text, &used);
    // The grammar sets no limit on the exponent, so "1e999" gets this far; an infinite result is
    // refused here.
    if (used != text.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}
