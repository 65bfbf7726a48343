#pragma once
// LZW coding as PostScript's LZWDecode filter reads it, for the tests that
// feed it data.
#include <cstdint>
#include <vector>

namespace ps_test {

// 9 to 12 bits a code, high bit first, one code wider as soon as the next
// entry would need it, a clear code first and whenever the table is full,
// the end code last.
std::vector<uint8_t> Lzw(const std::vector<uint8_t>& bytes);

// The codes as they stand, 9 bits each (a stream that makes fewer than 253
// entries), for streams no encoder writes.
std::vector<uint8_t> NineBitCodes(const std::vector<int>& codes);

}  // namespace ps_test
