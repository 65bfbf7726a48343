// Bit reader: the input's first bytes choose a sequence of reads over the rest.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/codecs/bit_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t opCount = data[0] % 32;
    if (size < 1 + opCount) return 0;
    const std::uint8_t* ops = data + 1;
    CQZ_BitReaderLittleEndian reader;
    reader.OpenMemory(const_cast<std::uint8_t*>(data + 1 + opCount), static_cast<std::uint32_t>(size - 1 - opCount),
                      BIT_READER_BORROWED);
    for (std::size_t i = 0; i < opCount; ++i) {
        CQZ_String text;
        std::uint32_t length = 0;
        switch (ops[i] % 14) {
        case 0: reader.ReadBits(ops[i] / 14 % 33, ops[i] & 1); break;
        case 1: reader.ReadByte(); break;
        case 2: reader.ReadInt16(); break;
        case 3: reader.ReadInt32(); break;
        case 4: reader.ReadFloat(); break;
        case 5: reader.ReadDouble(); break;
        case 6: reader.ReadString(text); break;
        case 7: reader.ReadShortString(text); break;
        case 8: reader.ReadBytes(ops[i] * 17u, length, true); break;
        case 9: reader.SkipBits(ops[i]); break;
        case 10: reader.Seek(ops[i] * 3u); break;
        case 11: reader.SeekRelative(static_cast<std::int8_t>(ops[i])); break;
        case 12: reader.PeekByte(); break;
        default: reader.AlignToByte(); break;
        }
    }
    return 0;
}
