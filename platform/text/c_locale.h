#pragma once
// Numbers in files are written and read in the "C" locale whatever the
// user's locale is.
#include <cstdarg>
#include <string>
#include <string_view>

namespace platform {

// vsnprintf / printf-style formatting under the "C" locale.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormatC(const char* format, va_list args);

// strtod / strtol under the "C" locale. `end` (when given) receives the number
// of characters consumed (0 when nothing parsed).
double ParseDoubleC(std::string_view text, std::size_t* end = nullptr);
long long ParseIntegerC(std::string_view text, int base = 10, std::size_t* end = nullptr);

// The case of ASCII letters alone, as the "C" locale has it: the user's
// locale may map them otherwise (a Turkish one lowers "I" to a dotless i).
constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Runs the current thread under the "C" locale while the guard lives.
class CLocaleScope {
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    void* previous_;
};

}  // namespace platform
