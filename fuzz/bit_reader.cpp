// Bit reader: the input's first bytes choose a sequence of reads over the rest.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "foundation/codecs/bit_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t opCount = data[0] % 32;
    if (size < 1 + opCount) return 0;
    const std::uint8_t* ops = data + 1;
    // The top bits of the first byte choose a memory block or a file read in
    // small chunks (whose stated size may exceed what it holds).
    const unsigned mode = data[0] >> 5;
    std::uint8_t* body = const_cast<std::uint8_t*>(data + 1 + opCount);
    const auto bodySize = static_cast<std::uint32_t>(size - 1 - opCount);
    CQZ_BitReaderLittleEndian reader(mode ? mode * 3 : 10240);
    std::FILE* file = nullptr;
    if (mode == 0 || bodySize == 0) {
        reader.OpenMemory(body, bodySize, BIT_READER_BORROWED);
    } else {
        file = fmemopen(body, bodySize, "rb");
        if (!file) return 0;
        reader.OpenStream(file, mode & 1 ? bodySize * 2 : bodySize, BIT_READER_NONE);
    }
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
    std::uint32_t detached = 0;
    reader.DetachBuffer(detached);
    if (file) std::fclose(file);
    return 0;
}
