// Coordinate offsets and the exact decimal sums behind them.
#include "projectfile/v23/coordinate_hiding.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "projectfile/base/mesk_numbers.h"

namespace {

// The masks keep the low 11 and 10 bits, which gives the ranges 0..2047 and 0..1023. The sums
// before them are unsigned, so a large seed wraps without harm to those bits.
constexpr std::uint32_t kPathMask = 0x7FF;
constexpr std::uint32_t kNodeMask = 0x3FF;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Magnitude digits without the point, most significant first, with the
// count of fraction digits.
struct DECIMAL_DIGITS {
    // The text "-12.50" is held as negative, digits "1250" and fraction 2.
    bool negative = false;
    std::string digits;
    std::size_t fraction = 0;
};

// Appends to `out`, so it must be given a fresh one. "5." and ".5" are accepted; an empty text,
// "-", "+5" and "1e3" are not.
bool SplitDecimal(std::string_view text, DECIMAL_DIGITS& out) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        out.negative = true;
        ++at;
    }
    std::size_t whole = 0;
    while (at < text.size() && IsDigit(text[at])) {
        out.digits += text[at++];
        ++whole;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) {
            out.digits += text[at++];
            ++out.fraction;
        }
    }
    // Reaching the end rules out trailing characters such as an exponent, and the count rules out
    // a lone sign or point.
    return at == text.size() && whole + out.fraction > 0;
}

// a >= b, both of the same length.
bool NotLess(const std::string& a, const std::string& b) {
    // Character order equals numeric order only at equal length: "095" sorts below "120", but "95"
    // would sort above it.
    return a.compare(b) >= 0;
}

// Both texts must have the same length. The result is one digit longer to hold the last carry:
// "95" and "07" give "102", while "12" and "07" give "019", whose zero the caller trims.
std::string AddDigits(const std::string& a, const std::string& b) {
    std::string sum(a.size() + 1, '0');
    int carry = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const std::size_t at = a.size() - 1 - k;
        const int digit = (a[at] - '0') + (b[at] - '0') + carry;
        sum[sum.size() - 1 - k] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    sum[0] = static_cast<char>('0' + carry);
    return sum;
}

// a - b with a >= b, both of the same length.
std::string SubtractDigits(const std::string& a, const std::string& b) {
    std::string difference(a.size(), '0');
    int borrow = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const std::size_t at = a.size() - 1 - k;
        int digit = (a[at] - '0') - (b[at] - '0') - borrow;
        // The borrow is taken before the digit is corrected by 10. For "100" less "001" the digits
        // come out as 9, 9, 0 from the right, giving "099".
        borrow = digit < 0 ? 1 : 0;
        if (digit < 0) digit += 10;
        difference[at] = static_cast<char>('0' + digit);
    }
    return difference;
}

}  // namespace

// With emx 300, s 50 and pathIndex 1, x is 2400 + 100 + 1 = 2501, masked to 453, and y is 400 +
// 1200 + 1 = 1601. Changing a shift would make existing files read back displaced.
COORDINATE_OFFSETS PathHidingOffsets(std::uint32_t emx, std::uint32_t s, std::uint32_t pathIndex) {
    return {((emx << 3) + (s << 1) + pathIndex) & kPathMask,
            ((s << 3) + (emx << 2) + pathIndex) & kPathMask};
}

// With emx 300, s 50 and node 1, x is 1201, masked to 177, and y is 700 + 1 = 701.
COORDINATE_OFFSETS NodeHidingOffsets(std::uint32_t emx, std::uint32_t s, std::uint32_t node) {
    return {((emx << 2) + node) & kNodeMask, (((emx + s) << 1) + node) & kNodeMask};
}

std::uint32_t NewHidingSeed() {
    // Each thread has its own generator, seeded at its first call, so no lock is needed.
    static thread_local std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<std::uint32_t>{1, 32767}(generator);
}

// Adds magnitudes when the signs agree, otherwise takes the smaller from the larger and keeps the
// larger one's sign. "12.5" with -20 becomes 125 against 200, so 075 with a minus, cut to "-7.5".
bool AddWholeToDecimal(std::string_view text, std::int64_t whole, std::string& sum) {
    DECIMAL_DIGITS value;
    if (!SplitDecimal(text, value)) return false;
    const bool wholeNegative = whole < 0;
    const std::uint64_t magnitude =
        wholeNegative ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    // The zeros bring the whole number to the scale of the text's digits, so both can be added as
    // integers.
    std::string other = std::to_string(magnitude) + std::string(value.fraction, '0');
    std::string mine = value.digits;
    const std::size_t width = std::max(mine.size(), other.size());
    mine.insert(0, width - mine.size(), '0');
    other.insert(0, width - other.size(), '0');

    std::string digits;
    bool negative = false;
    if (value.negative == wholeNegative) {
        digits = AddDigits(mine, other);
        negative = value.negative;
    } else if (NotLess(mine, other)) {
        digits = SubtractDigits(mine, other);
        negative = value.negative;
    } else {
        digits = SubtractDigits(other, mine);
        negative = wholeNegative;
    }

    // The digits are always longer than the fraction, because `other` has at least one digit
    // before its added zeros. The subtraction can't go below zero.
    std::string wholePart = digits.substr(0, digits.size() - value.fraction);
    std::string fractionPart = digits.substr(digits.size() - value.fraction);
    // When there are only zeros the search gives npos, and the min turns that into erasing the
    // whole text.
    wholePart.erase(0, std::min(wholePart.find_first_not_of('0'), wholePart.size()));
    if (wholePart.empty()) wholePart = "0";
    // For a fraction of zeros only, npos + 1 is 0, so everything is erased and no point is
    // written.
    fractionPart.erase(fractionPart.find_last_not_of('0') + 1);
    // Keeps "-0" out of the result: "-5" with 5 gives "0".
    const bool zero = wholePart == "0" && fractionPart.empty();
    sum.clear();
    if (negative && !zero) sum += '-';
    sum += wholePart;
    if (!fractionPart.empty()) sum += '.' + fractionPart;
    return true;
}

std::string HideCoordinate(double value, std::uint32_t offset) {
    const std::string plain = FormatMeskDouble(value);
    std::string hidden;
    if (!std::isfinite(value) || !AddWholeToDecimal(plain, offset, hidden)) return plain;
    return hidden;
}

bool RevealCoordinate(std::string_view text, std::uint32_t offset, double& value) {
    // An empty text thus gives minus the offset, not 0, as the subtraction still follows.
    if (text.empty()) text = "0";
    std::string plain;
    // The offset is widened before the minus, since negating it as an unsigned number would wrap
    // to a large positive one.
    if (AddWholeToDecimal(text, -static_cast<std::int64_t>(offset), plain)) {
        return ParseMeskDouble(plain, value);
    }
    // `value` is written only once the parse has succeeded. A text "1.5e2" with offset 50 gives
    // 100.
    double read = 0.0;
    if (!ParseMeskDouble(text, read)) return false;
    value = read - static_cast<double>(offset);
    return true;
}
