#pragma once
// The TIFF writer: uncompressed RGB (24 bits) or RGBA with unassociated alpha
// (32 bits) at one resolution in dots per inch for both directions.
#include <cstdint>

class CQZ_FilePath;

// False, leaving no file (an existing one stays as it was), for another
// depth, a picture that is not whole, any failed write or without the TIFF
// library (GetTiffLibrary says why).
bool WriteTiffFile(int width, int height, std::uint16_t bitsPerPixel, int resolution,
                   const std::uint8_t* pixels, const CQZ_FilePath& path);
