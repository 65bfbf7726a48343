#include "library/container/tag_content_mesk.h"

#include <algorithm>

#include "library/container/container_parameters.h"
#include "library/container/content_block.h"

bool CQZ_MivoDigiFile_TagContentMesk::Write(CQZ_BitStreamLittleEndian& stream, DIGI_CONTEXT&) {
    std::vector<std::uint8_t> bytes;
    const bool present = !projectFile.IsEmpty() && projectFile.Exists() &&
                         projectFile.ReadDataVector(bytes) &&
                         bytes.size() <= digi::kMaxDataBlockBytes;
    if (!present) {
        stream.WriteShortStringUtf8(CQZ_String());
        stream.WriteUInt16(0);
        stream.WriteUInt32(0);
        return true;
    }
    const std::size_t count = std::min<std::size_t>(values.size(), 0xFFFF);
    stream.WriteShortStringUtf8(name);
    stream.WriteUInt16(static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) stream.WriteUInt32(values[i]);
    stream.WriteUInt32(static_cast<std::uint32_t>(bytes.size()));
    if (!bytes.empty()) stream.WriteData(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return true;
}

bool CQZ_MivoDigiFile_TagContentMesk::Read(CQZ_BitReaderLittleEndian& reader, DIGI_CONTEXT&) {
    values.clear();
    reader.ReadShortString(name);
    const std::uint16_t count = digi::ReadU16(reader);
    if (count > digi::kMaxProjectValues ||
        !digi::FitsAhead(reader, std::uint64_t(count) * 4, ~0ull))
        return false;
    for (std::uint32_t i = 0; i < count; ++i) values.push_back(digi::ReadU32(reader));
    dataLength = digi::ReadU32(reader);
    dataPosition = reader.Position();
    loaded = 1;
    return digi::SkipAhead(reader, dataLength);
}
