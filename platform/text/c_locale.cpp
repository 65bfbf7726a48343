/*
 * Formats and parses numbers under a "C" locale object that is created once and shared. Formatting
 * switches the calling thread's locale for the length of a CLocaleScope; parsing passes the locale
 * to strtod_l and strtoll_l and switches nothing.
 */
#include "platform/text/c_locale.h"

#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace platform {
namespace {

locale_t CLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

}  // namespace

// uselocale hands back the thread's former locale, which the destructor restores; scopes may
// therefore nest, but each must end on its own thread.
CLocaleScope::CLocaleScope() : previous_(uselocale(CLocale())) {}
CLocaleScope::~CLocaleScope() {
    uselocale(static_cast<locale_t>(previous_));
}

std::string VFormatC(const char* format, va_list args) {
    CLocaleScope scope;
    char small[256];
    va_list copy;
    // The first pass uses up `copy`, leaving `args` for the second. 255 characters still fit
    // `small`; 256 need the second pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (static_cast<std::size_t>(n) < sizeof small)
        return std::string(small, static_cast<std::size_t>(n));
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    return std::string(big.data(), static_cast<std::size_t>(n));
}

std::string FormatC(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = VFormatC(format, args);
    va_end(args);
    return result;
}

double ParseDoubleC(std::string_view text, std::size_t* end) {
    // The view need not end in a NUL, which strtod_l requires. "1.5mm" gives 1.5 and an `end` of
    // 3.
    const std::string copy(text);
    char* stop = nullptr;
    const double value = strtod_l(copy.c_str(), &stop, CLocale());
    if (end) *end = static_cast<std::size_t>(stop - copy.c_str());
    return value;
}

long long ParseIntegerC(std::string_view text, int base, std::size_t* end) {
    const std::string copy(text);
    char* stop = nullptr;
    const long long value = strtoll_l(copy.c_str(), &stop, base, CLocale());
    if (end) *end = static_cast<std::size_t>(stop - copy.c_str());
    return value;
}

}  // namespace platform
