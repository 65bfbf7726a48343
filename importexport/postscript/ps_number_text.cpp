#include "importexport/postscript/ps_number_text.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

// Skips white space and a sign; answers whether the sign was a minus.
bool SkipPsSpaceAndSign(std::string_view& text) {
    size_t pos = 0;
    while (pos < text.size() && IsPostscriptTextSpace(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    text.remove_prefix(pos);
    return negative;
}

}  // namespace

bool IsPostscriptTextSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int32_t ParsePostscriptLeadingInt(std::string_view text) {
    const bool negative = SkipPsSpaceAndSign(text);
    // A second sign after the first is no number.
    if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    (void)end;
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    if (error == std::errc::result_out_of_range || magnitude > limit) {
        return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    }
    const auto value = static_cast<int64_t>(magnitude);
    return static_cast<int32_t>(negative ? -value : value);
}

double ParsePostscriptLeadingReal(std::string_view text) {
    const bool negative = SkipPsSpaceAndSign(text);
    if (text.empty() || text[0] == '+' || text[0] == '-') return 0.0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end == text.data()) return 0.0;
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone; strtod answers infinity for a
        // huge number and zero for a tiny one (a negative exponent).
        const std::string_view number(text.data(), static_cast<size_t>(end - text.data()));
        const size_t exponent = number.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && exponent + 1 < number.size() &&
                          number[exponent + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}
