// The PDF module's writing entries over PDF_PAGE_WRITER.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "importexport/pdf/pdf_page_writer.h"
#include "importexport/pdf_module/pdf_module_entries.h"

// Wraps the writer so that callers hold only a pointer. The entries below catch what the writer
// throws and turn it into their failure value.
struct ZV_PDF_WRITER {
    PDF_PAGE_WRITER writer;
};

// A started writer passes to the caller, and ZvPdfWriterClose frees it; one that fails to start is
// freed here.
ZV_PDF_WRITER* ZvPdfWriterOpen() {
    try {
        auto made = std::make_unique<ZV_PDF_WRITER>();
        return StartPdfWriter(&made->writer) ? made.release() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// `ref` is set to index -1 before the other checks, so a null argument or a throw still leaves a
// defined failure.
void ZvPdfWriterEmbed(ZV_PDF_WRITER* writer, const ZV_PDF_PICTURE* picture, ZV_PDF_IMAGE_REF* ref) {
    if (ref == nullptr) return;
    *ref = ZV_PDF_IMAGE_REF{-1, 0, 0};
    if (writer == nullptr || picture == nullptr) return;
    try {
        *ref = EmbedPdfPicture(&writer->writer, *picture);
    } catch (...) {
        *ref = ZV_PDF_IMAGE_REF{-1, 0, 0};
    }
}

std::int32_t ZvPdfWriterPaint(ZV_PDF_WRITER* writer, const ZV_PDF_PAINT* paint) {
    if (writer == nullptr || paint == nullptr) return 0;
    try {
        return PaintPdfPage(&writer->writer, *paint) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

// Takes ownership and frees the writer on every path, even with a null `take`, so the handle is
// dead afterwards.
std::int32_t ZvPdfWriterClose(ZV_PDF_WRITER* writer,
                              std::int32_t (*take)(const std::uint8_t* bytes, std::size_t size,
                                                   void* taker),
                              void* taker, char* error, std::size_t errorBytes) {
    const std::unique_ptr<ZV_PDF_WRITER> owned(writer);
    if (error != nullptr && errorBytes > 0) error[0] = '\0';
    if (owned == nullptr || take == nullptr) return 0;
    bool taken = false;
    try {
        const std::uint8_t* bytes = nullptr;
        std::size_t size = 0;
        // `take` runs while the writer still lives; its zero return counts as failure.
        if (FinishPdfWriter(&owned->writer, &bytes, &size)) taken = take(bytes, size, taker) != 0;
    } catch (...) {
        taken = false;
    }
    if (!taken && error != nullptr && errorBytes > 0) {
        const std::string& word = owned->writer.error;
        // One byte stays for the terminator: with errorBytes 8, a longer message is cut to 7.
        const std::size_t length = std::min(word.size(), errorBytes - 1);
        std::memcpy(error, word.data(), length);
        error[length] = '\0';
    }
    return taken ? 1 : 0;
}
