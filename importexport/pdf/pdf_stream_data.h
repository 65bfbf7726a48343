#pragma once
// Decoded stream data of PDF objects, with a size cap: a small compressed
// stream can inflate without end, so decoding stops at the cap.

#include <cstddef>
#include <vector>

namespace PoDoFo {
class PdfObject;
class PdfMemDocument;
}  // namespace PoDoFo

// The most bytes one decoded content stream (or a page's streams together) may have.
constexpr std::size_t kMaxPdfContentBytes = std::size_t(256) << 20;

// Appends the decoded data of the object's stream. False (and nothing
// appended) when the object has no stream, a filter fails or the data would
// pass `maxBytes` in all.
bool AppendDecodedStream(const PoDoFo::PdfObject* object, std::vector<char>& out,
                         std::size_t maxBytes = kMaxPdfContentBytes);
// The same for the stream's data as the file holds it, its filters not run
// (for a filter the reader runs itself).
bool AppendEncodedStream(const PoDoFo::PdfObject* object, std::vector<char>& out,
                         std::size_t maxBytes = kMaxPdfContentBytes);

// A page's "Contents": one stream or an array of streams (direct or
// referenced), joined with a line break between them as if they were one.
// False when a stream cannot be decoded or the total passes the cap; a page
// without contents gives true and no bytes.
bool DecodePageContents(const PoDoFo::PdfObject* contents, PoDoFo::PdfMemDocument* document,
                        std::vector<char>& out);
