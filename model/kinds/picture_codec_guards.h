#pragma once
// The checks that keep the picture decoders within bounds on hostile files,
// shared by every picture reader of the program.
#include <cstddef>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include "foundation/codecs/png_chunks.h"  // the PNG checks

typedef struct tiff TIFF;
struct TIFF_LIBRARY;

// The most pixels LZW can unpack from a byte of GIF data: a code of at least
// 3 bits gives a string of at most 4096 pixels. A screen or image the data
// left cannot fill is refused before it is allocated.
constexpr std::uint64_t kGifMostPixelsPerByte = 4096 * 8 / 3 + 1;

// Warnings by which libjpeg reports damaged or short data (it then goes on
// with made-up pixels): the decoders fail on them.
bool JpegWarningMeansDamage(int messageCode);

// Whether a JPEG picture whose data is still to come may be allocated whole,
// must grow with its rows (arithmetic coding), or is refused as too short for
// its size. Called after jpeg_start_decompress.
enum class JpegRows { AllocateWhole, Grow, Refuse };
JpegRows JpegAllocation(jpeg_decompress_struct& info, std::size_t fileBytes);

// Whether the strips (or tiles) of the open TIFF can hold a picture of the
// claimed size, given the file's size: checked before the picture (or
// libtiff's strip buffer) is allocated.
bool TiffDataCanHold(const TIFF_LIBRARY& library, TIFF* tiff, std::uint64_t fileBytes,
                     std::uint32_t width, std::uint32_t height);
