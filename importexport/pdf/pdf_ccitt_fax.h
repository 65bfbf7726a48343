#pragma once
// Pictures in CCITT fax coding, what scanners and fax programs write for
// bilevel pages: Group 3 (one- and two-dimensional) and Group 4, decoded by
// libtiff's fax codec over the data wrapped in a TIFF of one strip.
#include <cstdint>
#include <vector>

struct PDF_CCITT_PARAMS {
    std::int32_t k = 0;  // below 0 Group 4, 0 Group 3 one-dimensional, above 0 two-dimensional
    std::int32_t columns = 1728;
    std::int32_t rows = 0;  // the picture's height
    bool blackIs1 = false;
};

// The rows of one-bit samples (a row a whole number of bytes, 0 black
// unless `blackIs1`) of `rows` rows; false when libtiff cannot be loaded
// or the data does not decode. Rows the data ends before stay white.
bool DecodePdfCcittFax(const std::vector<char>& encoded, const PDF_CCITT_PARAMS& params,
                       std::vector<char>& samples);
