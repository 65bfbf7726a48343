#pragma once
// The EXIF orientation of a photograph, read with libexif.
#include <cstddef>
#include <cstdint>

#include <libexif/exif-data.h>

class CQZ_FilePath;

struct EXIF_INFO {
    ExifData* data = nullptr;  // owned
    ExifByteOrder byteOrder = EXIF_BYTE_ORDER_MOTOROLA;
    std::uint8_t* bytes = nullptr;  // owned; the bytes that were parsed
    std::uint32_t size = 0;
};

// Only the start of a file is parsed: the EXIF block sits at its head.
constexpr std::uint32_t kExifReadLimit = 128000;

// Parses the EXIF data at the start of the file. False when the file cannot
// be read, holds nothing libexif accepts or the EXIF library cannot be loaded
// (GetExifLibrary says why).
bool LoadExifData(EXIF_INFO& info, const CQZ_FilePath& path);

// 1 to 8 as stored (1 upright ... 8 rotated 90 degrees clockwise); 0 when the
// tag is missing or holds another value.
int GetExifOrientation(const EXIF_INFO& info);

// The rational of the tag in the first folder that holds it; false when
// none does or the entry is no whole rational.
bool GetExifRational(const EXIF_INFO& info, ExifTag tag, ExifRational& out);

void ReleaseExifData(EXIF_INFO& info);

// The orientation (as GetExifOrientation) of a JPEG held in memory; only its
// first kExifReadLimit bytes are parsed. 0 without one, or without the EXIF
// library.
int ExifOrientationOfBytes(const std::uint8_t* bytes, std::size_t size);
