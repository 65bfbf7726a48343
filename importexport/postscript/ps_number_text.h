#pragma once
// Numbers read from the text of a string value, the way the C library's
// strtol and strtod read a leading number, but always in the "C" notation:
// the import must not depend on the user's locale.
#include <cstdint>
#include <string_view>

// White space as the C locale knows it: space, tab, line feed, vertical tab,
// form feed, carriage return.
bool IsPostscriptTextSpace(char c);

// Leading white space, an optional sign and decimal digits; 0 without a
// digit; values beyond 32 bits saturate.
int32_t ParsePostscriptLeadingInt(std::string_view text);

// Leading white space, an optional sign and a decimal number (or "inf",
// "nan"); 0 when nothing converts.
double ParsePostscriptLeadingReal(std::string_view text);

// A whole token as an integer: optional sign and decimal digits (values
// beyond 32 bits saturate), or a radix number "radix#digits" whose digits
// make up the rest of the token (radix 0 reads a "0x" or "0" prefix; radixes
// other than 0 and 2 to 36 read nothing). False when the token is no integer.
bool ParseInteger(std::string_view text, int32_t& value);

// A whole token as a decimal real: optional sign, digits with an optional
// point and at least one digit, optional exponent. An empty token is 0.
// False when the token is no real.
bool ParseReal(std::string_view text, double& value);
