#pragma once
// Numbers read from the start of a control's text as users type them, in
// the "C" locale whatever the user's: leading blanks, a sign, digits, a
// point and an exponent. The read stops at the first character it cannot
// use.
#include <cstddef>
#include <string_view>

struct NUMBER_READ {
    bool found = false;  // at least one digit was read
    double value = 0.0;
    std::size_t end = 0;  // index after what was read
};

NUMBER_READ ReadDecimal(std::u16string_view text);
// The integer part only; clamped to the int range.
NUMBER_READ ReadInteger(std::u16string_view text);
