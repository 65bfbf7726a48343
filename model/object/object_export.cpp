// An object's outline as SVG writer paths, its SVG elements, and the debug
// text of its transform.
#include <charconv>
#include <string>

#include "geometry/path/segment_walk.h"
#include "geometry/units.h"
#include "model/object/object.h"
#include "model/render/render_flags.h"
#include "model/services/model_services.h"
#include "model/services/svg_export.h"

namespace {

// "%.2f" in the "C" locale.
std::string TwoDecimals(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return result.ec == std::errc{} ? std::string(buffer, result.ptr) : std::string("nan");
}

std::string MatrixRow(const char* lead, const double (&row)[3]) {
    return lead + TwoDecimals(row[0]) + ", " + TwoDecimals(row[1]) + ", " + TwoDecimals(row[2]) +
           "\n";
}

}  // namespace

void CQZ_MivoObject::ExportSvgPath(const std::vector<PATH_NODE*>* nodes,
                                   std::vector<std::unique_ptr<CQZ_SvgElementRecord>>& elements,
                                   double scale) {
    CQZ_SvgElementFactory* factory = ModelServices().svgElementFactory;
    if (nodes == nullptr || factory == nullptr) return;
    std::unique_ptr<CQZ_SvgPathRecord> path = factory->NewPath();
    CQZ_Color fill;
    GetFillColor(fill);
    path->SetStyle(SVG_STYLE_FILL, fill.ToColorRef());
    const double k = scale / INTERNAL_UNITS_PER_INCH;
    const std::size_t first = FirstAnchorIndex(*nodes);
    if (first < nodes->size()) path->AddMoveTo((*nodes)[first]->x * k, (*nodes)[first]->y * k);
    // A curve without its end stops the walk.
    WalkSegmentsFrom(*nodes, first, [&](const PATH_SEGMENT& s) {
        if (s.cubic) {
            path->AddCubicCurve(s.handle1->x * k, s.handle1->y * k, s.handle2->x * k,
                                s.handle2->y * k, s.end->x * k, s.end->y * k);
        } else {
            path->AddLineTo(s.end->x * k, s.end->y * k);
        }
        return true;
    });
    elements.push_back(std::move(path));
}

bool CQZ_MivoObject::ExportSvgStyle(CQZ_SvgElementSink* writer, CQZ_SvgElementSink* collector,
                                    uint32_t optionFlags) {
    if (optionFlags != 0 && weld) return true;
    if (Rare().latticeObject)
        return Rare().latticeObject->ExportSvgStyle(writer, collector, optionFlags);
    // A plain object has no SVG elements of its own to hand on; texts wrap
    // their glyphs' paths in a group of their own.
    return true;
}

void CQZ_MivoObject::GetExtraBounds(double& minX, double& maxX, double& minY, double& maxY) {
    const double* extraBounds = Rare().extraBounds;
    minX = extraBounds[0];
    maxX = extraBounds[1];
    minY = extraBounds[2];
    maxY = extraBounds[3];
}

void CQZ_MivoObject::UpdateExtraBoundsForSize(double /*sx*/, double /*sy*/) {}

void CQZ_MivoObject::UpdateExtraBoundsForOffset(double /*dx*/, double /*dy*/) {}

void CQZ_MivoObject::UpdateExtraBounds(const MATRIX_3X3& /*matrix*/) {}

// The preview's fitting, with the plain drawing of a thumbnail.
void CQZ_MivoObject::RenderThumbnail(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                                     RENDER_FLAGS flags, const CQZ_Color* fillArg,
                                     const CQZ_Color* strokeArg) {
    constexpr RENDER_FLAGS kThumbnailFlags =
        RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN | RENDER_HAIRLINE | RENDER_NO_ATTACHMENTS;
    RenderPreview(surface, rectangle, flags | kThumbnailFlags, fillArg, strokeArg);
}

int CQZ_MivoObject::DumpDebug(const CQZ_FilePath& file) {
    if (file.IsEmpty() || file.IsFolder()) return 0;
    const std::string text = MatrixRow("Matrix: ", transform.Get().m[0]) +
                             MatrixRow("\t", transform.Get().m[1]) +
                             MatrixRow("\t", transform.Get().m[2]);
    return file.WriteData(text.data(), static_cast<uint32_t>(text.size()), true) ? 1 : 0;
}
