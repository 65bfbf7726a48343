// The 3D extrude: side faces from the translator, painted with the front
// face, traced back into one body.
#include "shapeops/effects/fx_extrude.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/path/bezier_path.h"
#include "geometry/units.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/path_list_flags.h"
#include "raster/trace/trace_bitmap4.h"
#include "raster/trace/trace_params.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/object_bool_op.h"

namespace {

// Blank border around the faces in the painted bitmap, internal units.
constexpr double kRenderMargin = 50.0;
// cairo refuses image sides above 32,767 pixels; a body too large for one
// pixel per unit (or for this many pixels) is painted at a reduced scale and
// its traced outline scaled back up.
constexpr double kMaxRenderSide = 32000.0;
constexpr double kMaxRenderPixels = 64.0e6;
// The tracer's corner threshold for the extruded silhouette.
constexpr double kExtrudeCornerThreshold = 0.7998;

// The path as cairo sub-paths: anchors joined by lines, handle pairs by cubics.
void AddPathToCairo(cairo_t* cr, const BEZIER_PATH& path) {
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    std::size_t i = 0;
    while (i < nodes.size() && nodes[i]->IsControl()) ++i;
    if (i >= nodes.size()) return;
    cairo_move_to(cr, nodes[i]->x, nodes[i]->y);
    for (++i; i < nodes.size();) {
        if (!nodes[i]->IsControl()) {
            cairo_line_to(cr, nodes[i]->x, nodes[i]->y);
            ++i;
            continue;
        }
        if (i + 2 >= nodes.size()) break;
        cairo_curve_to(cr, nodes[i]->x, nodes[i]->y, nodes[i + 1]->x, nodes[i + 1]->y,
                       nodes[i + 2]->x, nodes[i + 2]->y);
        i += 3;
    }
    cairo_close_path(cr);
}

bool HasOutline(CQZ_MivoObject* object) {
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    return list != nullptr && !list->paths.empty();
}

// Every object with an outline below and including the object, children
// first.
void CollectBodies(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out) {
    for (CQZ_MivoObject* child : object->children) CollectBodies(child, out);
    if (HasOutline(object)) out.push_back(object);
}

// The union of the sources' outlines, or null (fewer than two outlines).
CQZ_MivoObject* UniteSources(const std::vector<CQZ_MivoObject*>& objects) {
    CQZ_MivoObjectUtilsBoolOp union_;
    for (CQZ_MivoObject* object : objects)
        if (object != nullptr) union_.AddObject(object, LEAVES_ALL);
    return union_.Union(BOOL_OP_NONE);
}

}  // namespace

EXTRUDE_SETTINGS::EXTRUDE_SETTINGS() : color{} {
    color.SetRgb(0.5, 0.5, 0.5);
    color.alpha = 1.0;
}

// --- The translator ------------------------------------------------------------

CQZ_MivoTranslateCurve_Extrude::~CQZ_MivoTranslateCurve_Extrude() {
    delete currentSource;
    delete faces_;
}

bool CQZ_MivoTranslateCurve_Extrude::TranslateObject(CQZ_MivoObject* object) {
    if (object == nullptr) return false;
    const CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    if (list == nullptr) return false;
    BeginTranslation();
    minX = minY = 99999999.0;
    maxX = maxY = -99999999.0;
    delete faces_;
    faces_ = new CQZ_MivoPathList;
    output = faces_;
    for (const BEZIER_PATH* path : list->paths) TranslatePath(path);
    EndTranslation();
    output = nullptr;
    return true;
}

void CQZ_MivoTranslateCurve_Extrude::FinishSource() {
    if (currentSource == nullptr) return;
    currentSource->DetectClosed();
    sourcePaths.AddPath(currentSource);
    currentSource = nullptr;
}

void CQZ_MivoTranslateCurve_Extrude::MoveTo(double x, double y) {
    FinishSource();
    currentSource = new BEZIER_PATH;
    currentSource->MoveTo(x, y);
    CQZ_MivoTranslateCurve::MoveTo(x, y);
}

void CQZ_MivoTranslateCurve_Extrude::LineTo(double x, double y) {
    if (currentSource != nullptr) currentSource->LineTo(x, y);
    CQZ_MivoTranslateCurve::LineTo(x, y);
}

void CQZ_MivoTranslateCurve_Extrude::CurveTo(double c1x, double c1y, double c2x, double c2y,
                                             double x, double y) {
    if (currentSource != nullptr) currentSource->CurveTo(c1x, c1y, c2x, c2y, x, y);
    CQZ_MivoTranslateCurve::CurveTo(c1x, c1y, c2x, c2y, x, y);
}

bool CQZ_MivoTranslateCurve_Extrude::EndTranslation() {
    FinishSource();
    return true;
}

void CQZ_MivoTranslateCurve_Extrude::BeginOutputPath(double x, double y) {
    faceStartX = x;
    faceStartY = y;
}

void CQZ_MivoTranslateCurve_Extrude::Widen(double x, double y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
}

void CQZ_MivoTranslateCurve_Extrude::OutputLineTo(double x, double y) {
    double px = faceStartX, py = faceStartY;
    double qx = x, qy = y;
    ProjectExtrusion(qx, qy, pushLength);
    ProjectExtrusion(px, py, pushLength);
    if (faces_ != nullptr) {
        auto* face = new BEZIER_PATH;
        face->MoveTo(faceStartX, faceStartY);
        face->LineTo(x, y);
        face->LineTo(qx, qy);
        face->LineTo(px, py);
        face->LineTo(faceStartX, faceStartY);
        face->closed = 1;
        faces_->AddPath(face);
    }
    Widen(faceStartX, faceStartY);
    Widen(x, y);
    Widen(qx, qy);
    Widen(px, py);
    faceStartX = x;
    faceStartY = y;
}

void CQZ_MivoTranslateCurve_Extrude::OutputCurveTo(double c1x, double c1y, double c2x, double c2y,
                                                   double x, double y) {
    OutputLineTo(c1x, c1y);
    OutputLineTo(c2x, c2y);
    OutputLineTo(x, y);
}

void CQZ_MivoTranslateCurve_Extrude::ProjectExtrusion(double& x, double& y, double amount) {
    if (amount == 0.0) return;
    const double k = pushLength / INTERNAL_UNITS_PER_INCH;
    if (perspective) {
        depthUnits = INTERNAL_UNITS_PER_INCH;
        x = (x + k * vanishX) / (1.0 + k);
        y = (y + k * vanishY) / (1.0 + k);
    } else {
        x += k * vanishX;
        y += k * vanishY;
    }
}

// --- The maker --------------------------------------------------------------------

CQZ_MivoObject* CQZ_MivoFxExtrudeMaker::RenderAndTrace(
    CQZ_MivoTranslateCurve_Extrude& translator) {
    if (translator.Faces() == nullptr) return nullptr;
    // No face (an outline of single points): the front face alone is painted.
    if (translator.minX > translator.maxX) {
        for (const BEZIER_PATH* path : translator.sourcePaths.paths)
            for (const PATH_NODE* node : path->nodes) translator.Widen(node->x, node->y);
    }
    const double left = std::floor(translator.minX - kRenderMargin);
    const double top = std::floor(translator.minY - kRenderMargin);
    const double fullWidth = std::max(1.0, translator.maxX - translator.minX + 2 * kRenderMargin);
    const double fullHeight = std::max(1.0, translator.maxY - translator.minY + 2 * kRenderMargin);
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(fullWidth) ||
        !std::isfinite(fullHeight) || std::fabs(left) > 1.0e9 || std::fabs(top) > 1.0e9) {
        return nullptr;
    }
    const double scale = std::min({1.0, kMaxRenderSide / fullWidth, kMaxRenderSide / fullHeight,
                                   std::sqrt(kMaxRenderPixels / (fullWidth * fullHeight))});
    const int width = static_cast<int>(std::clamp(std::ceil(fullWidth * scale), 1.0, kMaxRenderSide));
    const int height =
        static_cast<int>(std::clamp(std::ceil(fullHeight * scale), 1.0, kMaxRenderSide));
    translator.originX = static_cast<std::int32_t>(left);
    translator.originY = static_cast<std::int32_t>(top);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -left, -top);
    // Each side face on its own: overlapping faces must not cancel out.
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    for (const BEZIER_PATH* face : translator.Faces()->paths) {
        AddPathToCairo(cr, *face);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 1.0, 0.0, 0.0);
    for (const BEZIER_PATH* path : translator.sourcePaths.paths) AddPathToCairo(cr, *path);
    cairo_fill(cr);
    cairo_surface_flush(surface);
    const bool painted = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    if (!painted) {
        cairo_surface_destroy(surface);
        return nullptr;
    }

    // One dark silhouette: what the file tracer takes as ink (the red front
    // face and the black sides), 0 in a one-byte mask.
    TRACE_PARAMS params;
    InitTraceParams(params);
    params.alphaMax = kExtrudeCornerThreshold;
    params.regionLeft = params.regionTop = 0;
    params.regionRight = width;
    params.regionBottom = height;
    params.previewOnly = 0;
    const int limit = static_cast<int>(3.0 * 255.0 * params.blackLevel);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const int sum = int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
            mask[std::size_t(y) * width + x] = sum <= limit ? 0 : 255;
        }
    }
    cairo_surface_destroy(surface);

    CQZ_TraceBitmap4 tracer;
    if (tracer.TraceToShapes(mask.data(), width, height, 8, width, params) != TRACE_DONE ||
        tracer.result == nullptr) {
        return nullptr;
    }
    std::unique_ptr<CQZ_MivoObject> body(tracer.result);
    if (!HasOutline(body.get())) return nullptr;
    if (scale != 1.0) body->Scale(1.0 / scale, 1.0 / scale, TRANSFORM_COMMIT);
    body->Translate(left / INTERNAL_UNITS_PER_INCH, top / INTERNAL_UNITS_PER_INCH,
                    TRANSFORM_COMMIT);
    return body.release();
}

bool CQZ_MivoFxExtrudeMaker::ExtrudeObject(CQZ_MivoObject* object,
                                           const EXTRUDE_SETTINGS& settings,
                                           std::vector<CQZ_MivoObject*>& results) {
    if (object == nullptr) return false;
    if (!object->children.empty()) {
        for (CQZ_MivoObject* child : object->children) ExtrudeObject(child, settings, results);
        return true;
    }
    CQZ_MivoTranslateCurve_Extrude translator;
    if (settings.usePerspective) {
        const BOX_2D& box = settings.selectionBox;
        translator.vanishX = ((box.x0 + box.x1) / 2.0 + settings.offsetX) * INTERNAL_UNITS_PER_INCH;
        translator.vanishY = ((box.y0 + box.y1) / 2.0 + settings.offsetY) * INTERNAL_UNITS_PER_INCH;
    } else {
        translator.vanishX = settings.offsetX * INTERNAL_UNITS_PER_INCH;
        translator.vanishY = settings.offsetY * INTERNAL_UNITS_PER_INCH;
    }
    translator.pushLength = settings.depth * INTERNAL_UNITS_PER_INCH;
    translator.depthUnits = settings.factor * INTERNAL_UNITS_PER_INCH;
    translator.perspective = settings.usePerspective;
    if (!translator.TranslateObject(object)) return false;
    CQZ_MivoObject* body = RenderAndTrace(translator);
    if (body == nullptr) return false;
    results.push_back(body);
    return true;
}

CQZ_MivoObject* CQZ_MivoFxExtrudeMaker::MakeExtrusion(const std::vector<CQZ_MivoObject*>& objects,
                                                      const EXTRUDE_SETTINGS& settings) {
    std::vector<CQZ_MivoObject*> results;
    for (CQZ_MivoObject* object : objects)
        if (object != nullptr) ExtrudeObject(object, settings, results);
    std::vector<CQZ_MivoObject*> bodies;
    for (CQZ_MivoObject* result : results) CollectBodies(result, bodies);
    auto releaseAll = [&results] {
        for (CQZ_MivoObject* result : results) delete result;
        results.clear();
    };

    CQZ_MivoObject* made = nullptr;
    if (bodies.size() < 2) {
        if (results.size() >= 2) {
            releaseAll();
            return nullptr;
        }
        made = results.empty() ? nullptr : results.front();
        results.clear();
        if (made != nullptr && settings.removeForeground) {
            std::unique_ptr<CQZ_MivoObject> united(UniteSources(objects));
            CQZ_MivoObject* cutter = united != nullptr ? united.get() : nullptr;
            if (cutter == nullptr)
                for (CQZ_MivoObject* object : objects)
                    if (object != nullptr && cutter == nullptr) cutter = object;
            if (cutter != nullptr) {
                if (CQZ_MivoObject* cut =
                        ClipperBooleanPair(cutter, made, CLIPPER_PAIR_SECOND_MINUS_FIRST, false)) {
                    delete made;
                    made = cut;
                }
            }
        }
    } else {
        made = UnionObjectsWithClipper(bodies, false);
        releaseAll();
        if (made == nullptr) return nullptr;
        if (settings.removeForeground) {
            std::unique_ptr<CQZ_MivoObject> united(UniteSources(objects));
            if (united != nullptr) {
                if (CQZ_MivoObject* cut = ClipperBooleanPair(
                        united.get(), made, CLIPPER_PAIR_SECOND_MINUS_FIRST, false)) {
                    delete made;
                    made = cut;
                }
            }
        }
    }
    if (made == nullptr) return nullptr;
    made->strokeType = 1;
    made->fillType = settings.outlineOnly ? 0 : 1;
    made->SetStrokeColor(settings.color);
    made->SetFillColor(settings.color);
    return made;
}
