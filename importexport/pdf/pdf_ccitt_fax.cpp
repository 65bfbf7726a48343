/*
 * Decodes raw CCITT fax data by building a small TIFF around it in memory and letting libtiff read
 * that TIFF back as rows of one-bit samples. DecodePdfCcittFax checks its input, has WrapInTiff
 * write the header and tags, and opens the result with callbacks that read from a MEMORY_FILE
 * instead of a disk file. The rows then go straight into the caller's buffer, and the polarity is
 * settled at the end.
 */
#include "importexport/pdf/pdf_ccitt_fax.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "model/kinds/tiff_library.h"

namespace {

// The handle libtiff passes back to each callback. It only borrows `bytes`, so the vector has to
// outlive the open TIFF.
struct MEMORY_FILE {
    const std::vector<std::uint8_t>* bytes;
    std::uint64_t position = 0;
};

tmsize_t ReadBytes(thandle_t handle, void* buffer, tmsize_t size) {
    auto* file = static_cast<MEMORY_FILE*>(handle);
    // The position is capped at the size because a seek may go past the end: with 100 bytes and
    // position 120, `left` is 0 instead of a wrapped huge number.
    const std::uint64_t left =
        file->bytes->size() - std::min<std::uint64_t>(file->position, file->bytes->size());
    const std::uint64_t count = std::min<std::uint64_t>(left, static_cast<std::uint64_t>(size));
    if (count > 0) std::memcpy(buffer, file->bytes->data() + file->position, count);
    file->position += count;
    return static_cast<tmsize_t>(count);
}
tmsize_t WriteNothing(thandle_t, void*, tmsize_t) {
    return -1;
}
toff_t SeekTo(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MEMORY_FILE*>(handle);
    const toff_t base = whence == SEEK_CUR   ? file->position
                        : whence == SEEK_END ? file->bytes->size()
                                             : 0;
    // The arithmetic is unsigned, so a negative relative offset arrives wrapped and the addition
    // wraps it back.
    file->position = base + offset;
    return file->position;
}
int CloseNothing(thandle_t) {
    return 0;
}
toff_t SizeOf(thandle_t handle) {
    return static_cast<MEMORY_FILE*>(handle)->bytes->size();
}
void Quiet(const char*, const char*, va_list) {}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
// Low half first, low byte first: 0x00012345 is written as 45 23 01 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

// A little-endian TIFF of one strip holding the fax data, white as 0.
std::vector<std::uint8_t> WrapInTiff(const std::vector<char>& encoded,
                                     const PDF_CCITT_PARAMS& params) {
    struct ENTRY {
        std::uint16_t tag, type;  // 3 short, 4 long
        std::uint32_t value;
    };
    const bool group4 = params.k < 0;
    // TIFF wants its tags in ascending order. Tag 292 is the highest, so appending it below keeps
    // that order.
    std::vector<ENTRY> entries = {
        {256, 4, std::uint32_t(params.columns)},
        {257, 4, std::uint32_t(params.rows)},
        {258, 3, 1},
        {259, 3, group4 ? 4u : 3u},
        {262, 3, 0},  // white is zero
        {273, 4, 0},  // the strip's offset, below
        {277, 3, 1},
        {278, 4, std::uint32_t(params.rows)},
        {279, 4, std::uint32_t(encoded.size())},
    };
    if (!group4) entries.push_back({292, 4, params.k > 0 ? 1u : 0u});  // two-dimensional coding
    // Header, entry count, 12 bytes an entry, then the next-directory offset. Nine entries (Group
    // 4) give 8 + 2 + 108 + 4 = 122; the tenth one for Group 3 makes it 134.
    const std::uint32_t dataOffset = 8 + 2 + std::uint32_t(entries.size()) * 12 + 4;
    // Index 5 is tag 273 in the list above, so an entry inserted before it moves this index.
    entries[5].value = dataOffset;
    std::vector<std::uint8_t> out = {'I', 'I', 42, 0};
    Put32(out, 8);
    Put16(out, std::uint32_t(entries.size()));
    for (const ENTRY& entry : entries) {
        Put16(out, entry.tag);
        Put16(out, entry.type);
        Put32(out, 1);
        if (entry.type == 3) {
            Put16(out, entry.value);
            // A short sits in the first two bytes of the four-byte value field; the padding keeps
            // every entry 12 bytes long.
            Put16(out, 0);
        } else {
            Put32(out, entry.value);
        }
    }
    Put32(out, 0);
    out.insert(out.end(), encoded.begin(), encoded.end());
    return out;
}

}  // namespace

bool DecodePdfCcittFax(const std::vector<char>& encoded, const PDF_CCITT_PARAMS& params,
                       std::vector<char>& samples) {
    if (params.columns <= 0 || params.rows <= 0 || encoded.empty()) return false;
    const TIFF_LIBRARY* library = GetTiffLibrary();
    if (library == nullptr) return false;
    library->setErrorHandler(Quiet);
    library->setWarningHandler(Quiet);
    const std::vector<std::uint8_t> bytes = WrapInTiff(encoded, params);
    MEMORY_FILE file{&bytes};
    TIFF* tiff = library->clientOpen("fax", "rm", &file, ReadBytes, WriteNothing, SeekTo,
                                     CloseNothing, SizeOf, nullptr, nullptr);
    if (tiff == nullptr) return false;
    const std::size_t rowBytes = (std::size_t(params.columns) + 7) / 8;
    // libtiff must agree on the row size before it writes into `samples`: 1728 columns give 216
    // bytes.
    const bool ok = library->scanlineSize(tiff) == std::uint64_t(rowBytes);
    // Rows the data does not reach stay white.
    samples.assign(rowBytes * std::size_t(params.rows), 0);
    // Stops at the first row that fails and keeps those before it, so damaged or short data still
    // gives a picture if at least one row was read.
    std::int32_t decoded = 0;
    for (; ok && decoded < params.rows; ++decoded)
        if (library->readScanline(tiff, samples.data() + rowBytes * std::size_t(decoded),
                                  std::uint32_t(decoded), 0) < 0)
            break;
    // Closed before the result is tested, so the failure path releases the handle too.
    library->close(tiff);
    if (!ok || decoded == 0) return false;
    // The codec writes black as 1.
    if (!params.blackIs1)
        for (char& byte : samples) byte = static_cast<char>(~byte);
    return true;
}
