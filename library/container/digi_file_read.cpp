// Reading a content container: the header with its check value and random
// block, the tag table, and the tag payloads the load flags ask for.
#include <algorithm>
#include <cstring>

#include "library/container/container_parameters.h"
#include "library/container/content_block.h"
#include "library/container/digi_file.h"
#include "library/container/tag_contents_extra.h"
#include "library/container/tag_header.h"
#include "platform/files/outside_file.h"

namespace {

constexpr std::uint32_t kQuickHeaderBytes = 256;

// Picks the tags that DIGI_LOAD_CONTENT_ONLY reads. The set types 6 and 11 are not listed, so sets
// are skipped in that mode, and a new tag type is skipped too until its number is added here.
bool IsContentOnlyType(std::uint8_t type) {
    switch (type) {
    case 1:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
    case 13: return true;
    default: return false;
    }
}

}  // namespace

bool CQZ_MivoDigiFile::LoadFromFile(const CQZ_FilePath& path, std::uint32_t loadFlags,
                                    void* contentContext) {
    CQZ_BitReaderLittleEndian reader(digi::kReaderChunk);
    if (path.IsEmpty() || !reader.OpenFile(path, BIT_READER_NONE)) return false;
    // Set only once the file is open, and before LoadTags, so that the tags can find the path in
    // the context while they read. LoadFromOpenFile has no path and leaves this field as it was.
    context_.containerPath.Assign(path);
    return LoadTags(reader, loadFlags, contentContext);
}

bool CQZ_MivoDigiFile::LoadFromOpenFile(std::FILE* file, std::uint32_t length,
                                        std::uint32_t loadFlags, void* contentContext) {
    // The chunk is capped by the length, so a short container inside a larger file does not get a
    // buffer bigger than itself.
    CQZ_BitReaderLittleEndian reader(std::min(length, digi::kReaderChunk));
    if (file == nullptr || !reader.OpenStream(file, length, BIT_READER_NONE)) return false;
    return LoadTags(reader, loadFlags, contentContext);
}

// Reads everything up to the end of the tag table and creates empty tags, but reads no payload. A
// false result can still leave a usable table: enciphered content fails here only after its table
// was read, which LoadTags relies on.
bool CQZ_MivoDigiFile::ReadHeader(CQZ_BitReaderLittleEndian& reader, std::uint32_t loadFlags,
                                  void* contentContext) {
    context_.status = DIGI_STATUS_OK;
    context_.loadFlags = loadFlags;
    context_.loadObjects = (loadFlags & DIGI_LOAD_OBJECTS) ? 1 : 0;
    context_.contentContext = contentContext;
    // The start need not be 0, as a container can begin inside a larger file; the check value
    // below covers the bytes from here on.
    const std::uint32_t start = reader.Position();
    if (!CheckMagic(reader)) {
        context_.status = DIGI_STATUS_FOREIGN;
        return false;
    }
    version = digi::ReadU16(reader);
    secondVersion = digi::ReadU16(reader);
    contentId = digi::ReadU32(reader);
    secondId = digi::ReadU32(reader);
    groupCode = digi::ReadU32(reader);
    price = digi::ReadU16(reader);
    headerFlags = digi::ReadU32(reader);
    collection = reader.ReadByte();
    contentType = reader.ReadByte();
    // The two optional fields take up no bytes when their flag is clear, so the flags have to be
    // read first. ReadQuickHeader and WriteToMemory must keep the same field order.
    if (headerFlags & DIGI_HEADER_SHORT_TEXT) digi::ReadLowByteText(reader, shortText);
    if (headerFlags & DIGI_HEADER_NUMBERS)
        for (std::uint16_t& number : numbers) number = digi::ReadU16(reader);
    reader.ReadByte();  // the count of set tags: the table tells
    context_.blockCode = reader.ReadByte();
    protectionFlags = digi::ReadU32(reader);
    randomId = digi::ReadU32(reader);
    // Tags get only the reader and the context when they read, so the header values they may need
    // are copied over before any tag is loaded.
    context_.contentId = contentId;
    context_.secondId = secondId;
    context_.protectionFlags = protectionFlags;
    context_.randomId = randomId;
    context_.collection = collection;

    if (protectionFlags & DIGI_PROTECT_CHECK_VALUE) {
        // The check value is computed over the raw bytes from the magic through randomId, so the
        // reader goes back for them and then returns to the end. Without optional fields that is
        // 39 bytes; the three numbers make it 45.
        const std::uint32_t end = reader.Position();
        std::vector<std::uint8_t> header;
        if (!reader.Seek(start) || !digi::ReadBlock(reader, end - start, end - start, header) ||
            !reader.Seek(end)) {
            context_.status = DIGI_STATUS_CHECK_SHORT;
            return false;
        }
        // The check word and the 32 stored bytes follow the header directly and are present only
        // when the flag is set. Skipping them wrongly would shift the block and the table.
        const std::uint16_t word = digi::ReadU16(reader);
        std::vector<std::uint8_t> stored;
        if (!digi::ReadBlock(reader, digi::kCheckValueBytes, digi::kCheckValueBytes, stored)) {
            context_.status = DIGI_STATUS_CHECK_SHORT;
            return false;
        }
        std::uint8_t expected[digi::kCheckValueBytes];
        if (!ComputeHeaderCheckValue(header.data(), header.size(), word, expected)) {
            context_.status = DIGI_STATUS_CHECK_FAILED;
            return false;
        }
        if (std::memcmp(expected, stored.data(), sizeof expected) != 0) {
            context_.status = DIGI_STATUS_CHECK_MISMATCH;
            return false;
        }
    }

    std::vector<std::uint8_t> block;
    // The block lies between the check value and the table, so it has to be consumed even for
    // content that will not be opened.
    const std::uint32_t blockBytes = RandomBlockBytes(context_.blockCode);
    if (!digi::ReadBlock(reader, blockBytes, blockBytes, block)) {
        context_.status = DIGI_STATUS_RANDOM_SHORT;
        return false;
    }
    context_.SetRandomBlock(std::move(block));

    // Bought store content is enciphered and stays closed; the table is
    // still read so that the header tag can name the item.
    bool result = true;
    if (protectionFlags & DIGI_PROTECT_ANY_CIPHER) {
        context_.status = DIGI_STATUS_ENCIPHERED;
        result = false;
    }

    // Taken before the size word, which is why LoadTag adds 2. With a 39-byte header, 34 bytes of
    // check data and a 64-byte block, a container at position 0 has its table at 137.
    tableStart_ = reader.Position();
    tableByteSize_ = digi::ReadU16(reader);
    const std::uint16_t count = digi::ReadU16(reader);
    // Emptied before the count is tested, so a refused count leaves no entries from an earlier
    // load for LoadTags to walk.
    table_.clear();
    // An entry takes 9 bytes: one for the type and four each for offset and length. Testing the
    // total first keeps a damaged count from reserving memory and creating tags for entries that
    // are not there.
    if (count > digi::kMaxTagCount || !digi::FitsAhead(reader, std::uint64_t(count) * 9, ~0ull))
        return false;
    table_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        DIGI_TAG_ENTRY entry;
        entry.type = reader.ReadByte();
        // When a single-slot type occurs twice, creating the second tag deletes the first and
        // clears it in the entry already stored, so the last one wins and the earlier entry is
        // skipped.
        entry.tag = CreateTagForType(entry.type);
        entry.offset = digi::ReadU32(reader);
        entry.length = digi::ReadU32(reader);
        table_.push_back(entry);
    }
    return result;
}

bool CQZ_MivoDigiFile::LoadTag(CQZ_BitReaderLittleEndian& reader, const DIGI_TAG_ENTRY& entry) {
    if (entry.tag == nullptr) return true;
    // Offsets count from the first byte after the table. With the table at 137 and three tags, the
    // size word holds 2 + 27 = 29, so offset 0 lies at 137 + 2 + 29 = 168. The sum is made in 64
    // bits so that a large offset is caught by the test below instead of wrapping.
    const std::uint64_t at = std::uint64_t(tableStart_) + 2 + tableByteSize_ + entry.offset;
    // A tag the file does not hold whole is damage, not an empty tag: a file
    // cut at a tag's start would otherwise read as zeros and load as "ok".
    if (at > 0xFFFFFFFFu || !reader.Seek(static_cast<std::uint32_t>(at)) ||
        reader.BytesLeft() < entry.length || !entry.tag->Read(reader, context_)) {
        // Keeps a more exact status set earlier, by the tag's own Read or by ReadHeader for
        // enciphered content.
        if (context_.status == DIGI_STATUS_OK) context_.status = DIGI_STATUS_TAG_SHORT;
        return false;
    }
    return true;
}

bool CQZ_MivoDigiFile::LoadTags(CQZ_BitReaderLittleEndian& reader, std::uint32_t loadFlags,
                                void* contentContext) {
    if (!ReadHeader(reader, loadFlags, contentContext)) {
        // Entries left after a failed ReadHeader come from enciphered content; only the header tag
        // is read, and the load still reports failure.
        for (const DIGI_TAG_ENTRY& entry : table_)
            if (entry.type == DIGI_TAG_HEADER && !LoadTag(reader, entry)) break;
        return false;
    }
    // Tested before DIGI_LOAD_FIRST_ONLY, so this mode applies when both flags are given.
    if (loadFlags & DIGI_LOAD_CONTENT_ONLY) {
        for (const DIGI_TAG_ENTRY& entry : table_)
            if (IsContentOnlyType(entry.type) && !LoadTag(reader, entry)) return false;
        return true;
    }
    if (loadFlags & DIGI_LOAD_FIRST_ONLY) {
        if (table_.empty()) return true;
        const std::uint8_t type = table_.front().type;
        // The first tag is read only if it is a header or a set. For other types, and for an empty
        // table, the call succeeds with nothing loaded.
        if (type == DIGI_TAG_HEADER || type == DIGI_TAG_CONTENTS_EXTRA ||
            type == DIGI_TAG_CONTENTS_EXTRA_CANVAS)
            return LoadTag(reader, table_.front());
        return true;
    }
    for (const DIGI_TAG_ENTRY& entry : table_)
        if (!LoadTag(reader, entry)) return false;
    return true;
}

// Fills the header fields without touching the tags, the table or the context, and without
// comparing the check value.
bool CQZ_MivoDigiFile::ReadQuickHeader(const CQZ_FilePath& path) {
    platform::OutsideFile file;
    if (path.IsEmpty() || file.Open(path.GetPathUtf8(), ~0ull) != 0) return false;
    // From here the stream belongs to this method, so it is closed below whether or not the reader
    // could open it.
    std::FILE* stream = file.ReleaseStream();
    if (stream == nullptr) return false;
    CQZ_BitReaderLittleEndian reader(kQuickHeaderBytes);
    const bool opened = reader.OpenStream(stream, kQuickHeaderBytes, BIT_READER_WHOLE);
    std::uint32_t size = 0;
    // The bytes are detached so that they outlast the stream. The second reader only borrows them,
    // so the buffer must live until parsing ends.
    std::unique_ptr<std::uint8_t[]> bytes = opened ? reader.DetachBuffer(size) : nullptr;
    std::fclose(stream);
    if (!bytes) return false;
    CQZ_BitReaderLittleEndian header;
    header.OpenMemory(bytes.get(), size, BIT_READER_BORROWED);
    if (!CheckMagic(header)) return false;
    version = digi::ReadU16(header);
    secondVersion = digi::ReadU16(header);
    // Read only to move past them: contentId, secondId and collection keep their earlier values.
    digi::ReadU32(header);  // content id
    digi::ReadU32(header);  // second identifier
    groupCode = digi::ReadU32(header);
    price = digi::ReadU16(header);
    headerFlags = digi::ReadU32(header);
    header.ReadByte();  // collection byte
    contentType = header.ReadByte();
    if (headerFlags & DIGI_HEADER_SHORT_TEXT) digi::ReadLowByteText(header, shortText);
    if (headerFlags & DIGI_HEADER_NUMBERS)
        for (std::uint16_t& number : numbers) number = digi::ReadU16(header);
    return true;
}

// Finds an item by walking the sets and taking each set's item count off the index. With sets of 4
// and 6 items, index 7 misses the first set, becomes 3 and picks the fourth item of the second.
// Enciphered content yields null, as ReadHeader fails for it.
CQZ_MivoObject* CQZ_MivoDigiFile::LoadExtraItem(int index, const CQZ_FilePath& path,
                                                std::uint32_t startOffset, void* contentContext,
                                                bool namesOnly) {
    CQZ_BitReaderLittleEndian reader(digi::kReaderChunk);
    if (index < 0 || path.IsEmpty() || !reader.OpenFile(path, BIT_READER_NONE)) return nullptr;
    if (startOffset != 0 && !reader.Seek(startOffset)) return nullptr;
    context_.containerPath.Assign(path);
    if (!ReadHeader(reader, DIGI_LOAD_FIRST_ONLY, contentContext)) return nullptr;
    for (const DIGI_TAG_ENTRY& entry : table_) {
        if (entry.type == DIGI_TAG_HEADER) {
            // The header tag comes first in the files written here, so its values reach the
            // context before a set uses them. A failure to read it does not end the search.
            LoadTag(reader, entry);
            continue;
        }
        if (entry.type != DIGI_TAG_CONTENTS_EXTRA && entry.type != DIGI_TAG_CONTENTS_EXTRA_CANVAS)
            continue;
        auto* set = dynamic_cast<CQZ_MivoDigiFile_TagContentsExtra*>(entry.tag);
        const std::uint64_t at = std::uint64_t(tableStart_) + 2 + tableByteSize_ + entry.offset;
        if (set == nullptr || at > 0xFFFFFFFFu || !reader.Seek(static_cast<std::uint32_t>(at)))
            return nullptr;
        if (CQZ_MivoObject* object = set->LoadItem(index, reader, context_, namesOnly))
            return object;
        index -= static_cast<int>(set->items.size());
        // A negative index means the item belonged to the set just tried and could not be loaded.
        // Going on would pass a negative index to the next set.
        if (index < 0) return nullptr;
    }
    return nullptr;
}
