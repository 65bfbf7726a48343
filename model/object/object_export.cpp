// An object's outline as SVG writer paths, its SVG elements, and the debug
// text of its transform.
#include <charconv>
#include <string>

#include "geometry/units.h"
#include "model/object/object.h"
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
    CQZ_SvgElementFactory* factory = GetSvgElementFactory();
    if (nodes == nullptr || factory == nullptr) return;
    std::unique_ptr<CQZ_SvgPathRecord> path = factory->NewPath();
    CQZ_Color fill;
    GetFillColor(fill);
    path->SetStyle(SVG_STYLE_FILL, fill.ToColorRef());
    const double k = scale / INTERNAL_UNITS_PER_INCH;
    const std::vector<PATH_NODE*>& list = *nodes;
    std::size_t i = 0;
    while (i < list.size() && list[i]->IsControl()) ++i;
    if (i < list.size()) path->AddMoveTo(list[i]->x * k, list[i]->y * k);
    for (++i; i < list.size();) {
        if (!list[i]->IsControl()) {
            path->AddLineTo(list[i]->x * k, list[i]->y * k);
            ++i;
            continue;
        }
        if (i + 2 >= list.size()) break;  // a curve without its end
        const PATH_NODE* c1 = list[i];
        const PATH_NODE* c2 = list[i + 1];
        const PATH_NODE* end = list[i + 2];
        path->AddCubicCurve(c1->x * k, c1->y * k, c2->x * k, c2->y * k, end->x * k, end->y * k);
        i += 3;
    }
    elements.push_back(std::move(path));
}

bool CQZ_MivoObject::ExportSvgStyle(CQZ_SvgElementSink* writer, CQZ_SvgElementSink* collector,
                                    uint32_t optionFlags) {
    if (optionFlags != 0 && weld) return true;
    if (latticeObject) return latticeObject->ExportSvgStyle(writer, collector, optionFlags);
    // A plain object has no SVG elements of its own to hand on; texts wrap
    // their glyphs' paths in a group of their own.
    return true;
}

void CQZ_MivoObject::GetExtraBounds(double& minX, double& maxX, double& minY, double& maxY) {
    minX = extraBounds[0];
    maxX = extraBounds[1];
    minY = extraBounds[2];
    maxY = extraBounds[3];
}

int CQZ_MivoObject::DumpDebug(const CQZ_FilePath& file) {
    if (file.IsEmpty() || file.IsFolder()) return 0;
    const std::string text = MatrixRow("Matrix: ", transform.m[0]) +
                             MatrixRow("\t", transform.m[1]) + MatrixRow("\t", transform.m[2]);
    return file.WriteData(text.data(), static_cast<uint32_t>(text.size()), true) ? 1 : 0;
}
