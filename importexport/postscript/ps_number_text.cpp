/*
 * Turns text into 32-bit integers and doubles in two manners. The leading readers skip white
 * space, convert as much as they can and fall back to 0, while the token parsers demand that the
 * whole text fits and report failure. Both rest on std::from_chars or hand-written digit loops, so
 * no locale takes part. ParseReal checks the form itself and then leaves the conversion to the
 * leading reader.
 */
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
    // The sign is cut off too, so callers convert a bare magnitude and apply the minus themselves.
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
    // On overflow from_chars leaves magnitude at 0, so the error has to be tested as well as the
    // limit.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    (void)end;
    // The negative side reaches one further: -2147483648 is exact, while 2147483648 becomes
    // 2147483647.
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    if (error == std::errc::result_out_of_range || magnitude > limit) {
        return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    }
    // Negating in 64 bits keeps the magnitude 2147483648 from overflowing.
    const auto value = static_cast<int64_t>(magnitude);
    return static_cast<int32_t>(negative ? -value : value);
}

double ParsePostscriptLeadingReal(std::string_view text) {
    const bool negative = SkipPsSpaceAndSign(text);
    // from_chars would accept a minus of its own, so without this test "--5" would read as 5.
    if (text.empty() || text[0] == '+' || text[0] == '-') return 0.0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end == text.data()) return 0.0;
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone; strtod answers infinity for a
        // huge number and zero for a tiny one (a negative exponent).
        const std::string_view number(text.data(), static_cast<size_t>(end - text.data()));
        // The search covers just the characters that were matched, so an "e" later in the text has
        // no say. "1e-400" gives 0 and "1e400" infinity.
        const size_t exponent = number.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && exponent + 1 < number.size() &&
                          number[exponent + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

namespace {

int PsDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // Larger than the highest radix, 36, so the one comparison with the radix also rejects
    // characters that are no digits.
    return 99;
}

// Reads an integer in `radix` the way strtol does (sign, a "0x" prefix for
// radix 16 or 0, "0" for octal with radix 0); answers the characters used,
// 0 when nothing converts. The value saturates at 32 bits.
size_t ReadPsRadixInteger(std::string_view text, int radix, int64_t& value) {
    value = 0;
    if (radix != 0 && (radix < 2 || radix > 36)) return 0;
    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // A hexadecimal digit must follow the prefix; otherwise "0x" reads as the digit 0 and stops
    // before the x.
    const bool hexPrefix = pos + 2 < text.size() && text[pos] == '0' &&
                           (text[pos + 1] == 'x' || text[pos + 1] == 'X') &&
                           PsDigitValue(text[pos + 2]) < 16;
    if ((radix == 0 || radix == 16) && hexPrefix) {
        radix = 16;
        pos += 2;
    } else if (radix == 0) {
        // The zero is not skipped here: it counts as a digit, so a lone "0" converts, and "010"
        // gives 8.
        radix = pos < text.size() && text[pos] == '0' ? 8 : 10;
    }
    const size_t digitsStart = pos;
    uint64_t magnitude = 0;
    while (pos < text.size() && PsDigitValue(text[pos]) < radix) {
        // Growth stops above 2^32, which keeps the product far inside 64 bits, yet the remaining
        // digits are still consumed so that the caller sees the full length.
        if (magnitude <= (uint64_t{1} << 32))
            magnitude = magnitude * radix + PsDigitValue(text[pos]);
        ++pos;
    }
    if (pos == digitsStart) return 0;
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    if (magnitude > limit) magnitude = limit;
    value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return pos;
}

bool IsPsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool ParseInteger(std::string_view text, int32_t& value) {
    if (text.empty()) return false;
    int64_t number = 0;
    // For "16#FF" this reads 16 and stops at the "#"; the rest is then read in radix 16 and gives
    // 255.
    const size_t used = ReadPsRadixInteger(text, 10, number);
    if (used < text.size() && text[used] == '#') {
        // The value so far is the radix of the rest.
        if (used == 0) number = 0;
        const std::string_view rest = text.substr(used + 1);
        int64_t converted = 0;
        const size_t restUsed = number >= 0 && number <= 36
                                    ? ReadPsRadixInteger(rest, static_cast<int>(number), converted)
                                    : 0;
        // Leftover characters make the token fail, as in "8#19", where reading stops at the 9. The
        // caller's value is untouched on failure.
        if (restUsed != rest.size()) return false;
        value = static_cast<int32_t>(converted);
        return true;
    }
    if (used == 0 || used != text.size()) return false;
    value = static_cast<int32_t>(number);
    return true;
}

bool ParseReal(std::string_view text, double& value) {
    // Unlike ParseInteger, a failure here leaves 0 in value.
    value = 0.0;
    if (text.empty()) return true;
    size_t pos = 0;
    if (text[pos] == '+' || text[pos] == '-') ++pos;
    // Digits on both sides of the point are counted together, so ".5" and "5." pass and "." fails.
    size_t digits = 0;
    while (pos < text.size() && IsPsDigit(text[pos])) ++pos, ++digits;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsPsDigit(text[pos])) ++pos, ++digits;
    }
    if (digits == 0) return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        size_t exponentDigits = 0;
        while (exponent < text.size() && IsPsDigit(text[exponent])) ++exponent, ++exponentDigits;
        // strtod stops before an exponent without digits: the token is no real.
        if (exponentDigits == 0) return false;
        pos = exponent;
    }
    if (pos != text.size()) return false;
    // The checks above have ruled out white space, "inf" and "nan", which the leading reader would
    // accept. A number too large still succeeds, as infinity.
    value = ParsePostscriptLeadingReal(text);
    return true;
}
