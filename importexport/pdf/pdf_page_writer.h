#pragma once
// PDF_PAGE_WRITER: one PDF document being made in memory with PoDoFo (pages,
// path painting, image XObjects), handed over whole at the end so that the
// caller writes it in one safe write. Every PoDoFo error is caught here and
// turns into a false answer; the first one stops every later step.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "importexport/pdf_module/pdf_module_entries.h"

struct PDF_PAGE_WRITER_STATE;  // the PoDoFo objects

struct PDF_PAGE_WRITER {
    PDF_PAGE_WRITER();
    ~PDF_PAGE_WRITER();
    PDF_PAGE_WRITER(const PDF_PAGE_WRITER&) = delete;
    PDF_PAGE_WRITER& operator=(const PDF_PAGE_WRITER&) = delete;

    std::unique_ptr<PDF_PAGE_WRITER_STATE> state;
    std::string error;  // PoDoFo's word on the first failure
};

// A new document in memory; false when PoDoFo cannot start one.
bool StartPdfWriter(PDF_PAGE_WRITER* writer);
// A JPEG file's bytes as they are (DCTDecode), or an 8-, 24- or 32-bit
// picture, Flate-compressed (32-bit pictures get their alpha as a soft mask).
// The index is -1 for bytes that are no JPEG, a picture without its pixels,
// or a failure.
ZV_PDF_IMAGE_REF EmbedPdfPicture(PDF_PAGE_WRITER* writer, const ZV_PDF_PICTURE& picture);
// A page or one painting operation on it; false once the writer failed.
bool PaintPdfPage(PDF_PAGE_WRITER* writer, const ZV_PDF_PAINT& paint);
// Ends the document; its bytes stay valid while the writer lives. False when
// anything failed.
bool FinishPdfWriter(PDF_PAGE_WRITER* writer, const std::uint8_t** bytes, std::size_t* size);
