#include "importexport/plt/plt_exporter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_node.h"
#include "importexport/cutexport/cut_export_objects.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/path_list_flags.h"

namespace {

void CubicPoint(double t, double x0, double y0, double x1, double y1, double x2, double y2,
                double x3, double y3, double& x, double& y) {
    const double u = 1.0 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    x = a * x0 + b * x1 + c * x2 + d * x3;
    y = a * y0 + b * y1 + c * y2 + d * y3;
}

}  // namespace

double ApproximateCubicLength(double x0, double y0, double x1, double y1, double x2, double y2,
                              double x3, double y3) {
    double length = 0.0;
    double px = x0, py = y0;
    for (int i = 1; i <= 50; ++i) {
        double x, y;
        CubicPoint(i * 0.02, x0, y0, x1, y1, x2, y2, x3, y3, x, y);
        length += std::hypot(x - px, y - py);
        px = x;
        py = y;
    }
    return length;
}

double CQZ_MivoObjectExporterPlt::Units(double design) const {
    return design * options.units_per_inch / 96.0;
}

void CQZ_MivoObjectExporterPlt::WritePoint(const char* op, std::int32_t x, std::int32_t y,
                                           std::string& out) const {
    if (options.mirror_mode == 1 || options.mirror_mode == 3) x = widthUnits - x;
    if (options.mirror_mode == 2 || options.mirror_mode == 3) y = heightUnits - y;
    char text[64];
    std::snprintf(text, sizeof text, "%s%d,%d;", op, x, y);
    out += text;
}

void CQZ_MivoObjectExporterPlt::WriteCurve(double x0, double y0, double x1, double y1, double x2,
                                           double y2, double x3, double y3,
                                           std::string& out) const {
    const double length = ApproximateCubicLength(x0, y0, x1, y1, x2, y2, x3, y3);
    const double step = options.curve_step_mode == 1   ? 30.0
                        : options.curve_step_mode == 2 ? 10.0
                                                       : 40.0;
    int n = static_cast<int>(length / step);
    if (n < 3) n = 3;
    const double dt = 1.0 / n;
    double t = 0.0;
    for (int i = 1; i <= n; ++i) {
        t += dt;
        if (t > 1.0 || i == n) t = 1.0;
        double x, y;
        CubicPoint(t, x0, y0, x1, y1, x2, y2, x3, y3, x, y);
        WritePoint("PD", static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), out);
    }
}

void CQZ_MivoObjectExporterPlt::WriteObject(CQZ_MivoObject* object, std::string& out) const {
    if (object == nullptr || !object->IsVisible()) return;
    if (object->type == OBJECT_TYPE_IMAGE) return;
    if (!object->children.empty()) {
        for (CQZ_MivoObject* child : object->children) WriteObject(child, out);
        return;
    }
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    if (list == nullptr) return;
    int style = 0;
    object->GetStyle(style);
    const bool skipHoles = style == 2 || style == 3;
    for (const BEZIER_PATH* path : list->paths) {
        if (path == nullptr || (skipHoles && path->role == 2)) continue;
        const std::vector<PATH_NODE*>& nodes = path->nodes;
        std::size_t i = 0;
        while (i < nodes.size() && (nodes[i] == nullptr || nodes[i]->IsControl())) ++i;
        if (i >= nodes.size()) continue;
        const auto startX = static_cast<std::int32_t>(Units(nodes[i]->x));
        const auto startY = static_cast<std::int32_t>(Units(nodes[i]->y));
        WritePoint("PU", startX, startY, out);
        std::int32_t curX = startX, curY = startY;
        for (++i; i < nodes.size(); ++i) {
            const PATH_NODE* node = nodes[i];
            if (node == nullptr) continue;
            if (node->IsControl()) {
                if (i + 2 >= nodes.size() || nodes[i + 1] == nullptr || nodes[i + 2] == nullptr)
                    break;
                const PATH_NODE* c2 = nodes[i + 1];
                const PATH_NODE* end = nodes[i + 2];
                const auto endX = static_cast<std::int32_t>(Units(end->x));
                const auto endY = static_cast<std::int32_t>(Units(end->y));
                WriteCurve(curX, curY, Units(node->x), Units(node->y), Units(c2->x), Units(c2->y),
                           endX, endY, out);
                curX = endX;
                curY = endY;
                i += 2;
            } else {
                curX = static_cast<std::int32_t>(Units(node->x));
                curY = static_cast<std::int32_t>(Units(node->y));
                WritePoint("PD", curX, curY, out);
            }
        }
        if (path->closed && (curX != startX || curY != startY))
            WritePoint("PD", startX, startY, out);
    }
}

bool CQZ_MivoObjectExporterPlt::Export(PROJECT_DOCUMENT* document_, PAGE_DATA* page_,
                                       const CQZ_FilePath& path, const EXPORTER_OPTIONS& options_) {
    if (page_ == nullptr) return false;
    document = document_;
    page = page_;
    options = options_;
    if (path.GetPathUtf8().empty()) return false;

    CUT_PATH_PROCESSOR processor;
    CUT_PATH_OPTIONS cutOptions = CutExportOptions(document, true);
    cutOptions.simplify = 1;
    const std::vector<CQZ_MivoObject*> objects =
        ProcessCutExportObjects(processor, page->root.get(), cutOptions);

    if (document != nullptr) {
        options.page_width = document->matWidth / 1000.0;
        options.page_height = document->matHeight / 1000.0;
        if (document->orientation == MAT_VERTICAL)
            std::swap(options.page_width, options.page_height);
    }
    widthUnits = static_cast<std::int32_t>(options.units_per_inch * options.page_width);
    heightUnits = static_cast<std::int32_t>(options.units_per_inch * options.page_height);

    std::string out = "IN;";
    char text[64];
    std::snprintf(text, sizeof text, "VS%d,1;", options.velocity);
    out += text;
    // Pen width with three decimals, whatever the user's locale.
    char width[32];
    const auto written =
        std::to_chars(width, width + sizeof width, options.pen_width, std::chars_format::fixed, 3);
    out += "PW";
    out.append(width, written.ec == std::errc() ? written.ptr : width);
    out += ",1;";
    out += "P0;";
    for (CQZ_MivoObject* object : objects) WriteObject(object, out);
    out += "PU0,0;!PG;";
    return WriteCutExportFile(path, out);
}
