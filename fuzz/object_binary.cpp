// Binary object records: any input is read into a group with a fixed key.
#include <cstddef>
#include <cstdint>

#include "foundation/codecs/bit_reader.h"
#include "model/group/group.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1u << 20) return 0;
    CQZ_BitReaderLittleEndian reader;
    reader.OpenMemory(const_cast<std::uint8_t*>(data), static_cast<std::uint32_t>(size),
                      BIT_READER_BORROWED);
    CQZ_MivoObjectGroup group;
    group.ReadBinary(reader, 0x5EC2E7u);
    return 0;
}
