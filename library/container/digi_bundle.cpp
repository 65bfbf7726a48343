/*
 * Reads and writes a file of several containers: a fixed header, a table with a type, offset and
 * length for each part, then the parts end to end. Writing runs in two passes, because the table
 * precedes the parts: the first settles each length and offset, the second copies the bytes in the
 * same order. Reading takes the whole table into memory, then seeks to each part and loads it
 * through the container that CreateContainer supplies. The part list is shared by both directions,
 * and its containers are not owned by the bundle.
 */
#include "library/container/digi_bundle.h"

#include <cstring>

#include "foundation/codecs/bit_stream.h"
#include "foundation/files/safe_file_write.h"
#include "library/container/container_parameters.h"
#include "library/container/content_block.h"
#include "library/container/digi_kinds.h"
#include "platform/files/outside_file.h"

namespace {

// The reader's first look at a bundle.
constexpr std::uint32_t kBundleFirstRead = 32;
constexpr std::uint32_t kCopyChunk = 1u << 16;

// Copies a part file in chunks, insisting on the length already written to the table. A file that
// has since grown or shrunk is refused, as the offsets of the parts after it would no longer hold.
// For 150000 bytes the reads are 65536, 65536 and 18928.
bool CopyFileInto(const CQZ_FilePath& path, std::uint64_t expected, CQZ_SafeFileWrite& out) {
    platform::OutsideFile input;
    if (input.Open(path.GetPathUtf8(), expected) != 0 || input.Size() != expected) return false;
    std::FILE* stream = input.ReleaseStream();
    if (stream == nullptr) return false;
    std::vector<std::uint8_t> chunk(kCopyChunk);
    std::uint64_t copied = 0;
    bool ok = true;
    while (ok && copied < expected) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), stream);
        // Stops at the end of the file and at a read error alike; the final count tells whether
        // all bytes came.
        if (got == 0) break;
        ok = out.Write(chunk.data(), got);
        copied += got;
    }
    std::fclose(stream);
    return ok && copied == expected;
}

}  // namespace

CQZ_MivoDigiBundle::~CQZ_MivoDigiBundle() {
    ClearParts();
}

// Read makes one of these for each part, and Write uses one to identify parts added by path. A
// derived bundle overrides it to handle another kind of container.
std::unique_ptr<CQZ_MivoDigiFile> CQZ_MivoDigiBundle::CreateContainer() const {
    return std::make_unique<CQZ_MivoDigiFile>();
}

std::unique_ptr<CQZ_MivoDigiFile> CQZ_MivoDigiBundleCanvas::CreateContainer() const {
    return std::make_unique<CQZ_MivoDigiCanvas>();
}

bool CQZ_MivoDigiBundle::AddPart(const CQZ_FilePath& path, bool ownsFile) {
    if (path.IsEmpty() || !path.Exists() || path.IsFolder()) return false;
    auto part = std::make_unique<DIGI_BUNDLE_PART>();
    part->path.Assign(path);
    part->ownsFile = ownsFile;
    parts.push_back(std::move(part));
    return true;
}

// The pointer is kept as it is, so the container must stay alive until Write has used it.
void CQZ_MivoDigiBundle::AddContainerPart(CQZ_MivoDigiFile* container) {
    if (container == nullptr) return;
    auto part = std::make_unique<DIGI_BUNDLE_PART>();
    part->container = container;
    parts.push_back(std::move(part));
}

void CQZ_MivoDigiBundle::ClearParts() {
    parts.clear();
}

bool CQZ_MivoDigiBundle::Read(const CQZ_FilePath& bundle, std::uint32_t loadFlags,
                              void* contentContext) {
    platform::OutsideFile input;
    if (bundle.IsEmpty() || input.Open(bundle.GetPathUtf8(), ~0ull) != 0) return false;
    const std::uint64_t fileSize = input.Size();
    std::FILE* stream = input.ReleaseStream();
    if (stream == nullptr) return false;
    const auto fail = [&] {
        std::fclose(stream);
        return false;
    };
    // The first 32 bytes cover the 26-byte header and the two 16-bit table fields, 30 bytes in
    // all; a longer table is fetched further down.
    CQZ_BitReaderLittleEndian reader(kBundleFirstRead);
    if (!reader.OpenStream(stream, kBundleFirstRead, BIT_READER_NONE)) return fail();
    char magic[5];
    for (char& c : magic) c = static_cast<char>(reader.ReadByte());
    if (magic[0] != 'B' || std::memcmp(magic + 1, "MIVO", 4) != 0) return fail();
    version = digi::ReadU16(reader);
    secondVersion = digi::ReadU16(reader);
    reserved = digi::ReadU32(reader);
    mode = reader.ReadByte();
    flags = digi::ReadU32(reader);
    reserved2 = digi::ReadU32(reader);
    reserved3 = digi::ReadU32(reader);
    headerSize = reader.Position();
    tableByteSize = digi::ReadU16(reader);
    partCount = digi::ReadU16(reader);
    // The table as declared, no more than the file holds.
    const std::uint64_t tableEnd = std::uint64_t(headerSize) + 4 + 9ull * partCount;
    if (partCount > digi::kMaxBundleParts || tableEnd > fileSize) return fail();
    // Two parts need 26 + 4 + 18 = 48 bytes, so with 32 at hand another 16 are read and appended.
    // With the table complete in the reader, the loop below is free to move the stream.
    if (tableEnd > reader.ValidBytes()) {
        std::vector<std::uint8_t> rest(tableEnd - reader.ValidBytes());
        if (std::fseek(stream, static_cast<long>(reader.ValidBytes()), SEEK_SET) != 0 ||
            std::fread(rest.data(), 1, rest.size(), stream) != rest.size() ||
            !reader.AppendBuffer(rest.data(), static_cast<std::uint32_t>(rest.size())))
            return fail();
    }
    // Left until the table is accepted: a bad header or table leaves the earlier parts in place.
    ClearParts();
    for (std::uint32_t i = 0; i < partCount; ++i) {
        reader.ReadByte();  // the part's content type: the container tells
        const std::uint32_t offset = digi::ReadU32(reader);
        const std::uint32_t length = digi::ReadU32(reader);
        // Added in 64 bits so that the sum cannot wrap: offset 0xFFFFFFF0 with length 0x20 would
        // otherwise come out as 0x10 and pass.
        if (std::uint64_t(offset) + length > fileSize ||
            std::fseek(stream, static_cast<long>(offset), SEEK_SET) != 0)
            return fail();
        std::unique_ptr<CQZ_MivoDigiFile> container = CreateContainer();
        container->Context().containerPath.Assign(bundle);
        if (!container->LoadFromOpenFile(stream, length, loadFlags, contentContext)) return fail();
        auto part = std::make_unique<DIGI_BUNDLE_PART>();
        part->offset = offset;
        part->length = length;
        // Ownership leaves the smart pointer here. ClearParts does not delete containers, so the
        // caller must take over those of the parts already read, also after a failure.
        part->container = container.release();
        parts.push_back(std::move(part));
    }
    std::fclose(stream);
    return true;
}

bool CQZ_MivoDigiBundle::Write(const CQZ_FilePath& bundle, std::uint32_t writeFlags) {
    if (bundle.IsEmpty() || parts.size() > digi::kMaxBundleParts) return false;
    const auto count = static_cast<std::uint16_t>(parts.size());
    // Container parts are made in memory, so no two writers share a file.
    std::vector<std::vector<std::uint8_t>> made(parts.size());
    CQZ_BitStreamLittleEndian table;
    // The first part starts right behind the table. With two parts of 1000 and 500 bytes the table
    // ends at 26 + 4 + 18 = 48, so their offsets are 48 and 1048.
    std::uint64_t offset = kBundleHeaderBytes + 4 + 9ull * count;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        DIGI_BUNDLE_PART& part = *parts[i];
        std::uint8_t type = 0;
        std::uint64_t length = 0;
        if (part.container != nullptr) {
            if (!part.container->WriteToMemory(made[i], writeFlags)) return false;
            type = part.container->contentType;
            length = made[i].size();
        } else {
            // Opened for its size alone and closed again before the header is read by path.
            platform::OutsideFile probe;
            if (probe.Open(part.path.GetPathUtf8(), ~0ull) != 0) return false;
            length = probe.Size();
            probe.Close();
            std::unique_ptr<CQZ_MivoDigiFile> header = CreateContainer();
            if (header->ReadQuickHeader(part.path))
                type = header->contentType;
            else {
                CQZ_MivoDigiPattern pattern;
                // Neither kind: the reader ignores the byte; 0 stands for it.
                if (pattern.ReadQuickHeader(part.path)) type = pattern.contentType;
            }
        }
        // Offsets and lengths are 32-bit fields, so a bundle that would end beyond them is refused
        // before the output file is begun.
        if (offset + length > 0xFFFFFFFFu) return false;
        part.offset = static_cast<std::uint32_t>(offset);
        part.length = static_cast<std::uint32_t>(length);
        table.WriteByte(type);
        table.WriteUInt32(part.offset);
        table.WriteUInt32(part.length);
        offset += length;
    }

    // The fields must follow the order in which Read takes them, and their sizes must add up to
    // kBundleHeaderBytes, on which the offsets above are based.
    CQZ_BitStreamLittleEndian head;
    head.WriteByte('B');
    head.WriteData("MIVO", 4);
    head.WriteUInt16(version);
    head.WriteUInt16(secondVersion);
    head.WriteUInt32(reserved);
    head.WriteByte(mode);
    head.WriteUInt32(flags);
    head.WriteUInt32(reserved2);
    head.WriteUInt32(reserved3);
    // Counts the bytes behind this field: the part count and 9 for each entry, so 20 for two
    // parts.
    head.WriteUInt16(static_cast<std::uint16_t>(2 + 9 * count));
    head.WriteUInt16(count);
    head.AppendStream(table);
    head.Flush();

    CQZ_SafeFileWrite out;
    if (!out.Begin(bundle, true) || !out.Write(head.Data().data(), head.ByteCount())) return false;
    // The same order as in the first pass, since each part must land at the offset its table entry
    // gives. An empty memory part needs no write.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const DIGI_BUNDLE_PART& part = *parts[i];
        const bool copied = part.container != nullptr
                                ? made[i].empty() || out.Write(made[i].data(), made[i].size())
                                : CopyFileInto(part.path, part.length, out);
        if (!copied) return false;
    }
    if (!out.Commit()) return false;
    // Temporary part files go after the commit, so a write that fails at any earlier step leaves
    // them on disk.
    for (const auto& part : parts)
        if (part->container == nullptr && part->ownsFile) part->path.DeleteFile();
    return true;
}
