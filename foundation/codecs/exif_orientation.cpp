#include "foundation/codecs/exif_orientation.h"

#include <algorithm>
#include <cstdio>

#include "foundation/codecs/exif_library.h"
#include "foundation/files/file_path.h"
#include "platform/files/outside_file.h"
#include "platform/text/utf.h"

bool LoadExifData(EXIF_INFO& info, const CQZ_FilePath& path) {
    const std::u16string wide = path.GetPath();
    if (wide.empty()) return false;
    ReleaseExifData(info);
    // Without the library the photograph keeps the orientation it was stored in.
    const EXIF_LIBRARY* library = GetExifLibrary();
    if (library == nullptr) return false;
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

    info.data = got > 0 ? library->dataNewFromData(bytes, static_cast<unsigned int>(got)) : nullptr;
    if (info.data == nullptr) return false;
    info.byteOrder = library->dataGetByteOrder(info.data);
    return true;
}

int GetExifOrientation(const EXIF_INFO& info) {
    // Parsed data means the library was loaded.
    const EXIF_LIBRARY* library = info.data != nullptr ? GetExifLibrary() : nullptr;
    if (library == nullptr) return 0;
    ExifEntry* entry = library->contentGetEntry(info.data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    // A damaged entry may claim a short yet carry fewer than two bytes.
    if (entry == nullptr || entry->data == nullptr || entry->size < 2 ||
        entry->format != EXIF_FORMAT_SHORT) {
        return 0;
    }
    const ExifShort value = library->getShort(entry->data, info.byteOrder);
    return value >= 1 && value <= 8 ? value : 0;
}

bool GetExifRational(const EXIF_INFO& info, ExifTag tag, ExifRational& out) {
    const EXIF_LIBRARY* library = info.data != nullptr ? GetExifLibrary() : nullptr;
    if (library == nullptr) return false;
    // The first folder that holds the tag, as libexif's exif_data_get_entry.
    ExifEntry* entry = nullptr;
    for (int folder = 0; folder < EXIF_IFD_COUNT && entry == nullptr; ++folder)
        entry = library->contentGetEntry(info.data->ifd[folder], tag);
    if (entry == nullptr || entry->format != EXIF_FORMAT_RATIONAL || entry->size < 8 ||
        entry->data == nullptr)
        return false;
    out = library->getRational(entry->data, info.byteOrder);
    return true;
}

void ReleaseExifData(EXIF_INFO& info) {
    const EXIF_LIBRARY* library = info.data != nullptr ? GetExifLibrary() : nullptr;
    if (library != nullptr) library->dataUnref(info.data);
    delete[] info.bytes;
    info.data = nullptr;
    info.bytes = nullptr;
    info.size = 0;
}

int ExifOrientationOfBytes(const std::uint8_t* bytes, std::size_t size) {
    if (bytes == nullptr || size == 0) return 0;
    const EXIF_LIBRARY* library = GetExifLibrary();
    if (library == nullptr) return 0;
    EXIF_INFO info;
    const auto parsed = static_cast<unsigned int>(std::min<std::size_t>(size, kExifReadLimit));
    info.data = library->dataNewFromData(bytes, parsed);
    if (info.data == nullptr) return 0;
    info.byteOrder = library->dataGetByteOrder(info.data);
    const int orientation = GetExifOrientation(info);
    library->dataUnref(info.data);
    return orientation;
}
