/*
 * Bounds the nesting of arrays and dictionaries by walking the raw bytes once with a running
 * depth, building no objects. ScanPdfFile does this for a whole file, starting the depth again at
 * object and stream ends and also counting cross-reference links; PdfContentNestingWithin does it
 * for one content stream. Both stop at the first count over its limit and pass over literal
 * strings and comments, whose brackets mean nothing.
 */
#include "importexport/pdf/pdf_file_scan.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

bool PdfHasHeader(std::string_view text) {
    return text.substr(0, 1024).find("%PDF-") != std::string_view::npos;
}

bool PdfIsDelimiterOrSpace(char c) {
    return std::strchr(" \t\r\n\f()<>[]{}/%", c) != nullptr || c == '\0';
}

// The word must stand alone: the "stream" inside "endstream" is refused for the "d" before it.
// `at` must not lie beyond the text, or compare throws.
bool PdfWordAt(std::string_view text, std::size_t at, std::string_view word) {
    if (text.compare(at, word.size(), word) != 0) return false;
    if (at > 0 && !PdfIsDelimiterOrSpace(text[at - 1])) return false;
    const std::size_t end = at + word.size();
    return end >= text.size() || PdfIsDelimiterOrSpace(text[end]);
}

// The index after a literal string that opens at `at`.
std::size_t PdfSkipLiteralString(std::string_view text, std::size_t at) {
    int depth = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            ++i;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

}  // namespace

PdfScanResult ScanPdfFile(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    if (!PdfHasHeader(text)) return PdfScanResult::NotPdf;
    int depth = 0;
    int xrefSections = 0;
    std::size_t i = 0;
    // Cases that set i themselves end in `continue`; those that end in `break` go on to the single
    // step at the bottom.
    while (i < text.size()) {
        const char c = text[i];
        switch (c) {
        case '%':
            while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
            continue;
        case '(': i = PdfSkipLiteralString(text, i); continue;
        case '<':
            if (i + 1 < text.size() && text[i + 1] == '<') {
                // Counted before the test, so 256 open levels pass and the 257th is refused.
                if (++depth > kMaxPdfNesting) return PdfScanResult::TooDeep;
                i += 2;
            } else {
                const std::size_t end = text.find('>', i);
                i = end == std::string_view::npos ? text.size() : end + 1;
            }
            continue;
        case '>':
            if (i + 1 < text.size() && text[i + 1] == '>') {
                // Held at zero, or stray closers would drive the depth negative and let that many
                // extra levels through later.
                depth = std::max(0, depth - 1);
                i += 2;
                continue;
            }
            break;
        case '[':
            if (++depth > kMaxPdfNesting) return PdfScanResult::TooDeep;
            break;
        case ']': depth = std::max(0, depth - 1); break;
        case 's':
            if (PdfWordAt(text, i, "stream")) {
                // Stream data is opaque: go on after its end, and start the
                // nesting count afresh as an object ends there.
                const std::size_t end = text.find("endstream", i + 6);
                i = end == std::string_view::npos ? text.size() : end + 9;
                depth = 0;
                continue;
            }
            // "startxref" and "/Prev" share one counter, so it is their sum that may not pass
            // 4096.
            if (PdfWordAt(text, i, "startxref") && ++xrefSections > kMaxPdfXrefSections)
                return PdfScanResult::TooDeep;
            break;
        case '/':
            if (text.compare(i, 5, "/Prev") == 0 && ++xrefSections > kMaxPdfXrefSections)
                return PdfScanResult::TooDeep;
            break;
        case 'e':
            // Openers left unclosed in one object must not add to the depth of the next.
            if (PdfWordAt(text, i, "endobj")) depth = 0;
            break;
        default: break;
        }
        ++i;
    }
    return PdfScanResult::Ok;
}

bool PdfContentNestingWithin(const char* bytes, std::size_t size) {
    const std::string_view text(bytes, size);
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '%':
            while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
            break;
        // The skip returns the index after the string and the loop adds one, hence the minus one:
        // "()" at 0 returns 2, i becomes 1 and then 2.
        case '(': i = PdfSkipLiteralString(text, i) - 1; break;
        case '[':
            if (++depth > kMaxPdfNesting) return false;
            break;
        case '<':
            // A single "<" needs no skip here, as hexadecimal digits match no case.
            if (i + 1 < text.size() && text[i + 1] == '<') {
                if (++depth > kMaxPdfNesting) return false;
                ++i;
            }
            break;
        case ']': depth = std::max(0, depth - 1); break;
        case '>':
            if (i + 1 < text.size() && text[i + 1] == '>') {
                depth = std::max(0, depth - 1);
                ++i;
            }
            break;
        default: break;
        }
    }
    return true;
}
