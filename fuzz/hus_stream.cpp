// The HUS/VIP stream decoder alone: the first two bytes give the output
// size; the decoder must stay inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "importexport/embroidery/hus_stream_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint32_t outputSize = data[0] | (data[1] << 8);
    const auto output = DecompressHusStream(data + 2, static_cast<std::uint32_t>(size - 2), outputSize);
    if (output.size() != outputSize) std::abort();
    return 0;
}
