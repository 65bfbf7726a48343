#pragma once
// A look at a PNG file's chunk lengths before libpng reads it. libpng
// allocates a chunk's claimed length before reading the chunk, and a length
// above its chunk limit is only a warning, so a small file claiming a huge
// text chunk would take that much memory.
#include <cstddef>
#include <cstdint>

// The most a PNG reader lets libpng allocate for one chunk (or its unpacked
// text and profile): the library's usual limit, set by the program itself so
// that it holds whatever the library was built with.
constexpr std::size_t kPngChunkBytesLimit = 8000000;

// Whether every chunk up to IEND lies within the `size` bytes of the file. A
// chunk that runs past the end fails the read anyway; it is refused before
// libpng sees it. A file cut between chunks is left to libpng.
bool PngChunksLieInFile(const std::uint8_t* bytes, std::size_t size);

// Whether the file's IDAT chunks can hold a picture of the claimed size. The
// pixel bits of every row (filter bytes left out) are a lower bound of what the
// deflate stream unpacks to, and deflate unpacks at most 258 bytes from a
// match of two codes of at least one bit each: 1032 bytes a byte of stream.
// A claim beyond that is refused before its picture is allocated.
bool PngDataCanHold(const std::uint8_t* bytes, std::size_t size, std::uint32_t width,
                    std::uint32_t height);
