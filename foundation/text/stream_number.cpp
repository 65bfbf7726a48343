#include "foundation/text/stream_number.h"

#include <cmath>

#include "platform/text/c_locale.h"

std::string FormatStreamDouble(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    std::string text = platform::FormatC("%g", value);
    const auto e = text.find('e');
    if (e != std::string::npos) {
        // "%g" gives at least two exponent digits; the files use three.
        const std::size_t digits = text.size() - (e + 2);
        if (digits < 3) text.insert(e + 2, 3 - digits, '0');
    }
    return text;
}
