/*
 * Copies a PDF object's stream into a byte buffer, either through its filters or as stored, with a
 * limit on the buffer's total size. Both append functions hand PoDoFo an output that throws once a
 * write would pass the limit; they catch the error, cut the buffer back to its former length and
 * return false. Page contents go through the decoding one, so the streams of an array share one
 * buffer and one limit.
 */
#include "importexport/pdf/pdf_stream_data.h"

#include <podofo/podofo.h>

#include "importexport/pdf/pdf_resource_stack.h"

namespace {

// Collects decoded bytes and stops the filters at the cap.
class PdfCappedOutput : public PoDoFo::PdfOutputStream {
public:
    PdfCappedOutput(std::vector<char>& out, std::size_t maxBytes) : out_(out), max_(maxBytes) {}
    PoDoFo::pdf_long Write(const char* buffer, PoDoFo::pdf_long length) override {
        // The limit counts what the buffer held before the call: with 90 bytes present and a limit
        // of 100, a write of 11 throws before anything is inserted.
        if (length < 0 || out_.size() + static_cast<std::size_t>(length) > max_)
            PODOFO_RAISE_ERROR_INFO(PoDoFo::ePdfError_ValueOutOfRange, "stream data too large");
        out_.insert(out_.end(), buffer, buffer + length);
        return length;
    }
    void Close() override {}

private:
    std::vector<char>& out_;
    std::size_t max_;
};

}  // namespace

bool AppendDecodedStream(const PoDoFo::PdfObject* object, std::vector<char>& out,
                         std::size_t maxBytes) {
    if (!object || !object->HasStream()) return false;
    const std::size_t before = out.size();
    try {
        PdfCappedOutput output(out, maxBytes);
        object->GetStream()->GetFilteredCopy(&output);
        return true;
    } catch (const PoDoFo::PdfError&) {
        out.resize(before);
        return false;
    }
}

bool AppendEncodedStream(const PoDoFo::PdfObject* object, std::vector<char>& out,
                         std::size_t maxBytes) {
    if (!object || !object->HasStream()) return false;
    const std::size_t before = out.size();
    try {
        PdfCappedOutput output(out, maxBytes);
        object->GetStream()->GetCopy(&output);
        return true;
    } catch (const PoDoFo::PdfError&) {
        out.resize(before);
        return false;
    }
}

bool DecodePageContents(const PoDoFo::PdfObject* contents, PoDoFo::PdfMemDocument* document,
                        std::vector<char>& out) {
    contents = ResolvePdfObject(contents, document);
    if (!contents) return true;
    if (!contents->IsArray()) return AppendDecodedStream(contents, out);
    for (const PoDoFo::PdfObject& element : contents->GetArray()) {
        const PoDoFo::PdfObject* stream = ResolvePdfObject(&element, document);
        // An element that resolves to nothing or has no stream is passed over; a stream that fails
        // to decode ends the whole read.
        if (!stream || !stream->HasStream()) continue;
        if (!AppendDecodedStream(stream, out)) return false;
        // Keeps the last token of one stream from fusing with the first of the next.
        out.push_back('\n');
    }
    return true;
}
