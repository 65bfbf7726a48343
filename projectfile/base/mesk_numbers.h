#pragma once
// The one number form of project and undo files. Integers are decimal.
// Doubles are written in the shortest form that reads back to the same
// value, never with an exponent (path points and matrices are read by
// readers that refuse one); readers take that form and the older one with
// six significant digits and an exponent ("1.5e-005"). Always the "C"
// locale, whatever the user's locale is.
#include <cstdint>
#include <string>
#include <string_view>

// "0.1", "-12.5", "1" (not "1.0"), "0.00001"; "nan", "inf" and "-inf" for
// values that are not finite.
std::string FormatMeskDouble(double value);
// The same for a float: the shortest text that reads back to the float.
std::string FormatMeskFloat(float value);

// A decimal number with an optional sign, fraction and exponent, the whole
// text and nothing else (no blanks, no hexadecimal, no "nan"). False, with
// `value` unchanged, for anything else and for a result that is not finite.
bool ParseMeskDouble(std::string_view text, double& value);
