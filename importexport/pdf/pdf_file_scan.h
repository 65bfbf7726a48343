#pragma once
// A cheap look over a PDF file's bytes before PoDoFo loads it. PoDoFo's
// parser recurses once per nested array or dictionary and once per
// cross-reference section, so a hostile file of deeply nested objects or of
// endless update chains could overflow its stack: such files are refused here.

#include <cstddef>
#include <cstdint>

enum class PdfScanResult { Ok, NotPdf, TooDeep };

// Nesting of arrays and dictionaries deeper than this is refused.
constexpr int kMaxPdfNesting = 256;
// Cross-reference sections (tables, streams and "/Prev" links) beyond this are refused.
constexpr int kMaxPdfXrefSections = 4096;

// Strings, comments and stream data are passed over; a file without the
// "%PDF-" header in its first kilobyte is not a PDF.
PdfScanResult ScanPdfFile(const std::uint8_t* bytes, std::size_t size);

// The same nesting bound over decoded content-stream bytes (no header, no
// stream keywords): false when arrays and dictionaries nest too deep.
bool PdfContentNestingWithin(const char* bytes, std::size_t size);
