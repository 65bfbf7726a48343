/*
 * Packs a mat size into the 16-byte job header: five fixed lead bytes, width and height with the
 * high byte first, six zero bytes and a checksum at the end.
 */
#include "device/devices/brantle_header.h"

#include <cmath>

namespace {

std::uint16_t Hundredths(double thousandths) {
    if (!(thousandths > 0)) return 0;  // also NaN
    const double hundredths = std::floor(thousandths / 1000.0 * 100.0 + 0.5);
    if (hundredths >= 0xFFFF) return 0xFFFF;
    return static_cast<std::uint16_t>(hundredths);
}

}  // namespace

BRANTLE_HEADER BuildBrantleHeader(double matWidthThousandths, double matHeightThousandths) {
    BRANTLE_HEADER header{0x1B, 0x2A, 0x12, 0x0C, 0x40};
    const std::uint16_t width = Hundredths(matWidthThousandths);
    const std::uint16_t height = Hundredths(matHeightThousandths);
    // 12000 thousandths become 1200 hundredths, 0x04B0, stored as 04 then B0.
    header[5] = static_cast<std::uint8_t>(width >> 8);
    header[6] = static_cast<std::uint8_t>(width & 0xFF);
    header[7] = static_cast<std::uint8_t>(height >> 8);
    header[8] = static_cast<std::uint8_t>(height & 0xFF);
    unsigned sum = 0;
    // The sum takes in the size bytes, so it has to come after they are set.
    for (std::size_t i = 0; i < 15; ++i) sum += header[i];
    header[15] = static_cast<std::uint8_t>(sum & 0xFF);
    return header;
}
