#include "foundation/codecs/exif_orientation.h"

#include <algorithm>
#include <cstdio>

#include "foundation/files/file_path.h"
#include "platform/files/outside_file.h"
#include "platform/text/utf.h"

bool LoadExifData(EXIF_INFO& info, const CQZ_FilePath& path) {
    const std::u16string wide = path.GetPath();
    if (wide.empty()) return false;
    ReleaseExifData(info);
    // Only the head is read, so a picture of any size may be opened.
    platform::OutsideFile input;
    if (input.Open(platform::Utf16ToUtf8(wide), UINT64_MAX) != 0) return false;
    std::FILE* file = input.ReleaseStream();
    if (file == nullptr) return false;

    // Read up to the limit; a short file simply yields fewer bytes.
    auto* bytes = new std::uint8_t[kExifReadLimit];
    const std::size_t got = std::fread(bytes, 1, kExifReadLimit, file);
    std::fclose(file);
    info.bytes = bytes;
    info.size = static_cast<std::uint32_t>(got);

    info.data = got > 0 ? exif_data_new_from_data(bytes, static_cast<unsigned int>(got)) : nullptr;
    if (info.data == nullptr) return false;
    info.byteOrder = exif_data_get_byte_order(info.data);
    return true;
}

int GetExifOrientation(const EXIF_INFO& info) {
    if (info.data == nullptr) return 0;
    ExifEntry* entry = exif_content_get_entry(info.data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    // A damaged entry may claim a short yet carry fewer than two bytes.
    if (entry == nullptr || entry->data == nullptr || entry->size < 2 ||
        entry->format != EXIF_FORMAT_SHORT) {
        return 0;
    }
    const ExifShort value = exif_get_short(entry->data, info.byteOrder);
    return value >= 1 && value <= 8 ? value : 0;
}

void ReleaseExifData(EXIF_INFO& info) {
    if (info.data != nullptr) exif_data_unref(info.data);
    delete[] info.bytes;
    info.data = nullptr;
    info.bytes = nullptr;
    info.size = 0;
}

int ExifOrientationOfBytes(const std::uint8_t* bytes, std::size_t size) {
    if (bytes == nullptr || size == 0) return 0;
    EXIF_INFO info;
    const auto parsed = static_cast<unsigned int>(std::min<std::size_t>(size, kExifReadLimit));
    info.data = exif_data_new_from_data(bytes, parsed);
    if (info.data == nullptr) return 0;
    info.byteOrder = exif_data_get_byte_order(info.data);
    const int orientation = GetExifOrientation(info);
    exif_data_unref(info.data);
    return orientation;
}
