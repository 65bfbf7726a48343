/*
 * Stores a keyword list as a count byte followed by that many short strings; Read fills the list
 * once and leaves it alone on later calls.
 */
#include "library/container/tag_keywords.h"

bool CQZ_MivoDigiFile_TagKeywords::Write(CQZ_BitStreamLittleEndian& stream, DIGI_CONTEXT&) {
    // Of 300 keywords the first 255 are written.
    const auto count = static_cast<std::uint8_t>(keywords.size() > 255 ? 255 : keywords.size());
    stream.WriteByte(count);
    for (std::size_t i = 0; i < count; ++i) stream.WriteShortStringUtf8(keywords[i]);
    return true;
}

bool CQZ_MivoDigiFile_TagKeywords::Read(CQZ_BitReaderLittleEndian& reader, DIGI_CONTEXT&) {
    if (loaded) return true;
    Clear();
    const std::uint8_t count = reader.ReadByte();
    for (std::uint32_t i = 0; i < count; ++i) {
        CQZ_String keyword;
        reader.ReadShortString(keyword);
        keywords.push_back(std::move(keyword));
    }
    loaded = 1;
    return true;
}
