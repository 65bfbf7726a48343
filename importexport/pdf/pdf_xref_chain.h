#pragma once
// The cross-reference chain of a PDF file read the way PoDoFo reads it, the
// newest section first and the first entry found for an object kept: only
// to learn which objects lie in object streams before PoDoFo loads the file.
// A chain that is not plain (a section not where it is said to be, a loop, a
// damaged table, an end of file that PoDoFo would have to search for) is
// not followed: the file is then loaded as it is.

#include <podofo/podofo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct PdfXrefChain {
    // Entries by object number, as PoDoFo's parser keeps them: 'n' (offset
    // in the file), 'f' or 's' (lGeneration the object stream's number,
    // lOffset the index in it).
    PoDoFo::PdfParser::TVecOffsets entries;
    std::int64_t size = 0;          // the newest section's /Size
    std::size_t newestSection = 0;  // the offset "startxref" gives
    // The trailer entries PoDoFo takes from the first section that has them.
    PoDoFo::PdfReference root, info;
    bool encrypted = false;
};

// False when the chain is not plain (see above). `device` holds the file's
// bytes; `bytes` are the same bytes.
bool ReadPdfXrefChain(const std::uint8_t* bytes, std::size_t size,
                      const PoDoFo::PdfRefCountedInputDevice& device, PdfXrefChain& chain);
