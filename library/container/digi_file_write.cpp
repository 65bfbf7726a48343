// Writing a content container: built whole in memory, then written with
// every write checked.
#include <algorithm>
#include <cerrno>

#include "foundation/files/safe_file_write.h"
#include "library/container/container_parameters.h"
#include "library/container/content_block.h"
#include "library/container/content_random.h"
#include "library/container/digi_file.h"
#include "library/container/tag_content_font.h"
#include "library/container/tag_content_mesk.h"
#include "library/container/tag_content_pattern.h"
#include "library/container/tag_contents.h"
#include "library/container/tag_contents_extra.h"
#include "library/container/tag_header.h"
#include "library/container/tag_instructions.h"
#include "library/container/tag_preview.h"

namespace {

// Payloads are kept apart until all are written, because the table with their lengths comes before
// the data in the file.
struct WRITTEN_TAG {
    std::uint8_t type = 0;
    std::unique_ptr<CQZ_BitStreamLittleEndian> payload;
};

}  // namespace

// Returns false with empty bytes when the table limits are exceeded, but with the full layout in
// bytes when only a tag failed to write whole, so callers must go by the result and not by the
// size.
bool CQZ_MivoDigiFile::WriteToMemory(std::vector<std::uint8_t>& bytes, std::uint32_t writeFlags) {
    bytes.clear();
    context_.writeFlags = writeFlags;
    // Settled before any byte is written, because the flags are a header field covered by the
    // check value. Bits are only added here, so those from an earlier load or write remain.
    if (writeFlags & DIGI_WRITE_ENCIPHER) protectionFlags |= DIGI_PROTECT_ENCIPHERED;
    if (writeFlags & DIGI_WRITE_LOCKED) protectionFlags |= DIGI_PROTECT_LOCKED;
    protectionFlags |= DIGI_PROTECT_CHECK_VALUE;
    context_.protectionFlags = protectionFlags;
    context_.contentId = contentId;
    context_.secondId = secondId;
    context_.collection = collection;

    CQZ_BitStreamLittleEndian out;
    WriteMagic(out);
    out.WriteUInt16(version);
    out.WriteUInt16(secondVersion);
    out.WriteUInt32(contentId);
    out.WriteUInt32(secondId);
    out.WriteUInt32(groupCode);
    out.WriteUInt16(price);
    out.WriteUInt32(headerFlags);
    out.WriteByte(collection);
    out.WriteByte(contentType);
    if (headerFlags & DIGI_HEADER_SHORT_TEXT) digi::WriteLowByteText(out, shortText);
    if (headerFlags & DIGI_HEADER_NUMBERS)
        for (const std::uint16_t number : numbers) out.WriteUInt16(number);
    // One byte holds at most 255, so a larger number of sets is capped. Nothing is lost by that,
    // as ReadHeader skips this byte and takes the sets from the table.
    out.WriteByte(static_cast<std::uint8_t>(std::min<std::size_t>(extras_.size(), 255)));
    out.WriteByte(context_.blockCode);
    out.WriteUInt32(protectionFlags);
    out.WriteUInt32(randomId);
    context_.randomId = randomId;
    // Flushed so that the digest sees every header byte; the check word itself is handed over
    // separately and written after it.
    out.Flush();

    std::uint8_t check[digi::kCheckValueBytes];
    if (!ComputeHeaderCheckValue(out.Data().data(), out.ByteCount(), digi::kCheckWord, check))
        std::fill(std::begin(check), std::end(check), std::uint8_t(0xAA));
    out.WriteUInt16(digi::kCheckWord);
    out.WriteData(check, sizeof check);

    // Drawn anew on each write, with the length given by the block code already in the header. It
    // must be in the context before the tags are written, since they are given that context.
    std::vector<std::uint8_t> block(RandomBlockBytes(context_.blockCode));
    digi::FillRandom(block.data(), block.size());
    if (!block.empty()) out.WriteData(block.data(), static_cast<std::uint32_t>(block.size()));
    context_.SetRandomBlock(std::move(block));

    // Table order is data order: header first (it draws the object stream
    // parameter the designs are written with), the preview last.
    bool whole = true;
    std::vector<WRITTEN_TAG> written;
    // Writes one tag into its own stream; empty slots add no entry.
    const auto add = [&](CQZ_MivoDigiFile_Tag* tag) {
        if (tag == nullptr) return;
        WRITTEN_TAG entry;
        entry.type = static_cast<std::uint8_t>(tag->GetTagType());
        entry.payload = std::make_unique<CQZ_BitStreamLittleEndian>();
        // The write stands left of "&& whole" so that it runs even after an earlier tag failed;
        // the other way round, later payloads would be left empty. Preview and instructions are
        // written without the context, the other tags with it.
        if (auto* preview = dynamic_cast<CQZ_MivoDigiFile_TagPreview*>(tag))
            whole = preview->WriteStandalone(*entry.payload) && whole;
        else if (auto* instructions = dynamic_cast<CQZ_MivoDigiFile_TagInstructions*>(tag))
            whole = instructions->WriteStandalone(*entry.payload) && whole;
        else
            whole = tag->Write(*entry.payload, context_) && whole;
        entry.payload->Flush();
        written.push_back(std::move(entry));
    };
    // Reset so that a value left from an earlier load or write does not carry over into this one;
    // it has to happen before the header tag is added.
    context_.objectStreamParameter = 0;
    add(header_.get());
    add(instructions_.get());
    add(pattern_.get());
    add(mesk_.get());
    add(font_.get());
    add(canvas_.get());
    add(monogramFrame_.get());
    add(monogramText_.get());
    add(contents_.get());
    for (const auto& extra : extras_) add(extra.get());
    add(preview_.get());

    // ReadHeader refuses a table above the same limit, so such a container is not produced.
    if (written.size() > digi::kMaxTagCount) return false;
    const auto count = static_cast<std::uint16_t>(written.size());
    // The size word counts the count field and the entries but not itself: three tags give 2 + 27
    // = 29.
    out.WriteUInt16(static_cast<std::uint16_t>(2 + 9 * count));
    out.WriteUInt16(count);
    // Offsets are running sums of the payload lengths: payloads of 40, 100 and 25 bytes start at
    // 0, 40 and 140. The sum is kept in 64 bits so the test sees it pass the 32-bit field.
    std::uint64_t offset = 0;
    for (const WRITTEN_TAG& entry : written) {
        const std::uint32_t length = entry.payload->ByteCount();
        if (offset + length > 0xFFFFFFFFu) return false;
        out.WriteByte(entry.type);
        out.WriteUInt32(static_cast<std::uint32_t>(offset));
        out.WriteUInt32(length);
        offset += length;
    }
    // Must follow the order of the table loop, or the offsets would point into the wrong payloads.
    for (const WRITTEN_TAG& entry : written) out.AppendStream(*entry.payload);
    out.Flush();
    bytes = out.Data();
    bytes.resize(out.ByteCount());
    return whole;
}

bool CQZ_MivoDigiFile::Write(std::FILE* file, std::uint32_t writeFlags,
                             std::uint32_t* bytesWritten) {
    if (bytesWritten != nullptr) *bytesWritten = 0;
    if (file == nullptr) return false;
    std::vector<std::uint8_t> bytes;
    // The container is built before the file is touched, so a tag that fails leaves the file as it
    // was. A failing fwrite may still leave part of the bytes behind, with bytesWritten at 0.
    if (!WriteToMemory(bytes, writeFlags)) return false;
    // fwrite may only fill the stream's buffer, so the flush is needed to bring out errors such as
    // a full disk.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0)
        return false;
    if (bytesWritten != nullptr) *bytesWritten = static_cast<std::uint32_t>(bytes.size());
    return true;
}

bool CQZ_MivoDigiFile::WriteToFile(const CQZ_FilePath& path, std::uint32_t writeFlags,
                                   std::uint32_t* bytesWritten) {
    if (bytesWritten != nullptr) *bytesWritten = 0;
    if (path.IsEmpty()) return false;
    std::vector<std::uint8_t> bytes;
    if (!WriteToMemory(bytes, writeFlags)) return false;
    CQZ_SafeFileWrite write;
    // The chain stops at the first failure, so Commit runs only after all bytes were accepted, and
    // the old file stays in place until then.
    if (!write.Begin(path, true) || !write.Write(bytes.data(), bytes.size()) || !write.Commit())
        return false;
    if (bytesWritten != nullptr) *bytesWritten = static_cast<std::uint32_t>(bytes.size());
    return true;
}
