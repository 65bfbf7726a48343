#pragma once
// Numbers in the form the program's files have always used: what a standard
// output stream writes by default (six significant digits, "%g"), with the
// exponent given a sign and at least three digits (1e-005, 1.23457e+006).
// Always "C" locale.
#include <string>

std::string FormatStreamDouble(double value);
