#pragma once
// The 16-byte job header the Brantle cutter expects before the text of a cut.
#include <array>
#include <cstdint>

using BRANTLE_HEADER = std::array<std::uint8_t, 16>;

// Mat width and height in thousandths of an inch. Each is sent in
// hundredths in two bytes: sizes outside that range are held at its ends
// rather than wrapped into a different mat.
BRANTLE_HEADER BuildBrantleHeader(double matWidthThousandths, double matHeightThousandths);
