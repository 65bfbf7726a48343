/*
 * Packs files into a block of name, size and bytes, and later writes such a block out as files
 * again. Read notes just the count, length and position of the block, so ExtractFiles needs a Read
 * before it and opens the container anew to seek there.
 */
#include "library/container/tag_instructions.h"

#include <algorithm>

#include "foundation/files/program_folders.h"
#include "foundation/files/safe_file_write.h"
#include "library/container/container_parameters.h"
#include "library/container/content_block.h"

bool IsPlainFileName(const CQZ_String& name) {
    const std::u16string_view text = name.view();
    if (text.empty() || text == u"." || text == u"..") return false;
    // The colon is refused along with the separators, so a name with a drive letter such as
    // "C:a.txt" does not pass.
    return std::none_of(text.begin(), text.end(), [](char16_t c) {
        return c < 32 || c == 127 || c == u'/' || c == u'\\' || c == u':';
    });
}

bool CQZ_MivoDigiFile_TagInstructions::WriteStandalone(CQZ_BitStreamLittleEndian& stream) {
    const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(files.size(), 0xFFFF));
    stream.WriteUInt32(value);
    stream.WriteUInt16(count);
    // Built aside because the block's length is written ahead of its content.
    CQZ_BitStreamLittleEndian block;
    for (std::size_t i = 0; i < count; ++i) {
        const CQZ_FilePath& file = files[i];
        CQZ_String name;
        name.Assign(std::u16string_view(file.GetFileName()));
        block.WriteShortStringUtf8(name);
        std::vector<std::uint8_t> bytes;
        // The count is already in the stream, so a file that fails to load must still leave an
        // entry; dropping it would shift the ones after it.
        if (file.IsEmpty() || !file.ReadDataVector(bytes) || bytes.size() > 0xFFFFFFFFu)
            bytes.clear();
        block.WriteUInt32(static_cast<std::uint32_t>(bytes.size()));
        if (!bytes.empty()) block.WriteData(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }
    stream.WriteUInt32(block.ByteCount());
    stream.AppendStream(block);
    return true;
}

bool CQZ_MivoDigiFile_TagInstructions::Read(CQZ_BitReaderLittleEndian& reader, DIGI_CONTEXT&) {
    value = digi::ReadU32(reader);
    fileCount = digi::ReadU16(reader);
    blockLength = digi::ReadU32(reader);
    blockPosition = reader.Position();
    loaded = 1;
    return true;
}

bool CQZ_MivoDigiFile_TagInstructions::ExtractFiles(const CQZ_FilePath& container,
                                                    const CQZ_FilePath& targetFolder) {
    CQZ_BitReaderLittleEndian reader(digi::kReaderChunk);
    if (container.IsEmpty() || targetFolder.IsEmpty() ||
        !reader.OpenFile(container, BIT_READER_NONE))
        return false;
    if (!reader.Seek(blockPosition)) return false;
    // A count above the cap makes the answer false even if the files within the cap are all
    // written.
    const std::uint32_t count = std::min(fileCount, digi::kMaxInstructionFiles);
    bool all = count == fileCount;
    for (std::uint32_t i = 0; i < count; ++i) {
        CQZ_String name;
        reader.ReadShortString(name);
        const std::uint32_t declared = reader.BytesLeft() >= 4 ? digi::ReadU32(reader) : 0;
        // As many bytes as remain, within the cap.
        const auto size = static_cast<std::uint32_t>(std::min<std::uint64_t>(
            {declared, reader.BytesLeft(), digi::kMaxInstructionFileBytes}));
        std::vector<std::uint8_t> bytes;
        // Read before the name is judged, so that a refused entry still moves the reader on to the
        // next one.
        digi::ReadBlock(reader, size, digi::kMaxInstructionFileBytes, bytes);
        // With 500 bytes declared and 200 left, those 200 are still written as the file. An entry
        // above the size cap ends the loop as well.
        if (size < declared) {
            // What was cut off lies beyond the data; stop after this file.
            all = false;
            i = count;
        }
        if (!IsPlainFileName(name)) {
            all = false;
            continue;
        }
        CQZ_FilePath target;
        if (!BuildFilePathInFolder(target, name.c_str(), targetFolder)) {
            all = false;
            continue;
        }
        CQZ_SafeFileWrite write;
        // An entry without bytes skips Write but is still begun and committed.
        if (!write.Begin(target, true) ||
            (!bytes.empty() && !write.Write(bytes.data(), bytes.size())) || !write.Commit())
            all = false;
    }
    return all;
}
