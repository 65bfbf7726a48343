#pragma once
// printf-style formatting with a UTF-16 format text, following the wide printf
// conventions the program's texts are written for:
//   %s %ls %ws  UTF-16 text (const char16_t*)     %S %hs  narrow UTF-8 text (const char*)
//   %c %lc      UTF-16 unit (passed as int)        %C %hc  narrow char (passed as int)
//   d i u x X o with h, l, ll, I64, I32, z, j sizes; f F e E g G a A; p; %%.
// Numbers are written in the "C" locale. %n is not supported (ignored).
#include <cstdarg>
#include <string>

namespace platform {

std::u16string FormatWide(const char16_t* format, ...);
// The kinds of the arguments a format text takes, in order (one letter per
// argument). Two texts with the same kinds can be formatted with the same
// arguments; a translated text is checked against the original with it.
std::string FormatArgumentKinds(const char16_t* format);
std::u16string VFormatWide(const char16_t* format, va_list args);

}  // namespace platform
