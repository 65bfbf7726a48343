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
// Caps the painted area as well as the sides. A body of 8000 by 8000 units passes the side limit
// but covers 64 million pixels, so the scale becomes sqrt(16 / 64) = 0.5 and the bitmap 4000 by
// 4000.
constexpr double kMaxRenderPixels = 16.0e6;
// The longest piece a side face follows, internal units. The push is affine,
// so the faces of a straight piece cover the same area however it is cut;
// curves need pieces short enough for their control polygons to stay within
// a small part of a pixel of them.
constexpr double kExtrudeStep = 6.0;
// The tracer's corner threshold for the extruded silhouette.
constexpr double kExtrudeCornerThreshold = 0.7998;

// The path as cairo sub-paths: anchors joined by lines, handle pairs by cubics.
void AddPathToCairo(cairo_t* cr, const BEZIER_PATH& path) {
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    // Handles before the first anchor have no start point to bend from, so they are skipped; a
    // path made of handles alone adds nothing.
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
        // A cubic needs two handles and an end anchor. With one anchor and two handles, i is 1 and
        // i + 2 equals the size 3, so the unfinished cubic is dropped and the sub-path closes with
        // a straight line.
        if (i + 2 >= nodes.size()) break;
        cairo_curve_to(cr, nodes[i]->x, nodes[i]->y, nodes[i + 1]->x, nodes[i + 1]->y,
                       nodes[i + 2]->x, nodes[i + 2]->y);
        i += 3;
    }
    cairo_close_path(cr);
}

// A side face (a closed polygon of anchors) as a cairo sub-path running
// counter-clockwise in cairo's coordinates.
void AddFaceToCairo(cairo_t* cr, const BEZIER_PATH& face) {
    const std::vector<PATH_NODE*>& nodes = face.nodes;
    const std::size_t n = nodes.size();
    if (n < 3) return;
    // The shoelace sum: its sign tells which way round the face runs. The square (0,0), (1,0),
    // (1,1), (0,1) gives +2, and the same points in reverse give -2. A closing point that repeats
    // the first adds nothing to it.
    double twiceArea = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const PATH_NODE* a = nodes[i];
        const PATH_NODE* b = nodes[(i + 1) % n];
        twiceArea += a->x * b->y - b->x * a->y;
    }
    if (twiceArea == 0.0) return;  // a flat face covers nothing
    if (twiceArea > 0.0) {
        cairo_move_to(cr, nodes[0]->x, nodes[0]->y);
        for (std::size_t i = 1; i < n; ++i) cairo_line_to(cr, nodes[i]->x, nodes[i]->y);
    } else {
        // A negative sum means the nodes run the other way, so they are written last to first.
        // Mixed directions would let overlapping faces cancel in the non-zero fill and leave gaps
        // in the sides.
        cairo_move_to(cr, nodes[n - 1]->x, nodes[n - 1]->y);
        for (std::size_t i = n - 1; i-- > 0;) cairo_line_to(cr, nodes[i]->x, nodes[i]->y);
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
    // FinishSource clears currentSource when it hands the outline to sourcePaths, so this frees
    // just an outline whose walk was never ended.
    delete currentSource;
    delete faces_;
}

// Walks the object's outline once and gathers two things: the side faces in faces_ and the
// untouched outline in sourcePaths. Returns false for a null object or one without a path list,
// before any earlier faces are dropped.
bool CQZ_MivoTranslateCurve_Extrude::TranslateObject(CQZ_MivoObject* object) {
    if (object == nullptr) return false;
    const CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    if (list == nullptr) return false;
    BeginTranslation();
    // The bounds start inside out, so the first point given to Widen sets all four. If no face is
    // added, minX stays above maxX, which RenderSilhouette uses to detect that case.
    minX = minY = 99999999.0;
    maxX = maxY = -99999999.0;
    delete faces_;
    faces_ = new CQZ_MivoPathList;
    output = faces_;
    for (const BEZIER_PATH* path : list->paths) TranslatePath(path);
    // Must come before the faces are used: the last straight run and the last source outline are
    // still pending until this call.
    EndTranslation();
    output = nullptr;
    return true;
}

// Called when a new sub-path begins and at the end of the walk; without a pending outline it does
// nothing.
void CQZ_MivoTranslateCurve_Extrude::FinishSource() {
    if (currentSource == nullptr) return;
    currentSource->DetectClosed();
    sourcePaths.AddPath(currentSource);
    currentSource = nullptr;
}

// The input calls are recorded first and then passed to the base class, which drives the output
// side. The front face therefore keeps its whole lines and curves, while the side faces are built
// from the cut pieces.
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
    FlushRun();
    FinishSource();
    return true;
}

// The pending run ends at faceStartX, faceStartY, so it has to be flushed before these are
// overwritten; otherwise the last face of the previous sub-path would stretch to the new start.
void CQZ_MivoTranslateCurve_Extrude::BeginOutputPath(double x, double y) {
    FlushRun();
    faceStartX = x;
    faceStartY = y;
}

void CQZ_MivoTranslateCurve_Extrude::Widen(double x, double y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
}

// Pushes both ends of the segment and joins them into one quadrilateral. With 96 units per inch, a
// parallel offset of 1, 1 and a depth of 0.5, the segment (0,0)-(10,0) gets the far side
// (48,48)-(58,48). The bounds take in all four corners, so the bitmap has room for the pushed side
// too.
void CQZ_MivoTranslateCurve_Extrude::AddFace(double px, double py, double qx, double qy) {
    double qx2 = qx, qy2 = qy, px2 = px, py2 = py;
    ProjectExtrusion(qx2, qy2, pushLength);
    ProjectExtrusion(px2, py2, pushLength);
    if (faces_ != nullptr) {
        auto* face = new BEZIER_PATH;
        face->MoveTo(px, py);
        face->LineTo(qx, qy);
        face->LineTo(qx2, qy2);
        face->LineTo(px2, py2);
        face->LineTo(px, py);
        face->closed = 1;
        faces_->AddPath(face);
    }
    Widen(px, py);
    Widen(qx, qy);
    Widen(qx2, qy2);
    Widen(px2, py2);
}

void CQZ_MivoTranslateCurve_Extrude::FlushRun() {
    if (!runOpen_) return;
    AddFace(runStartX_, runStartY_, faceStartX, faceStartY);
    runOpen_ = false;
}

// The face start is the current end of the output path and the run start is where the present
// straight stretch began. A segment either lengthens that stretch or closes it and opens a new
// one, so a face is added one step late, by FlushRun.
void CQZ_MivoTranslateCurve_Extrude::OutputLineTo(double x, double y) {
    // The bisected pieces of one straight line continue each other: their
    // faces make one face (the push is affine), so the run is extended and
    // its face added once the direction changes.
    if (runOpen_) {
        const double ax = faceStartX - runStartX_, ay = faceStartY - runStartY_;
        const double bx = x - faceStartX, by = y - faceStartY;
        // The cross product measures the turn and the dot product the sense, with a tolerance
        // relative to the squared lengths. After (10,0), a piece (5,0) gives cross 0 and dot 50
        // and extends the run; (5,0.001) gives cross 0.01 against a limit of about 1.25e-7 and
        // starts a new one. A piece that doubles back has a negative dot and must not be merged,
        // since the run would shrink and lose area already swept.
        const double cross = ax * by - ay * bx;
        const double dot = ax * bx + ay * by;
        if (dot > 0.0 && std::fabs(cross) <= 1e-9 * (ax * ax + ay * ay + bx * bx + by * by)) {
            faceStartX = x;
            faceStartY = y;
            return;
        }
        FlushRun();
    }
    runStartX_ = faceStartX;
    runStartY_ = faceStartY;
    runOpen_ = true;
    faceStartX = x;
    faceStartY = y;
}

// A curve piece is swept as the three sides of its control polygon, which is close enough because
// the step keeps pieces short. Sides that lie in one line still merge into a single run.
void CQZ_MivoTranslateCurve_Extrude::OutputCurveTo(double c1x, double c1y, double c2x, double c2y,
                                                   double x, double y) {
    OutputLineTo(c1x, c1y);
    OutputLineTo(c2x, c2y);
    OutputLineTo(x, y);
}

void CQZ_MivoTranslateCurve_Extrude::ProjectExtrusion(double& x, double& y, double amount) {
    // With no push the far side equals the near side; such faces have no area and are left out of
    // the painting, so the silhouette is the front face alone.
    if (amount == 0.0) return;
    const double k = pushLength / INTERNAL_UNITS_PER_INCH;
    if (perspective) {
        depthUnits = INTERNAL_UNITS_PER_INCH;
        // Moves the point k / (1 + k) of the way to the vanishing point. For a depth of one inch k
        // is 1, so x = 0 with the vanishing point at 96 lands on 48. The same k holds for every
        // point, so straight lines stay straight.
        x = (x + k * vanishX) / (1.0 + k);
        y = (y + k * vanishY) / (1.0 + k);
    } else {
        x += k * vanishX;
        y += k * vanishY;
    }
}

// --- The maker --------------------------------------------------------------------

bool CQZ_MivoFxExtrudeMaker::RenderSilhouette(CQZ_MivoTranslateCurve_Extrude& translator,
                                              EXTRUDE_RASTER& raster) {
    if (translator.Faces() == nullptr) return false;
    // No face (an outline of single points): the front face alone is painted.
    if (translator.minX > translator.maxX) {
        for (const BEZIER_PATH* path : translator.sourcePaths.paths)
            for (const PATH_NODE* node : path->nodes) translator.Widen(node->x, node->y);
    }
    // Rounded down to whole units so that the integer origin below holds the same value. A minX of
    // 10.4 gives floor(-39.6) = -40; the up to one unit this takes from the far border is covered
    // by the margin.
    const double left = std::floor(translator.minX - kRenderMargin);
    const double top = std::floor(translator.minY - kRenderMargin);
    const double fullWidth = std::max(1.0, translator.maxX - translator.minX + 2 * kRenderMargin);
    const double fullHeight = std::max(1.0, translator.maxY - translator.minY + 2 * kRenderMargin);
    // Non-finite sizes and far-off origins are refused here because the casts to 32-bit integers
    // below are defined just for values that fit.
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(fullWidth) ||
        !std::isfinite(fullHeight) || std::fabs(left) > 1.0e9 || std::fabs(top) > 1.0e9) {
        return false;
    }
    // The smallest limit wins, and 1.0 keeps small bodies from being enlarged. A width of 64000
    // with a height of 100 gives 0.5 from the side limit, although its 6.4 million pixels are
    // within the area limit.
    const double scale = std::min({1.0, kMaxRenderSide / fullWidth, kMaxRenderSide / fullHeight,
                                   std::sqrt(kMaxRenderPixels / (fullWidth * fullHeight))});
    const int width = static_cast<int>(std::clamp(std::ceil(fullWidth * scale), 1.0, kMaxRenderSide));
    const int height =
        static_cast<int>(std::clamp(std::ceil(fullHeight * scale), 1.0, kMaxRenderSide));
    translator.originX = static_cast<std::int32_t>(left);
    translator.originY = static_cast<std::int32_t>(top);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // cairo returns an error surface rather than null, so the status is tested, and the error
    // surface is released like any other.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    // The tracer takes every pixel as ink or paper: no shades are needed,
    // and filling without them is several times quicker.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    // cairo applies the later call to the points first, so a point lands on (x - left) * scale.
    // TraceSilhouette undoes the two steps in reverse order.
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -left, -top);
    // The side faces as one non-zero fill, each face turned the same way
    // round: overlapping faces add up instead of cancelling out, as if each
    // were filled on its own.
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (const BEZIER_PATH* face : translator.Faces()->paths) AddFaceToCairo(cr, *face);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgb(cr, 1.0, 0.0, 0.0);
    // All source outlines go into one even-odd fill, so inner outlines stay open as holes. The red
    // covers only the front face itself, and sides already painted behind a hole remain in the
    // silhouette.
    for (const BEZIER_PATH* path : translator.sourcePaths.paths) AddPathToCairo(cr, *path);
    cairo_fill(cr);
    // Pending drawing has to reach the pixel memory before it is read directly below.
    cairo_surface_flush(surface);
    // A cairo context keeps its first error, so this one test covers all the drawing calls above.
    const bool painted = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    if (!painted) {
        cairo_surface_destroy(surface);
        return false;
    }

    // One dark silhouette: what the file tracer takes as ink (the red front
    // face and the black sides) becomes 0 in the mask.
    TRACE_PARAMS params;
    InitTraceParams(params);
    // The limit applies to the sum of the three channels, 0 to 765. With a blackLevel of 0.5 it
    // would be 382: black sums to 0 and red to 255, both ink, while white sums to 765 and stays
    // paper. Red counts as ink only while the limit is at least 255.
    const int limit = static_cast<int>(3.0 * 255.0 * params.blackLevel);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    raster.mask.assign(static_cast<std::size_t>(width) * height, 255);
    for (int y = 0; y < height; ++y) {
        // Rows are found by cairo's stride in bytes, which may be longer than the pixels need,
        // whereas the mask is packed at width bytes a row. Each pixel is a native 32-bit value, so
        // the shifts work in either byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        std::uint8_t* out = raster.mask.data() + std::size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const int sum = int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
            if (sum <= limit) out[x] = 0;
        }
    }
    // The pixel data belongs to the surface, so it can go only now that the mask is filled.
    cairo_surface_destroy(surface);
    raster.width = width;
    raster.height = height;
    raster.scale = scale;
    raster.left = left;
    raster.top = top;
    return true;
}

CQZ_MivoObject* CQZ_MivoFxExtrudeMaker::TraceSilhouette(const EXTRUDE_RASTER& raster) {
    // The mask must hold exactly one byte per pixel, because the tracer is given the width as the
    // row length.
    if (raster.width <= 0 || raster.height <= 0 ||
        raster.mask.size() != std::size_t(raster.width) * std::size_t(raster.height)) {
        return nullptr;
    }
    TRACE_PARAMS params;
    InitTraceParams(params);
    params.alphaMax = kExtrudeCornerThreshold;
    params.regionLeft = params.regionTop = 0;
    params.regionRight = raster.width;
    params.regionBottom = raster.height;
    params.previewOnly = 0;
    CQZ_TraceBitmap4 tracer;
    if (tracer.TraceToShapes(raster.mask.data(), raster.width, raster.height, 8, raster.width,
                             params) != TRACE_DONE ||
        tracer.result == nullptr) {
        return nullptr;
    }
    // Takes over the traced result, so the return for an empty outline below frees it.
    std::unique_ptr<CQZ_MivoObject> body(tracer.result);
    if (!HasOutline(body.get())) return nullptr;
    // Back to full size before the move, since left and top are in unscaled units: a scale of 0.5
    // gives a factor of 2. Translate is given inches, hence the division; a left of -40 units is
    // passed as about -0.417.
    if (raster.scale != 1.0) body->Scale(1.0 / raster.scale, 1.0 / raster.scale, TRANSFORM_COMMIT);
    body->Translate(raster.left / INTERNAL_UNITS_PER_INCH, raster.top / INTERNAL_UNITS_PER_INCH,
                    TRANSFORM_COMMIT);
    return body.release();
}

CQZ_MivoObject* CQZ_MivoFxExtrudeMaker::RenderAndTrace(
    CQZ_MivoTranslateCurve_Extrude& translator) {
    EXTRUDE_RASTER raster;
    if (!RenderSilhouette(translator, raster)) return nullptr;
    return TraceSilhouette(raster);
}

void CQZ_MivoFxExtrudeMaker::SetUpTranslator(CQZ_MivoTranslateCurve_Extrude& translator,
                                             const EXTRUDE_SETTINGS& settings) {
    // In perspective the vanishing point is an absolute position: a box from 2 to 4 inches with an
    // offset of 1 gives (3 + 1) * 96 = 384. Otherwise the same fields hold a plain direction,
    // which ProjectExtrusion scales by the depth in inches.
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
    translator.step = kExtrudeStep;
}

bool CQZ_MivoFxExtrudeMaker::ExtrudeObject(CQZ_MivoObject* object,
                                           const EXTRUDE_SETTINGS& settings,
                                           std::vector<CQZ_MivoObject*>& results) {
    if (object == nullptr) return false;
    if (!object->children.empty()) {
        // A group passes the work to its children and reports true whatever they give, so one
        // failing leaf does not stop the rest.
        for (CQZ_MivoObject* child : object->children) ExtrudeObject(child, settings, results);
        return true;
    }
    // A fresh translator for each leaf keeps the faces, source outlines and bounds of one leaf out
    // of the next.
    CQZ_MivoTranslateCurve_Extrude translator;
    SetUpTranslator(translator, settings);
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
    // These pointers are borrowed from the trees in results, which still own them. One traced
    // result can hold several bodies, so the count here may exceed the number of results.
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
        // Ownership has passed to made, so the list is emptied.
        results.clear();
        if (made != nullptr && settings.removeForeground) {
            // UniteSources gives null for a single outline, and then the first non-null source
            // cuts on its own. The sources are not owned here; only the united shape is freed.
            std::unique_ptr<CQZ_MivoObject> united(UniteSources(objects));
            CQZ_MivoObject* cutter = united != nullptr ? united.get() : nullptr;
            if (cutter == nullptr)
                for (CQZ_MivoObject* object : objects)
                    if (object != nullptr && cutter == nullptr) cutter = object;
            if (cutter != nullptr) {
                // The order of the arguments matters: the cutter comes first and is taken away
                // from the body. A null result leaves the uncut body in place.
                if (CQZ_MivoObject* cut =
                        ClipperBooleanPair(cutter, made, CLIPPER_PAIR_SECOND_MINUS_FIRST, false)) {
                    delete made;
                    made = cut;
                }
            }
        }
    } else {
        // The union must be built before releaseAll, which deletes the trees the bodies point
        // into.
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
    // The colour goes to stroke and fill alike; outlineOnly merely switches the fill type to 0.
    made->fillType = settings.outlineOnly ? 0 : 1;
    made->SetStrokeColor(settings.color);
    made->SetFillColor(settings.color);
    return made;
}
