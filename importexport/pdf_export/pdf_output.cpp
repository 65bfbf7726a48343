// PDF_OUTPUT over PoDoFo: the document is streamed into memory and written
// to its target once complete.
#include "importexport/pdf_export/pdf_output.h"

#include <podofo/podofo.h>

#include <cstring>

#include "foundation/files/file_path.h"
#include "model/kinds/picture.h"

struct PDF_OUTPUT_STATE {
    PoDoFo::PdfRefCountedBuffer buffer;
    std::unique_ptr<PoDoFo::PdfOutputDevice> device;
    std::unique_ptr<PoDoFo::PdfStreamedDocument> document;
    std::unique_ptr<PoDoFo::PdfPainter> painter;
    std::vector<std::unique_ptr<PoDoFo::PdfImage>> images;
    bool failed = false;
};

namespace {

// Runs a PoDoFo step; the first error marks the output failed and every
// later step is skipped.
template <typename Step>
bool Guarded(PDF_OUTPUT* output, Step step) {
    if (output == nullptr || output->state == nullptr || output->state->failed) return false;
    try {
        step(*output->state);
        return true;
    } catch (const PoDoFo::PdfError& error) {
        output->state->failed = true;
        const char* name = PoDoFo::PdfError::ErrorName(error.GetError());
        output->error = name != nullptr ? name : "PDF error";
    } catch (const std::exception& error) {
        output->state->failed = true;
        output->error = error.what();
    }
    return false;
}

template <typename Step>
void Paint(PDF_OUTPUT* output, Step step) {
    Guarded(output, [&](PDF_OUTPUT_STATE& s) {
        if (s.painter == nullptr) PODOFO_RAISE_ERROR(PoDoFo::ePdfError_InvalidHandle);
        step(*s.painter);
    });
}

}  // namespace

PDF_OUTPUT::PDF_OUTPUT() = default;

PDF_OUTPUT::~PDF_OUTPUT() {
    if (state == nullptr) return;
    // An abandoned output: PoDoFo may still complain while it unwinds.
    try {
        if (state->painter != nullptr) state->painter->FinishPage();
    } catch (...) {
    }
    state->painter.reset();
    state->images.clear();
    try {
        state->document.reset();
    } catch (...) {
    }
}

bool StartPdfOutput(PDF_OUTPUT* output) {
    if (output == nullptr) return false;
    output->state = std::make_unique<PDF_OUTPUT_STATE>();
    output->error.clear();
    return Guarded(output, [](PDF_OUTPUT_STATE& s) {
        s.device = std::make_unique<PoDoFo::PdfOutputDevice>(&s.buffer);
        s.document = std::make_unique<PoDoFo::PdfStreamedDocument>(s.device.get());
    });
}

PDF_IMAGE_REF EmbedPdfJpeg(PDF_OUTPUT* output, const std::vector<std::uint8_t>& bytes) {
    PDF_IMAGE_REF ref;
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return ref;
    Guarded(output, [&](PDF_OUTPUT_STATE& s) {
        auto image = std::make_unique<PoDoFo::PdfImage>(s.document.get());
        image->LoadFromJpegData(bytes.data(), static_cast<PoDoFo::pdf_long>(bytes.size()));
        ref.width = static_cast<std::uint32_t>(image->GetWidth());
        ref.height = static_cast<std::uint32_t>(image->GetHeight());
        ref.index = static_cast<int>(s.images.size());
        s.images.push_back(std::move(image));
    });
    return ref;
}

PDF_IMAGE_REF EmbedPdfPicture(PDF_OUTPUT* output, const CQZ_Image& picture) {
    PDF_IMAGE_REF ref;
    if (!picture.HasPixels()) return ref;
    Guarded(output, [&](PDF_OUTPUT_STATE& s) {
        const std::size_t count = std::size_t(picture.width) * picture.height;
        const unsigned step = picture.bitsPerPixel / 8u;
        const bool grey = step == 1;
        std::vector<char> colour(count * (grey ? 1 : 3));
        std::vector<char> alpha;
        if (step == 4) alpha.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* p = picture.pixels.data() + i * step;
            if (grey) {
                colour[i] = static_cast<char>(p[0]);
            } else {
                std::memcpy(&colour[i * 3], p, 3);
                if (step == 4) alpha[i] = static_cast<char>(p[3]);
            }
        }
        // A streamed document writes an object as soon as its stream is
        // complete: the mask first, the picture's dictionary before its data.
        std::unique_ptr<PoDoFo::PdfImage> mask;
        if (!alpha.empty()) {
            mask = std::make_unique<PoDoFo::PdfImage>(s.document.get());
            mask->SetImageColorSpace(PoDoFo::ePdfColorSpace_DeviceGray);
            PoDoFo::PdfMemoryInputStream alphaStream(alpha.data(),
                                                     static_cast<PoDoFo::pdf_long>(alpha.size()));
            mask->SetImageData(picture.width, picture.height, 8, &alphaStream);
        }
        auto image = std::make_unique<PoDoFo::PdfImage>(s.document.get());
        image->SetImageColorSpace(grey ? PoDoFo::ePdfColorSpace_DeviceGray
                                       : PoDoFo::ePdfColorSpace_DeviceRGB);
        if (mask != nullptr) image->SetImageSoftmask(mask.get());
        PoDoFo::PdfMemoryInputStream colourStream(colour.data(),
                                                  static_cast<PoDoFo::pdf_long>(colour.size()));
        image->SetImageData(picture.width, picture.height, 8, &colourStream);
        ref.width = picture.width;
        ref.height = picture.height;
        ref.index = static_cast<int>(s.images.size());
        s.images.push_back(std::move(image));
    });
    return ref;
}

bool StartPdfPage(PDF_OUTPUT* output, double width, double height) {
    return Guarded(output, [&](PDF_OUTPUT_STATE& s) {
        if (s.painter != nullptr) s.painter->FinishPage();
        PoDoFo::PdfPage* page = s.document->CreatePage(PoDoFo::PdfRect(0.0, 0.0, width, height));
        s.painter = std::make_unique<PoDoFo::PdfPainter>();
        s.painter->SetPrecision(4);
        s.painter->SetPage(page);
    });
}

void PdfSave(PDF_OUTPUT* output) {
    Paint(output, [](PoDoFo::PdfPainter& p) { p.Save(); });
}

void PdfRestore(PDF_OUTPUT* output) {
    Paint(output, [](PoDoFo::PdfPainter& p) { p.Restore(); });
}

void PdfStrokeColor(PDF_OUTPUT* output, double red, double green, double blue) {
    Paint(output, [&](PoDoFo::PdfPainter& p) { p.SetStrokingColor(red, green, blue); });
}

void PdfFillColor(PDF_OUTPUT* output, double red, double green, double blue) {
    Paint(output, [&](PoDoFo::PdfPainter& p) { p.SetColor(red, green, blue); });
}

void PdfLineWidth(PDF_OUTPUT* output, double width) {
    Paint(output, [&](PoDoFo::PdfPainter& p) { p.SetStrokeWidth(width); });
}

void PdfMoveTo(PDF_OUTPUT* output, double x, double y) {
    Paint(output, [&](PoDoFo::PdfPainter& p) { p.MoveTo(x, y); });
}

void PdfLineTo(PDF_OUTPUT* output, double x, double y) {
    Paint(output, [&](PoDoFo::PdfPainter& p) { p.LineTo(x, y); });
}

void PdfCurveTo(PDF_OUTPUT* output, double x1, double y1, double x2, double y2, double x3,
                double y3) {
    Paint(output, [&](PoDoFo::PdfPainter& p) { p.CubicBezierTo(x1, y1, x2, y2, x3, y3); });
}

void PdfClosePath(PDF_OUTPUT* output) {
    Paint(output, [](PoDoFo::PdfPainter& p) { p.ClosePath(); });
}

void PdfStroke(PDF_OUTPUT* output) {
    Paint(output, [](PoDoFo::PdfPainter& p) { p.Stroke(); });
}

void PdfFillEvenOdd(PDF_OUTPUT* output) {
    Paint(output, [](PoDoFo::PdfPainter& p) { p.Fill(true); });
}

void PdfFillStrokeEvenOdd(PDF_OUTPUT* output) {
    Paint(output, [](PoDoFo::PdfPainter& p) { p.FillAndStroke(true); });
}

void PdfEndPath(PDF_OUTPUT* output) {
    Paint(output, [](PoDoFo::PdfPainter& p) { p.EndPath(); });
}

void PdfDrawImage(PDF_OUTPUT* output, const PDF_IMAGE_REF& image, const double matrix[6]) {
    if (output == nullptr || output->state == nullptr || image.index < 0 ||
        image.index >= static_cast<int>(output->state->images.size())) {
        return;
    }
    PoDoFo::PdfImage* xobject = output->state->images[static_cast<std::size_t>(image.index)].get();
    Paint(output, [&](PoDoFo::PdfPainter& p) {
        p.Save();
        p.SetTransformationMatrix(matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]);
        p.DrawXObject(0.0, 0.0, xobject, 1.0, 1.0);
        p.Restore();
    });
}

bool FinishPdfOutput(PDF_OUTPUT* output, const CQZ_FilePath& path) {
    const bool closed = Guarded(output, [](PDF_OUTPUT_STATE& s) {
        if (s.painter != nullptr) s.painter->FinishPage();
        s.painter.reset();
        s.document->Close();
    });
    if (!closed) return false;
    PDF_OUTPUT_STATE& s = *output->state;
    const std::size_t length = s.device->GetLength();
    if (length == 0 || length > 0xFFFFFFFFu || s.buffer.GetBuffer() == nullptr) return false;
    return path.WriteData(s.buffer.GetBuffer(), static_cast<std::uint32_t>(length), true);
}
