#pragma once
// A zlib stream packed in strips on several threads: each strip is deflated
// on its own (no match reaches back into the strip before it), every strip
// but the last ends with its final flag cleared and an empty stored block
// that brings it to a byte boundary, and the strips joined make one valid
// stream, as a full flush between them would.
#include <cstddef>
#include <cstdint>
#include <vector>

// How many strips packing `size` bytes is worth on this machine: 1 where one
// pass should pack them (too little data or a single core).
unsigned DeflateStripCount(std::size_t size);

// Packs `data` as one zlib stream in `strips` pieces, each starting at a
// multiple of `unit` bytes (a PNG's filtered row), at libdeflate's `level`;
// appends it to out. False (out as it was) on failure.
bool PackZlibInStrips(const std::uint8_t* data, std::size_t size, std::size_t unit, int level,
                      unsigned strips, std::vector<std::uint8_t>& out);
