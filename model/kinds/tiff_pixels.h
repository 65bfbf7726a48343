#pragma once
// A TIFF picture's pixels as R, G, B, A bytes with straight (not
// premultiplied) colour, rows top to bottom, through libtiff's RGBA reading.
#include <cstdint>

#include "model/kinds/tiff_library.h"

// Reads the open file's width x height picture into `rgba` (width x height x 4
// bytes). libtiff premultiplies colour by alpha: unassociated alpha of 8 bits
// is read as the file stores it, any other alpha is divided out again (the
// colour of associated alpha is stored premultiplied). With `stopOnError` the
// first damaged strip or tile fails the read.
bool ReadTiffPixels(const TIFF_LIBRARY& library, TIFF* tiff, std::uint32_t width,
                    std::uint32_t height, bool stopOnError, std::uint8_t* rgba);
