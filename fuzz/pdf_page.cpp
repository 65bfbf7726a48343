// PDF page reader: the input loaded as a document in memory, then every page
// (up to a few) run through the interpreter with every callback set. Each
// load and page is tried in a forked child first, as in the program; built
// with -DZV_FUZZ_PDF_UNGUARDED they run only in this process, which is many
// times faster and reaches the crashes inside PoDoFo that the guard contains
// (run it with -fork=N -ignore_crashes=1 to go on past them).
#include <cstddef>
#include <cstdint>
#include <vector>

#include <memory>

#include "importexport/pdf/pdf_image_xobject.h"
#include "importexport/pdf/pdf_page_reader.h"
#include "importexport/pdf/pdf_shading.h"
#include "importexport/pdf/pdf_tiling_pattern.h"

namespace {

void FuzzPdfPoint(double, double, void*) {}
void FuzzPdfUser(void*) {}
void FuzzPdfRule(bool, void*) {}
void FuzzPdfNumber(double, void*) {}
void FuzzPdfColor(double, double, double, void*) {}

// A fill pattern is replayed over the last rectangle, as the importer does.
struct FuzzPdfFill {
    std::unique_ptr<PDF_TILING_PATTERN> pattern;
    double box[4] = {0, 0, 0, 0};
    bool tiling = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    PDF_PAGE_READER reader;
    // A two-hundredth of the program's budget: unoptimised and instrumented,
    // a page that runs the whole budget takes a minute; the stop is what is
    // tried, which the bomb seeds reach in a few seconds.
    reader.OperationBudget = kMaxPdfPageOperations / 200;
#ifdef ZV_FUZZ_PDF_UNGUARDED
    reader.GuardInChild = false;
#endif
    PDF_PAGE_CALLBACKS& c = reader.Callbacks;
    c.SetPageBox = [](const double*, int32_t, void*) {};
    c.MoveTo = c.LineTo = FuzzPdfPoint;
    c.CurveTo = [](double, double, double, double, double, double, void*) {};
    c.ClosePath = c.Stroke = c.Clip = c.EndPath = c.SaveState = c.RestoreState = FuzzPdfUser;
    c.BeginCompatibility = c.EndCompatibility = c.BeginText = c.EndText = FuzzPdfUser;
    c.BeginSoftMask = [](void*, PDF_PAGE_READER*) {};
    c.EndSoftMask = [](void*, PDF_GRAPHICS_STATE*, bool) {};
    c.FillStroke = c.CloseFillStroke = FuzzPdfRule;
    c.SetBlendMode = c.SetLineCap = c.SetLineJoin = [](int32_t, void*) {};
    c.SetDash = [](const double* lengths, int32_t count, void*) {
        volatile double sum = 0;
        for (int32_t i = 0; i < count; ++i) sum = sum + lengths[i];
    };
    c.SetStrokeAlpha = c.SetFillAlpha = c.SetMiterLimit = c.SetLineWidth = FuzzPdfNumber;
    c.SetStrokeColor = c.SetFillColor = FuzzPdfColor;
    c.ConcatMatrix = [](double, double, double, double, double, double, void*) {};
    FuzzPdfFill fill;
    reader.UserData = &fill;
    c.Rectangle = [](double x, double y, double w, double h, void* user) {
        auto* f = static_cast<FuzzPdfFill*>(user);
        if (f->tiling) return;
        f->box[0] = x, f->box[1] = y, f->box[2] = x + w, f->box[3] = y + h;
    };
    c.Fill = [](bool, void* user) {
        auto* f = static_cast<FuzzPdfFill*>(user);
        if (!f->pattern || f->tiling) return;
        f->tiling = true;
        RenderPatternTiles(f->pattern.get(), f->box);
        f->tiling = false;
    };
    c.SetFillPattern = [](PDF_TILING_PATTERN* pattern, void* user) {
        auto* f = static_cast<FuzzPdfFill*>(user);
        if (!f->tiling)
            f->pattern.reset(pattern);
        else
            delete pattern;
    };
    c.PaintShading = [](CQZ_PDFParser_Gradient* shading, void*) {
        volatile uint32_t sum = 0;
        for (const auto& stop : shading->stops) sum = sum + stop->color;
    };
    c.DrawImage = [](PDF_IMAGE_XOBJECT* image, void*) {
        volatile uint32_t sum = 0;
        const PDF_PICTURE& picture = *image->image;
        for (std::size_t i = 0; i < picture.pixels.size(); i += 97) sum = sum + picture.pixels[i];
    };
    const int32_t pages =
        OpenPdfDocumentFromBytes(&reader, std::vector<std::uint8_t>(data, data + size));
    for (int32_t page = 0; page < pages && page < 4; ++page) RenderLoadedPdfPage(&reader, page);
    return 0;
}
