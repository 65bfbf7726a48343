/*
 * Writes and reads a container's descriptive texts, keywords, two time stamps and the two stream
 * parameters. Write and Read keep the same field order and end by copying the parameters into
 * DIGI_CONTEXT, so this tag has to be handled before anything that takes them from there.
 * Construction sets both stamps to the current local time.
 */
#include "library/container/tag_header.h"

#include <ctime>

#include "foundation/files/program_folders.h"
#include "library/container/container_parameters.h"
#include "library/container/content_block.h"
#include "library/container/content_random.h"

namespace {

DIGI_TIME_STAMP LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    DIGI_TIME_STAMP stamp;
    // tm_mon counts from 0 and tm_year from 1900: March 2024 arrives as 2 and 124 and is kept as 3
    // and 2024.
    stamp.month = local.tm_mon + 1;
    stamp.day = local.tm_mday;
    stamp.year = local.tm_year + 1900;
    stamp.hour = local.tm_hour;
    stamp.minute = local.tm_min;
    stamp.second = local.tm_sec;
    return stamp;
}

// Six bytes, without the seconds: 14:05:37 comes back from ReadStamp as 14:05:00. A change of
// layout has to be made in both functions.
void WriteStamp(CQZ_BitStreamLittleEndian& stream, const DIGI_TIME_STAMP& stamp) {
    stream.WriteByte(static_cast<std::uint8_t>(stamp.month));
    stream.WriteByte(static_cast<std::uint8_t>(stamp.day));
    stream.WriteUInt16(static_cast<std::uint16_t>(stamp.year));
    stream.WriteByte(static_cast<std::uint8_t>(stamp.hour));
    stream.WriteByte(static_cast<std::uint8_t>(stamp.minute));
}

DIGI_TIME_STAMP ReadStamp(CQZ_BitReader& reader) {
    DIGI_TIME_STAMP stamp;
    stamp.month = reader.ReadByte();
    stamp.day = reader.ReadByte();
    stamp.year = digi::ReadU16(reader);
    stamp.hour = reader.ReadByte();
    stamp.minute = reader.ReadByte();
    stamp.second = 0;
    return stamp;
}

}  // namespace

std::u16string TemporaryFolderNameForTitle(const CQZ_String& title) {
    std::u16string name(title.view());
    bool onlyDots = true;
    for (char16_t& c : name) {
        // Replaced before the dot test, so a replaced character counts as something other than a
        // dot: ". ." becomes "._." and is kept.
        if (c < 33 || c > 125 || c == u'/' || c == u'\\') c = u'_';
        if (c != u'.') onlyDots = false;
    }
    // An empty title ends here too, since the loop never ran and onlyDots is still true.
    if (onlyDots) return u"_";
    return name;
}

CQZ_MivoDigiFile_TagHeader::CQZ_MivoDigiFile_TagHeader()
    : encipheringParameter(digi::kEncipheringParameter) {
    created = LocalTimeNow();
    modified = created;
}

bool CQZ_MivoDigiFile_TagHeader::Write(CQZ_BitStreamLittleEndian& stream, DIGI_CONTEXT& context) {
    objectStreamParameter = digi::RandomWord();
    stream.WriteShortStringUtf8(title);
    stream.WriteShortStringUtf8(artist);
    stream.WriteShortStringUtf8(category);
    std::u16string flat;
    // Line feeds are dropped, so "a\nb" is stored as "ab". The member itself is replaced below, so
    // the tag holds the flattened text after a write.
    for (const char16_t c : description.view())
        if (c != u'\n') flat.push_back(c);
    description.Assign(std::u16string_view(flat));
    stream.WriteStringUtf8(description);
    // The count takes one byte; of 300 keywords the first 255 are written.
    const auto count = static_cast<std::uint8_t>(keywords.size() > 255 ? 255 : keywords.size());
    stream.WriteByte(count);
    for (std::size_t i = 0; i < count; ++i) stream.WriteShortStringUtf8(keywords[i]);
    stream.WriteUInt16(version);
    WriteStamp(stream, created);
    WriteStamp(stream, modified);
    stream.WriteUInt32(objectStreamParameter);
    stream.WriteUInt16(encipheringParameter);
    context.objectStreamParameter = objectStreamParameter;
    context.encipheringParameter = encipheringParameter;
    return true;
}

bool CQZ_MivoDigiFile_TagHeader::Read(CQZ_BitReaderLittleEndian& reader, DIGI_CONTEXT& context) {
    // A repeated call returns before it touches the reader or the context.
    if (loaded) return true;
    reader.ReadShortString(title);
    // The title comes from the file, so it is reduced to a single folder name before it becomes
    // part of a path.
    MakeTempFilePath(context.temporaryFolder, TemporaryFolderNameForTitle(title).c_str(), true);
    reader.ReadShortString(artist);
    reader.ReadShortString(category);
    reader.ReadString(description);
    const std::uint8_t count = reader.ReadByte();
    keywords.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        CQZ_String keyword;
        reader.ReadShortString(keyword);
        keywords.push_back(std::move(keyword));
    }
    version = digi::ReadU16(reader);
    created = ReadStamp(reader);
    modified = ReadStamp(reader);
    objectStreamParameter = digi::ReadU32(reader);
    encipheringParameter = digi::ReadU16(reader);
    context.objectStreamParameter = objectStreamParameter;
    context.encipheringParameter = encipheringParameter;
    loaded = 1;
    return true;
}
