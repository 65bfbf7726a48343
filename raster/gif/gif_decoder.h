#pragma once
// The GIF decoder: every image of a GIF file or memory block is drawn in file
// order onto one logical screen, which then becomes a 32-bit picture through
// one colour table. giflib reads the records and unpacks the image data.
#include <cstdint>
#include <cstdio>

#include "model/kinds/picture.h"

class CQZ_FilePath;
struct GifFileType;

// The user sets `file` (opened "rb") or `block`, `cursor` and `blockSize`
// (position 0) before a decode; a decode leaves the input closed.
struct GIF_DECODER {
    std::FILE* file = nullptr;
    const std::uint8_t* block = nullptr;
    const std::uint8_t* cursor = nullptr;
    std::uint32_t blockSize = 0;
    std::uint32_t blockPosition = 0;
    GifFileType* gif = nullptr;
    // 0 none, 1 the file cannot be opened, 2 the input ended early, 3 not a
    // GIF or an unreadable record, 4 out of memory; 5 a screen too large for
    // the picture limit or for the data behind it; 6 the GIF library could
    // not be loaded (GetGifLibrary says why).
    std::int32_t error = 0;
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    std::int32_t outputBits = 32;
    std::int32_t backgroundIndex = 0;
    // R, G, B of each entry of the table used for the output.
    std::uint8_t colorTable[256][3] = {};
    std::int32_t colorCount = 0;
    std::int32_t transparentIndex = -1;
};

// False with `error` set when the input is not a whole GIF picture. Screen
// indices with no entry in the colour table give black.
bool DecodeGif(GIF_DECODER* decoder, CQZ_Image* image);
// Whether the file starts with "GIF" and a readable screen descriptor.
bool ProbeGifFile(GIF_DECODER* decoder, const CQZ_FilePath& path);
void CloseGifDecoder(GIF_DECODER* decoder);
// giflib's read function: from the file, or n bytes of the block while it
// holds them (else 0).
int GifReadBytes(GifFileType* gif, std::uint8_t* out, int n);
