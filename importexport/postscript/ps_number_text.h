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
