// PDF_OUTPUT over the PDF module's writer: the document is made in memory
// there and written to its target here once complete.
#include "importexport/pdf_export/pdf_output.h"

#include <algorithm>
#include <initializer_list>

#include "foundation/files/file_path.h"
#include "importexport/pdf_module/pdf_module.h"
#include "model/kinds/picture.h"

namespace {

// Each painting call becomes one ZV_PDF_PAINT record handed to the module's writer, so only plain
// numbers and pointers cross over. StartPdfOutput has to succeed first and StartPdfPage has to
// come before painting; FinishPdfOutput then closes the writer, which hands the bytes to
// WriteTarget. The painting calls drop the writer's answer, because a failed writer skips later
// operations and reports its first failure at the close. Without a writer they do nothing.
void Paint(PDF_OUTPUT* output, std::int32_t op, std::initializer_list<double> numbers,
           std::int32_t image = -1) {
    if (output == nullptr || output->writer == nullptr) return;
    ZV_PDF_PAINT paint{op, image, {0, 0, 0, 0, 0, 0}, nullptr, nullptr, 0};
    std::size_t i = 0;
    // The record has room for six numbers, so no caller may pass more; curves and images use all
    // six. Slots not given stay 0.
    for (double number : numbers) paint.numbers[i++] = number;
    output->module->writerPaint(output->writer, &paint);
}

PDF_IMAGE_REF Embed(PDF_OUTPUT* output, const ZV_PDF_PICTURE& picture) {
    PDF_IMAGE_REF ref;
    if (output == nullptr || output->writer == nullptr) return ref;
    // Index -1 means no image, so a picture the writer could not embed comes back as none.
    ZV_PDF_IMAGE_REF embedded{-1, 0, 0};
    output->module->writerEmbed(output->writer, &picture, &embedded);
    ref.index = embedded.index;
    ref.width = embedded.width;
    ref.height = embedded.height;
    return ref;
}

// Goes through the writer's untyped `taker` pointer: the path on the way in, the outcome on the
// way out.
struct PDF_FILE_TARGET {
    const CQZ_FilePath* path;
    bool written = false;
};

// Takes the finished document's bytes into the file.
std::int32_t WriteTarget(const std::uint8_t* bytes, std::size_t size, void* taker) {
    auto& target = *static_cast<PDF_FILE_TARGET*>(taker);
    // WriteData takes a 32-bit size. A larger document would be cut by the cast, 4294967296 bytes
    // to 0, so it is refused before the file is touched.
    if (bytes == nullptr || size == 0 || size > 0xFFFFFFFFu) return 0;
    target.written = target.path->WriteData(bytes, static_cast<std::uint32_t>(size), true);
    return target.written ? 1 : 0;
}

}  // namespace

PDF_OUTPUT::PDF_OUTPUT() = default;

// A writer is only ever set together with its module, so `module` is valid here. A null `take`
// drops the document without writing a file.
PDF_OUTPUT::~PDF_OUTPUT() {
    // An abandoned output.
    if (writer != nullptr) module->writerClose(writer, nullptr, nullptr, nullptr, 0);
}

bool StartPdfOutput(PDF_OUTPUT* output) {
    if (output == nullptr) return false;
    if (output->writer != nullptr)
        output->module->writerClose(output->writer, nullptr, nullptr, nullptr, 0);
    // Cleared before the module is looked up: the early return below would otherwise leave a freed
    // writer for the destructor to close again.
    output->writer = nullptr;
    output->error.clear();
    output->module = GetPdfModule(&output->error);
    if (output->module == nullptr) return false;
    output->writer = output->module->writerOpen();
    if (output->writer == nullptr) output->error = "no PDF document could be started";
    return output->writer != nullptr;
}

// 0 bits a pixel marks the bytes as a JPEG file, so no size is passed; the reference carries the
// one the writer reports.
PDF_IMAGE_REF EmbedPdfJpeg(PDF_OUTPUT* output, const std::vector<std::uint8_t>& bytes) {
    return Embed(output, ZV_PDF_PICTURE{bytes.data(), bytes.size(), 0, 0, 0});
}

PDF_IMAGE_REF EmbedPdfPicture(PDF_OUTPUT* output, const CQZ_Image& picture) {
    if (!picture.HasPixels()) return PDF_IMAGE_REF{};
    return Embed(output, ZV_PDF_PICTURE{picture.pixels.data(), picture.pixels.size(), picture.width,
                                        picture.height, picture.bitsPerPixel});
}

// Skips Paint because the answer matters here: false tells the caller that the writer has already
// failed.
bool StartPdfPage(PDF_OUTPUT* output, double width, double height) {
    if (output == nullptr || output->writer == nullptr) return false;
    ZV_PDF_PAINT page{ZV_PDF_PAINT_PAGE, -1, {0, 0, 0, 0, 0, 0}, nullptr, nullptr, 0};
    page.numbers[0] = width;
    page.numbers[1] = height;
    return output->module->writerPaint(output->writer, &page) != 0;
}

void PdfSave(PDF_OUTPUT* output) {
    Paint(output, ZV_PDF_PAINT_SAVE, {});
}

void PdfRestore(PDF_OUTPUT* output) {
    Paint(output, ZV_PDF_PAINT_RESTORE, {});
}

void PdfStrokeColor(PDF_OUTPUT* output, double red, double green, double blue) {
    Paint(output, ZV_PDF_PAINT_STROKE_COLOR, {red, green, blue});
}

void PdfFillColor(PDF_OUTPUT* output, double red, double green, double blue) {
    Paint(output, ZV_PDF_PAINT_FILL_COLOR, {red, green, blue});
}

void PdfLineWidth(PDF_OUTPUT* output, double width) {
    Paint(output, ZV_PDF_PAINT_LINE_WIDTH, {width});
}

void PdfLineShape(PDF_OUTPUT* output, int cap, int join, double miterLimit) {
    Paint(output, ZV_PDF_PAINT_LINE_SHAPE,
          {static_cast<double>(cap), static_cast<double>(join), miterLimit});
}

// The lengths travel by pointer, as a dash pattern may have more than six. A count of 0 gives a
// solid line.
void PdfDash(PDF_OUTPUT* output, const double* lengths, int count) {
    if (output == nullptr || output->writer == nullptr) return;
    ZV_PDF_PAINT paint{ZV_PDF_PAINT_DASH, -1, {0, 0, 0, 0, 0, 0}, nullptr, lengths, count};
    output->module->writerPaint(output->writer, &paint);
}

void PdfBeginSoftMask(PDF_OUTPUT* output) {
    Paint(output, ZV_PDF_PAINT_BEGIN_SOFT_MASK, {});
}

void PdfEndSoftMask(PDF_OUTPUT* output) {
    Paint(output, ZV_PDF_PAINT_END_SOFT_MASK, {});
}

void PdfOpacity(PDF_OUTPUT* output, double fill, double stroke) {
    Paint(output, ZV_PDF_PAINT_OPACITY, {fill, stroke});
}

void PdfMoveTo(PDF_OUTPUT* output, double x, double y) {
    Paint(output, ZV_PDF_PAINT_MOVE_TO, {x, y});
}

void PdfLineTo(PDF_OUTPUT* output, double x, double y) {
    Paint(output, ZV_PDF_PAINT_LINE_TO, {x, y});
}

void PdfCurveTo(PDF_OUTPUT* output, double x1, double y1, double x2, double y2, double x3,
                double y3) {
    Paint(output, ZV_PDF_PAINT_CURVE_TO, {x1, y1, x2, y2, x3, y3});
}

void PdfClosePath(PDF_OUTPUT* output) {
    Paint(output, ZV_PDF_PAINT_CLOSE_PATH, {});
}

void PdfStroke(PDF_OUTPUT* output) {
    Paint(output, ZV_PDF_PAINT_STROKE, {});
}

void PdfFillEvenOdd(PDF_OUTPUT* output) {
    Paint(output, ZV_PDF_PAINT_FILL_EVEN_ODD, {});
}

void PdfFillStrokeEvenOdd(PDF_OUTPUT* output) {
    Paint(output, ZV_PDF_PAINT_FILL_STROKE_EVEN_ODD, {});
}

void PdfEndPath(PDF_OUTPUT* output) {
    Paint(output, ZV_PDF_PAINT_END_PATH, {});
}

// Uses up the current path, so the path must be built first. A PDF clip can only shrink until the
// state is restored, so bracket it with PdfSave and PdfRestore.
void PdfClip(PDF_OUTPUT* output) {
    Paint(output, ZV_PDF_PAINT_CLIP, {});
}

namespace {

// `coords` must hold six readable values even for an axial shading, since both copies below always
// run. An axial ramp one inch to the right is {0, 0, 72, 0, 0, 0}.
void PaintShading(PDF_OUTPUT* output, std::int32_t op, bool radial, const double coords[6],
                  const std::vector<PDF_SHADING_STOP>& stops, const double* frame) {
    if (output == nullptr || output->writer == nullptr) return;
    std::vector<ZV_PDF_STOP> passed;
    passed.reserve(stops.size());
    for (const PDF_SHADING_STOP& stop : stops) passed.push_back(ZV_PDF_STOP{stop.offset, stop.color});
    ZV_PDF_SHADING shading{};
    shading.shadingType = radial ? 3 : 2;
    // t0 stays 0 from the initialization, so the domain is 0 to 1, the range of the stops'
    // offsets.
    shading.t1 = 1.0;
    std::copy(coords, coords + 4, shading.axial);
    std::copy(coords, coords + 6, shading.radial);
    shading.stops = passed.data();
    shading.stopCount = passed.size();
    // Without a frame the coordinates are page points. With {2, 0, 0, 1, 0, 0} a circle of radius
    // 10 becomes an ellipse reaching 20 across and 10 up.
    if (frame != nullptr) {
        shading.hasMatrix = 1;
        std::copy(frame, frame + 6, shading.matrix);
    }
    // `passed` and `shading` are locals, so the pointers in the record hold only during this call.
    ZV_PDF_PAINT paint{op, -1, {0, 0, 0, 0, 0, 0}, &shading, nullptr, 0};
    output->module->writerPaint(output->writer, &paint);
}

}  // namespace

void PdfFillShading(PDF_OUTPUT* output, bool radial, const double coords[6],
                    const std::vector<PDF_SHADING_STOP>& stops, const double* frame) {
    PaintShading(output, ZV_PDF_PAINT_FILL_SHADING, radial, coords, stops, frame);
}

void PdfSoftMaskShading(PDF_OUTPUT* output, bool radial, const double coords[6],
                        const std::vector<PDF_SHADING_STOP>& stops, const double* frame) {
    PaintShading(output, ZV_PDF_PAINT_SOFT_MASK_SHADING, radial, coords, stops, frame);
}

// The matrix maps the unit square onto the page: {144, 0, 0, 72, 36, 36} draws the image 2 by 1
// inches with its lower left corner at (36, 36). An image that was not embedded is skipped.
void PdfDrawImage(PDF_OUTPUT* output, const PDF_IMAGE_REF& image, const double matrix[6]) {
    if (image.index < 0) return;
    Paint(output, ZV_PDF_PAINT_IMAGE,
          {matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]}, image.index);
}

bool FinishPdfOutput(PDF_OUTPUT* output, const CQZ_FilePath& path) {
    if (output == nullptr || output->writer == nullptr) return false;
    PDF_FILE_TARGET target{&path};
    char error[256];
    output->module->writerClose(output->writer, WriteTarget, &target, error, sizeof error);
    // The close frees the writer whether or not it succeeded; null keeps the destructor from
    // closing it twice.
    output->writer = nullptr;
    if (!target.written && error[0] != '\0') output->error = error;
    return target.written;
}
