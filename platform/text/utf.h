#pragma once
// Conversions between the program's UTF-16 text, UTF-8 (files, network) and
// Windows-1252 (text from older files). Invalid input is replaced with U+FFFD
// (or '?' where the target cannot hold it); nothing here ever fails hard.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Decodes UTF-8. Overlong forms, surrogates, code points past U+10FFFF and
// truncated sequences become U+FFFD. `valid` (when given) tells whether the
// input was well formed.
std::u16string Utf8ToUtf16(std::string_view utf8, bool* valid = nullptr);

// Encodes UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

bool IsValidUtf8(std::string_view bytes);

std::u16string Cp1252ToUtf16(std::string_view bytes);
// Characters outside Windows-1252 become '?'.
std::string Utf16ToCp1252(std::u16string_view text);

// Narrow "ANSI" text: well-formed UTF-8 is taken as UTF-8 (the Linux
// convention), anything else as Windows-1252 (text written by older versions).
std::u16string AnsiToUtf16(std::string_view bytes);

// Length of a NUL-terminated UTF-16 text; 0 for null.
std::size_t WideLength(const char16_t* text);

// The UTF-16 text held in `size` bytes (in the machine's byte order), up to
// its first terminator or the last whole unit; empty for null or no bytes.
std::u16string WideTextOfBytes(const void* bytes, std::size_t size);

// Case-insensitive comparison of UTF-16 texts (simple case folding of each
// unit); <0, 0, >0 like wcsicmp.
int WideCompareNoCase(std::u16string_view a, std::u16string_view b);
// Equal when only the case of ASCII letters differs: file extensions and
// other names of the program's own, alike in every locale.
bool AsciiEqualNoCase(std::u16string_view a, std::u16string_view b);
char16_t WideToLower(char16_t c);
char16_t WideToUpper(char16_t c);
bool IsWideSpace(char16_t c);
// A letter of any script, whatever the process locale is.
bool IsWideLetter(char16_t c);

}  // namespace platform
