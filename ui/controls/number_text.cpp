#include "ui/controls/number_text.h"

#include <charconv>
#include <climits>
#include <string>

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The longest prefix of the form [blanks][sign]digits[.digits][e[sign]digits]
// (integer: without point and exponent), as narrow text.
std::string NumberPrefix(std::u16string_view text, bool decimal, std::size_t& end) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    std::string narrow;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-') narrow += '-';
        ++i;
    }
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) narrow += static_cast<char>(text[i++]), ++digits;
    if (decimal && i < text.size() && text[i] == u'.') {
        narrow += '.';
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            narrow += static_cast<char>(text[i++]), ++digits;
    }
    if (digits == 0) {
        end = 0;
        return {};
    }
    end = i;
    if (decimal && i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == u'-' || text[j] == u'+'))
            exponent += static_cast<char>(text[j++]);
        const std::size_t first = j;
        while (j < text.size() && IsDigit(text[j])) exponent += static_cast<char>(text[j++]);
        if (j > first) {
            narrow += exponent;
            end = j;
        }
    }
    return narrow;
}

}  // namespace

NUMBER_READ ReadDecimal(std::u16string_view text) {
    NUMBER_READ read;
    const std::string narrow = NumberPrefix(text, true, read.end);
    if (narrow.empty()) return read;
    double value = 0.0;
    const auto result = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    // Out of range reads as 0, as the standard parse does.
    read.found = true;
    read.value = result.ec == std::errc() ? value : 0.0;
    return read;
}

NUMBER_READ ReadInteger(std::u16string_view text) {
    NUMBER_READ read;
    const std::string narrow = NumberPrefix(text, false, read.end);
    if (narrow.empty()) return read;
    long long value = 0;
    const auto result = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    if (result.ec == std::errc::result_out_of_range) value = narrow[0] == '-' ? INT_MIN : INT_MAX;
    read.found = true;
    read.value = static_cast<double>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
    return read;
}
