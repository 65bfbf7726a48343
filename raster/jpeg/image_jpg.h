#pragma once
// JPEG pictures: decoding from a file or a memory block (grey and RGB to
// 24 bits, CMYK through its embedded colour profile to 32 bits) and the three
// writers. Every libjpeg error, reading or writing, ends the call with a
// failure; nothing ends the process.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "model/kinds/picture.h"

class CQZ_FilePath;

class CQZ_ImageJpg : public CQZ_Image {
public:
    std::int32_t quality = 80;
    std::int32_t errorCode = 0;  // libjpeg's message code of the last decode's failure

    // Keeps the pixels.
    void Clear() override {}
    bool Load(const CQZ_FilePath& path) override { return LoadFile(path); }

    bool LoadFile(const CQZ_FilePath& path);
    // False, with the picture as it was, for data that is not a whole, sound
    // JPEG picture within the picture size cap.
    bool DecodeMemory(const std::uint8_t* data, std::size_t size);
};

struct JPEG_WRITE_OPTIONS {
    std::int32_t quality = 80;  // 0 to 100
    std::int32_t resolutionX = 72;
    std::int32_t resolutionY = 72;

    // 24- or 32-bit pixels (alpha dropped) in the picture layout. False,
    // leaving no file, when the picture is not whole or the file cannot be
    // written completely.
    bool WriteJpegFile(int width, int height, std::uint16_t bitsPerPixel,
                       const std::uint8_t* pixels, const CQZ_FilePath& path) const;
};

// A JPEG block of a 24- or 32-bit picture (8-bit pictures give a grey JPEG)
// at quality 80; null without pixels or on any error.
std::unique_ptr<std::uint8_t[]> EncodeImageAsJpeg(const CQZ_Image& image, int* size);

// A packed DIB (as a scanner hands it over) saved as a JPEG file at quality
// 80 with the DIB's resolution. Uncompressed DIBs of 24 bits, and of 1, 4
// and 8 bits through their colour table; others are refused.
bool WriteJpegFileFromDib(const std::uint8_t* dib, std::size_t size, const CQZ_FilePath& path);
