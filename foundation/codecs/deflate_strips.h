#pragma once
// A zlib stream packed in strips on several threads: each strip is deflated
// on its own (no match reaches back into the strip before it), every strip
// but the last ends with its final flag cleared and an empty stored block
// that brings it to a byte boundary, and the strips joined make one valid
// stream, as a full flush between them would.
#include <cstddef>
#include <cstdint>
#include <vector>

// How many strips packing `size` bytes is worth: 1 where one pass should pack
// them (too little data). The count follows the size alone, not the machine,
// so a picture packs to the same bytes wherever it is written.
unsigned DeflateStripCount(std::size_t size);

// Packs `data` as one zlib stream in `strips` pieces, each starting at a
// multiple of `unit` bytes (a PNG's filtered row), at libdeflate's `level`;
// appends it to out. False (out as it was) on failure.
bool PackZlibInStrips(const std::uint8_t* data, std::size_t size, std::size_t unit, int level,
                      unsigned strips, std::vector<std::uint8_t>& out);
