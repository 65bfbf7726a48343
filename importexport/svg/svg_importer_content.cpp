// The importer's handlers that give an element its outline, fill, stroke and
// cut settings, and that make text groups, pictures, clip and mask groups.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"
#include "geometry/math/matrix.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "importexport/svg/svg_dash_offset.h"
#include "importexport/svg/svg_element.h"
#include "importexport/svg/svg_id_table.h"
#include "importexport/svg/svg_importer.h"
#include "importexport/svg/svg_parse_context.h"
#include "importexport/svg/svg_parser.h"
#include "importexport/svg/svg_pattern.h"
#include "importexport/svg/svg_text_kerning.h"
#include "importexport/svg/svg_transform.h"
#include "model/group/group.h"
#include "model/kinds/image.h"
#include "model/kinds/picture.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_pattern.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/transform_flags.h"
#include "model/render/gradient.h"
#include "shapeops/object_stroke_path.h"
#include "model/services/model_services.h"
#include "model/services/user_stroke_set.h"
#include "model/text/font_cache.h"
#include "model/text/font_info.h"
#include "model/text/glyph.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"
#include "model/text/text_outlines.h"
#include "platform/fonts/font_catalog.h"

namespace {

constexpr double kSvgCircleK = 2 * 0.2761423749154;
constexpr double kSvgArcSegment = 1.5717963267948964;

CQZ_Color SvgRgb(std::uint32_t rgb) {
    CQZ_Color c{};
    c.red = ((rgb >> 16) & 0xFF) / 255.0;
    c.green = ((rgb >> 8) & 0xFF) / 255.0;
    c.blue = (rgb & 0xFF) / 255.0;
    c.alpha = 1.0;
    c.model = COLOR_MODEL_RGB;
    return c;
}

CQZ_Color SvgWhite() {
    return SvgRgb(0xFFFFFF);
}

// Reads ".digits" into value; false when there is no dot, no digit or zero.
bool ReadPerfNumber(const char*& p, int& value) {
    if (*p != '.') return false;
    ++p;
    long long v = 0;
    int taken = 0;
    while (*p >= '0' && *p <= '9') {
        if (taken < 31 && v < 100000000) v = v * 10 + (*p - '0');
        ++taken;
        ++p;
    }
    if (taken == 0 || v == 0) return false;
    value = static_cast<int>(v);
    return true;
}

// UTF-8 into code points; a broken sequence gives U+FFFD per byte.
std::vector<char32_t> DecodeSvgUtf8(const char* text) {
    std::vector<char32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        const unsigned char b = *p;
        int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        char32_t code = extra == 0   ? b
                        : extra == 1 ? (b & 0x1F)
                        : extra == 2 ? (b & 0x0F)
                                     : (b & 0x07);
        bool ok = extra >= 0;
        for (int i = 1; ok && i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                ok = false;
            else
                code = (code << 6) | (p[i] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++p;
            continue;
        }
        out.push_back(code);
        p += extra + 1;
    }
    return out;
}

int CountAnchors(const BEZIER_PATH& path) {
    int anchors = 0;
    for (const PATH_NODE* node : path.nodes)
        if (node->kind == NODE_ANCHOR) ++anchors;
    return anchors;
}

bool IsGenericSvgFamily(const std::string& name) {
    static const char* const kGeneric[] = {"serif", "sans-serif", "monospace", "cursive",
                                           "fantasy"};
    for (const char* generic : kGeneric)
        if (name == generic) return true;
    return false;
}

// The families fontconfig answers for the generic names: a name it maps to
// one of them has no face of its own or a metric alias, only a style.
bool IsGenericSvgFamilyFace(const std::u16string& family) {
    for (const char16_t* generic : {u"serif", u"sans-serif", u"monospace"}) {
        platform::FONT_FACE_REQUEST request;
        request.family = generic;
        platform::FONT_FACE_LOCATION location;
        if (platform::MatchFontFace(request, location) && location.family == family) return true;
    }
    return false;
}

// Puts `object` just above `sibling` among its parent's children; deletes
// it and answers false where it cannot go there.
bool InsertAbove(CQZ_MivoObject& sibling, CQZ_MivoObject* object) {
    CQZ_MivoObject* parent = sibling.parent;
    if (parent == nullptr) {
        delete object;
        return false;
    }
    const CHILD_LIST& siblings = parent->children;
    const int index = static_cast<int>(std::find(siblings.begin(), siblings.end(), &sibling) -
                                       siblings.begin() + 1);
    if (!parent->InsertChild(object, index)) {
        delete object;
        return false;
    }
    return true;
}

// A copy of the element's outline and properties, placed just above it
// among its siblings; null when it has no parent or the copy fails.
CQZ_MivoObject* InsertCopyAbove(CQZ_MivoObject& element) {
    if (element.parent == nullptr) return nullptr;
    CQZ_MivoObject* copy = element.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES);
    if (copy == nullptr || !InsertAbove(element, copy)) return nullptr;
    return copy;
}

// The scale of the innermost transform alone: a stroke width as drawn on the
// page, which an outline has had only its own transform of, times this over
// the whole stack's scale is the width the enclosing transforms map later.
double InnermostScale(const std::vector<MATRIX_3X3>& matrices) {
    if (matrices.empty()) return 1;
    const MATRIX_3X3& m = matrices.back();
    return std::sqrt(std::fabs(m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0]));
}

FONT_INFO* FindSvgFont(const std::string& families) {
    FONT_CACHE* cache = g_currentFontCache;
    if (cache == nullptr) return nullptr;
    std::u16string defaultFamily;
    bool defaultKnown = false;
    // A name answered only by a generic family's face yields to a later
    // name with a face or metric alias of its own.
    FONT_INFO* styleOnly = nullptr;
    std::size_t start = 0;
    while (start <= families.size()) {
        std::size_t comma = families.find(',', start);
        if (comma == std::string::npos) comma = families.size();
        std::string name = families.substr(start, comma - start);
        const auto notSpace = [](unsigned char ch) { return !std::isspace(ch); };
        name.erase(name.begin(), std::find_if(name.begin(), name.end(), notSpace));
        name.erase(std::find_if(name.rbegin(), name.rend(), notSpace).base(), name.end());
        if (name.size() > 2 && (name.front() == '\'' || name.front() == '"') &&
            name.back() == name.front())
            name = name.substr(1, name.size() - 2);
        start = comma + 1;
        if (name.empty()) continue;
        const CQZ_String wide = CQZ_String::FromUtf8(name);
        if (FONT_INFO* font = cache->FindByName(wide.c_str())) return font;
        // A metric alias of fontconfig ("Arial" as Liberation Sans) counts;
        // the default font it answers for any unknown name does not.
        if (!defaultKnown) {
            platform::FONT_FACE_LOCATION location;
            platform::FONT_FACE_REQUEST request;
            request.family = u"zz-no-such-family";
            if (platform::MatchFontFace(request, location)) defaultFamily = location.family;
            defaultKnown = true;
        }
        platform::FONT_FACE_REQUEST request;
        request.family = wide.c_str();
        platform::FONT_FACE_LOCATION location;
        if (!platform::MatchFontFace(request, location)) continue;
        const bool generic = IsGenericSvgFamily(name);
        if (location.family == defaultFamily && !generic) continue;
        FONT_INFO* font = cache->FindByName(location.family);
        if (font == nullptr) continue;
        if (generic || !IsGenericSvgFamilyFace(location.family)) return font;
        if (styleOnly == nullptr) styleOnly = font;
    }
    return styleOnly != nullptr ? styleOnly : cache->FindFallbackFont();
}

}  // namespace

void CQZ_MivoObjectImporterSvg::ApplySpecialNames(std::string& name) {
    static const char* const kNames[] = {".SCORE", ".DRAW", ".P2CP", ".P2CC", ".PERF", ".REGMARKS"};
    for (const char* special : kNames) {
        const std::size_t at = name.find(special);
        if (at == std::string::npos) continue;
        DASH_PATTERN dash;
        if (std::strcmp(special, ".SCORE") == 0) {
            dash.lengths[0] = dash.lengths[1] = 4;
            SetDash(dash, true);
        } else if (std::strcmp(special, ".DRAW") == 0) {
            element_->SetCutDrawType(CUT_DRAW_TYPE_DRAW);
        } else if (std::strcmp(special, ".P2CP") == 0) {
            element_->SetCutDrawType(CUT_DRAW_TYPE_PRINTCUT_PRINT);
        } else if (std::strcmp(special, ".P2CC") == 0) {
            element_->SetCutDrawType(CUT_DRAW_TYPE_PRINTCUT_CUT);
        } else if (std::strcmp(special, ".PERF") == 0) {
            const char* p = name.c_str() + at + 5;
            int length = 0, gap = 0;
            if (std::strlen(p) >= 2 && ReadPerfNumber(p, length) && ReadPerfNumber(p, gap)) {
                dash.lengths[0] = static_cast<int>(length * 96.0 / 72.0 + 0.5);
                dash.lengths[1] = static_cast<int>(gap * 96.0 / 72.0 + 0.5);
            } else {
                dash.lengths[0] = dash.lengths[1] = 4;
            }
            SetDash(dash, true);
        } else {
            regMarks_ = element_;
            return;
        }
        name.erase(at);
        return;
    }
}

void CQZ_MivoObjectImporterSvg::SetDash(const DASH_PATTERN& source, bool fromName) {
    // Objects never own their pattern: without the user's stroke set there
    // is nothing to point at, and the shape keeps a plain stroke.
    CQZ_UserStrokeSet* set = ModelServices().userStrokeSet;
    if (set == nullptr || element_ == nullptr) return;
    DASH_PATTERN dash = source;
    if (fromName)
        dash.Normalize();
    else
        dash.custom = 1;
    DASH_PATTERN* shared = set->Find(dash);
    if (shared == nullptr) shared = set->Add(dash);
    element_->SetCustomStroke(shared, true);
}

void CQZ_MivoObjectImporterSvg::FinishCurrentPath(bool detectClosed) {
    if (element_ == nullptr) return;
    CQZ_MivoPathList& list = element_->outline;
    BEZIER_PATH* path = list.currentPath;
    if (path == nullptr) return;
    if (StretchSquareCappedDot(*path)) {
        list.EndCurrentPath(END_PATH_NONE);
        return;
    }
    if (detectClosed) path->DetectClosed();
    // SVG fills an open subpath as if it were closed: one that is filled and
    // not stroked is an area its author drew, so it comes in closed (a
    // stroked one keeps its open end, the stroke shows it).
    int fill = FILL_TYPE_NONE, stroke = STROKE_TYPE_NONE;
    element_->GetFillType(fill);
    element_->GetStrokeType(stroke);
    if (path->closed == 0 && fill != FILL_TYPE_NONE && stroke == STROKE_TYPE_NONE &&
        CountAnchors(*path) > 2)
        path->Close();
    list.EndCurrentPath(END_PATH_NONE);
}

bool CQZ_MivoObjectImporterSvg::StretchSquareCappedDot(BEZIER_PATH& path) {
    // A subpath that goes nowhere shows its caps; the drawing library draws
    // round ones but not square ones, which have no direction. A step along
    // the user space's x axis, too short to see, gives them theirs.
    int strokeType = STROKE_TYPE_NONE, cap = 0;
    element_->GetStrokeType(strokeType);
    element_->GetStrokeCap(cap);
    if (strokeType == STROKE_TYPE_NONE || cap != 2 || path.closed || CountAnchors(path) < 2)
        return false;
    const PATH_NODE* first = path.nodes.front();
    for (const PATH_NODE* node : path.nodes)
        if (node->x != first->x || node->y != first->y) return false;
    const SVG_IMPORT_STYLE* s = TopStyle();
    const double width = s != nullptr ? SvgUserUnits(s->strokeWidth) : 0.0;
    if (!(width > 0.0) || !std::isfinite(width)) return false;
    PATH_NODE* last = path.nodes.back();
    last->x += width * 1e-3;
    last->storedX = last->x;
    path.MarkStoredChanged();
    return true;
}

// SVG fills an open subpath as if it were closed and strokes it open; the
// design fills closed outlines only, so a filled and stroked element with an
// open subpath comes in as its fill, closed, under a copy that keeps the
// stroke.
void CQZ_MivoObjectImporterSvg::FillOpenOutlines(CQZ_MivoObject& element) {
    if (element.fillType != FILL_TYPE_COLOR && element.fillType != FILL_TYPE_GRADIENT) return;
    std::vector<BEZIER_PATH*> open;
    // An open subpath with an area: three anchors, or two and a curve.
    for (BEZIER_PATH* path : element.outline.paths) {
        const int anchors = CountAnchors(*path);
        if (path->closed == 0 && (anchors > 2 || (anchors == 2 && path->nodes.size() > 2)))
            open.push_back(path);
    }
    if (open.empty()) return;
    if (element.strokeType != STROKE_TYPE_NONE) {
        CQZ_MivoObject* stroke = InsertCopyAbove(element);
        if (stroke == nullptr) return;
        stroke->SetFillType(FILL_TYPE_NONE);
        element.SetStrokeType(STROKE_TYPE_NONE);
    }
    for (BEZIER_PATH* path : open) path->Close();
}

void CQZ_MivoObjectImporterSvg::MoveTo(double x, double y) {
    if (element_ == nullptr) return;
    ApplyStyle();
    if (element_ == nullptr) return;
    FinishCurrentPath(true);
    element_->outline.MoveTo(x, y, END_PATH_NONE);
}

void CQZ_MivoObjectImporterSvg::LineTo(double x, double y) {
    if (element_ == nullptr || element_->outline.currentPath == nullptr) return;
    element_->outline.LineTo(x, y);
}

void CQZ_MivoObjectImporterSvg::CurveTo(double x1, double y1, double x2, double y2, double x,
                                        double y) {
    if (element_ == nullptr || element_->outline.currentPath == nullptr) return;
    element_->outline.currentPath->CurveTo(x1, y1, x2, y2, x, y);
}

void CQZ_MivoObjectImporterSvg::QuadraticCurveTo(double x1, double y1, double x, double y) {
    if (element_ == nullptr || element_->outline.currentPath == nullptr) return;
    element_->outline.currentPath->QuadTo(x1, y1, x, y);
}

void CQZ_MivoObjectImporterSvg::ClosePath() {
    if (element_ == nullptr || element_->outline.currentPath == nullptr) return;
    element_->outline.currentPath->Close();
    element_->outline.EndCurrentPath(END_PATH_NONE);
}

void CQZ_MivoObjectImporterSvg::ArcTo(double rx, double ry, double rotation, int largeArc,
                                      int sweep, double x, double y) {
    if (element_ == nullptr) return;
    BEZIER_PATH* path = element_->outline.currentPath;
    if (path == nullptr) return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    double x0 = 0, y0 = 0;
    if (const PATH_NODE* last = path->LastNode()) {
        x0 = last->x;
        y0 = last->y;
    }
    if (rx == 0 || ry == 0 || !std::isfinite(rx) || !std::isfinite(ry)) {
        path->LineTo(x, y);  // a flat arc is its chord
        return;
    }
    const double phi = rotation * 0.017453292519943295;
    const double c = std::cos(phi), s = std::sin(phi);
    const double x1p = c * (x0 - x) / 2 + s * (y0 - y) / 2;
    const double y1p = c * (y0 - y) / 2 - s * (x0 - x) / 2;
    const double L = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
    if (L > 1) {
        rx *= std::sqrt(L);
        ry *= std::sqrt(L);
    }
    const double dx = (c / rx) * x + (s / rx) * y, dy = (-s / ry) * x + (c / ry) * y;
    const double ex = (c / rx) * x0 + (s / rx) * y0, ey = (-s / ry) * x0 + (c / ry) * y0;
    const double d2 = (dx - ex) * (dx - ex) + (dy - ey) * (dy - ey);
    if (d2 == 0) return;  // start equals end: no arc
    double h = 1 / d2 - 0.25;
    if (h < 0) h = 0;
    double sf = std::sqrt(h);
    if ((largeArc != 0) == (sweep != 0)) sf = -sf;
    const double cx = (dx + ex) / 2 + sf * -(dy - ey), cy = (dy + ey) / 2 + sf * (dx - ex);
    const double t1 = std::atan2(ey - cy, ex - cx);
    double dt = std::atan2(dy - cy, dx - cx) - t1;
    if (dt < 0 && sweep != 0)
        dt += 2 * M_PI;
    else if (dt > 0 && sweep == 0)
        dt -= 2 * M_PI;
    const int n = static_cast<int>(std::ceil(std::fabs(dt) / kSvgArcSegment));
    const auto back = [&](double u, double v, double& ox, double& oy) {
        ox = rx * c * u - ry * s * v;
        oy = rx * s * u + ry * c * v;
    };
    for (int i = 0; i < n; ++i) {
        const double a = t1 + i * dt / n, b = t1 + (i + 1) * dt / n;
        const double k =
            2.6666666666666665 * std::pow(std::sin((b - a) / 4), 2) / std::sin((b - a) / 2);
        double p1x, p1y, p2x, p2y, p3x, p3y;
        back(std::cos(a) - k * std::sin(a) + cx, std::sin(a) + k * std::cos(a) + cy, p1x, p1y);
        back(std::cos(b) + k * std::sin(b) + cx, std::sin(b) - k * std::cos(b) + cy, p2x, p2y);
        back(std::cos(b) + cx, std::sin(b) + cy, p3x, p3y);
        path->CurveTo(p1x, p1y, p2x, p2y, p3x, p3y);
    }
}

void CQZ_MivoObjectImporterSvg::RenderLine(double x1, double y1, double x2, double y2) {
    if (element_ == nullptr) return;
    ApplyStyle();
    if (element_ == nullptr) return;
    FinishCurrentPath(true);
    element_->outline.MoveTo(x1, y1, END_PATH_NONE);
    element_->outline.LineTo(x2, y2);
}

void CQZ_MivoObjectImporterSvg::RenderEllipse(double cx, double cy, double rx, double ry) {
    if (element_ == nullptr) return;
    ApplyStyle();
    if (element_ == nullptr) return;
    FinishCurrentPath(true);
    const double k = kSvgCircleK;
    element_->outline.MoveTo(cx - rx, cy, END_PATH_NONE);
    BEZIER_PATH* p = element_->outline.currentPath;
    p->CurveTo(cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry);
    p->CurveTo(cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy);
    p->CurveTo(cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry);
    p->CurveTo(cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy);
    p->Close();
    element_->outline.EndCurrentPath(END_PATH_NONE);
}

void CQZ_MivoObjectImporterSvg::RenderRect(const SVG_LENGTH& x, const SVG_LENGTH& y,
                                           const SVG_LENGTH& width, const SVG_LENGTH& height,
                                           const SVG_LENGTH& rx, const SVG_LENGTH& ry) {
    if (element_ == nullptr) return;
    ApplyStyle();
    if (element_ == nullptr) return;
    FinishCurrentPath(true);
    double w = SvgUserUnits(width), h = SvgUserUnits(height);
    double cornerX = SvgUserUnits(rx), cornerY = SvgUserUnits(ry);
    if ((width.unit == SVG_UNIT_PERCENT || rx.unit == SVG_UNIT_PERCENT ||
         ry.unit == SVG_UNIT_PERCENT) &&
        hasViewBox_) {
        if (parser_ != nullptr && parser_->Context() != nullptr && parser_->Context()->root &&
            parser_->Context()->root->group)
            rootViewBox_ = parser_->Context()->root->group->viewBox;
        if (width.unit == SVG_UNIT_PERCENT) {
            w = w / 100 * rootViewBox_.width;
            h = h / 100 * rootViewBox_.height;
        }
        if (rx.unit == SVG_UNIT_PERCENT) cornerX = cornerX / 100 * rootViewBox_.width;
        if (ry.unit == SVG_UNIT_PERCENT) cornerY = cornerY / 100 * rootViewBox_.height;
    }
    const double left = SvgUserUnits(x), top = SvgUserUnits(y);
    CQZ_MivoPathList& list = element_->outline;
    // A corner's radii are at most half the side each; either of none
    // leaves the corners square.
    cornerX = std::min(cornerX, w / 2);
    cornerY = std::min(cornerY, h / 2);
    if (!(cornerX > 0 && cornerY > 0)) {
        list.MoveTo(left, top, END_PATH_NONE);
        list.LineTo(left + w, top);
        list.LineTo(left + w, top + h);
        list.LineTo(left, top + h);
        list.currentPath->Close();
        list.EndCurrentPath(END_PATH_NONE);
        return;
    }
    // Each corner a quarter ellipse, from the top edge's start on, the way
    // round the square rectangle goes.
    const double kx = kSvgCircleK * cornerX, ky = kSvgCircleK * cornerY;
    const double right = left + w, bottom = top + h;
    list.MoveTo(left + cornerX, top, END_PATH_NONE);
    BEZIER_PATH* p = list.currentPath;
    list.LineTo(right - cornerX, top);
    p->CurveTo(right - cornerX + kx, top, right, top + cornerY - ky, right, top + cornerY);
    list.LineTo(right, bottom - cornerY);
    p->CurveTo(right, bottom - cornerY + ky, right - cornerX + kx, bottom, right - cornerX, bottom);
    list.LineTo(left + cornerX, bottom);
    p->CurveTo(left + cornerX - kx, bottom, left, bottom - cornerY + ky, left, bottom - cornerY);
    list.LineTo(left, top + cornerY);
    p->CurveTo(left, top + cornerY - ky, left + cornerX - kx, top, left + cornerX, top);
    p->Close();
    list.EndCurrentPath(END_PATH_NONE);
}

void CQZ_MivoObjectImporterSvg::ApplyStyle() {
    SVG_IMPORT_STYLE* s = TopStyle();
    if (s == nullptr || element_ == nullptr) return;
    CQZ_MivoObject* e = element_;
    // The element's own fill-opacity arrives after it begins.
    e->SetFillAlpha(s->fillOpacity * s->elementOpacity);
    switch (s->fillPaint.kind) {
    case SVG_PAINT_NONE:
        e->SetFillType(FILL_TYPE_NONE);
        e->SetFillColor(SvgWhite());
        break;
    case SVG_PAINT_COLOR:
        e->SetFillColor(SvgRgb(s->fillPaint.color.rgb));
        e->SetFillType(FILL_TYPE_COLOR);
        break;
    case SVG_PAINT_GRADIENT: {
        const SVG_GRADIENT* g = s->fillPaint.gradient;
        if (g == nullptr) break;
        ApplyGradientFill(*e, *g);
        // Bounding-box units and spreads need the whole outline: set again
        // at the end.
        if ((g->units == SVG_UNITS_BOUNDING_BOX || g->spread != 0) && !Elements().empty() &&
            Elements().back() == e &&
            std::find(boxGradients_.begin(), boxGradients_.end(), std::pair{e, g}) ==
                boxGradients_.end())
            boxGradients_.emplace_back(e, g);
        break;
    }
    case SVG_PAINT_PATTERN:
        if (s->fillPaint.pattern != nullptr && ResolveSvgPattern(*s->fillPaint.pattern).IsEmpty()) {
            // A tile of no area: the paint's fallback colour, or nothing.
            const bool colour = s->fillPaint.fallbackKind == SVG_PAINT_COLOR;
            e->SetFillColor(colour ? SvgRgb(s->fillPaint.fallbackColor.rgb) : SvgWhite());
            e->SetFillType(colour ? FILL_TYPE_COLOR : FILL_TYPE_NONE);
            break;
        }
        // Built once per element: a wrapper per subpath would pile up.
        if (patternDepth_ == 0 &&
            std::find(patternApplied_.begin(), patternApplied_.end(), e) == patternApplied_.end()) {
            patternApplied_.push_back(e);
            ApplyPatternFill(s->fillPaint.pattern);
        }
        break;
    default:
        e->SetFillColor(SvgWhite());
        e->SetFillType(FILL_TYPE_COLOR);
        break;
    }
    if (element_ == nullptr) return;
    switch (s->strokePaint.kind) {
    case SVG_PAINT_NONE:
        e->SetStrokeColor(SvgWhite());
        e->SetStrokeType(STROKE_TYPE_NONE);
        break;
    case SVG_PAINT_GRADIENT:
        // Drawn as its band when the element ends; the stroke keeps its
        // width and corners for that.
        if (s->strokePaint.gradient != nullptr && !Elements().empty() &&
            Elements().back() == e &&
            std::find(strokeGradients_.begin(), strokeGradients_.end(),
                      std::pair{e, s->strokePaint.gradient}) == strokeGradients_.end())
            strokeGradients_.emplace_back(e, s->strokePaint.gradient);
        e->SetStrokeColor(SvgWhite());
        e->SetStrokeType(STROKE_TYPE_COLOR);
        e->SetStrokeAlpha(s->strokeOpacity * s->elementOpacity);
        break;
    case SVG_PAINT_COLOR:
        e->SetStrokeColor(SvgRgb(s->strokePaint.color.rgb));
        e->SetStrokeType(STROKE_TYPE_COLOR);
        e->SetStrokeAlpha(s->strokeOpacity * s->elementOpacity);
        break;
    default:
        e->SetStrokeColor(SvgWhite());
        e->SetStrokeType(STROKE_TYPE_COLOR);
        e->SetStrokeAlpha(s->strokeOpacity * s->elementOpacity);
        break;
    }
    const double scale = StrokeScale();
    if (s->strokePaint.kind != SVG_PAINT_NONE) {
        // The stroke as drawn: its width and corners, in page units.
        const double width = SvgUserUnits(s->strokeWidth) * scale;
        if (width > 0.0) {
            e->SetStrokeWidth(width);
        } else {
            e->SetStrokeColor(SvgWhite());
            e->SetStrokeType(STROKE_TYPE_NONE);
        }
        e->SetStrokeCap(s->strokeCap);
        e->SetStrokeJoin(s->strokeJoin);
        e->SetStrokeMiter(s->miterLimit);
    }
    if (!s->dashLengths.empty()) {
        // An odd list of lengths is repeated to give every dash its gap.
        std::vector<double> lengths = s->dashLengths;
        if (lengths.size() % 2 != 0) lengths.insert(lengths.end(), lengths.begin(), lengths.end());
        lengths.resize(std::min<std::size_t>(lengths.size(), kDashPatternMaxLengths) & ~1u);
        for (double& length : lengths) length = std::max(1.0, length * scale);
        // The pattern turned to start where the offset points.
        lengths = FoldSvgDashOffset(lengths, SvgUserUnits(s->dashOffset) * scale,
                                    s->strokeCap == 0, kDashPatternMaxLengths);
        DASH_PATTERN dash;
        const int n = static_cast<int>(lengths.size());
        for (int i = 0; i < n; ++i) dash.lengths[i] = lengths[i];
        dash.count = n;
        if (n > 0) SetDash(dash, false);
    }
}

double CQZ_MivoObjectImporterSvg::StrokeScale() const {
    // Each level of the stack holds its own transform; the area factors
    // multiply whatever their order.
    double area = (96.0 / resolutionX_) * (96.0 / resolutionY_);
    for (const MATRIX_3X3& m : matrices_)
        area *= std::abs(m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0]);
    return std::sqrt(area);
}

namespace {

// A repeated or reflected spread as the design can hold it: a padded ramp
// stretched over the whole periods the box reaches, its stops once per
// period (reversed in every second for a reflection). The periods from
// `first` to `last` (whole numbers, first < last) along the ramp; at most
// 64 of them and 1,024 stops, the rest padded.
void SpreadStops(CQZ_MivoGradient& gradient, const SVG_GRADIENT& g, double& first, double& last) {
    constexpr double kMaxPeriods = 64;
    const std::size_t perPeriod = g.stops.size() + 2;
    const double most =
        std::min(kMaxPeriods, std::floor(double(kMaxGradientFileStops) / perPeriod));
    if (last - first > most) {
        // The middle of the reach keeps its periods.
        const double mid = std::floor((first + last) / 2);
        first = mid - std::floor(most / 2);
        last = first + most;
    }
    const double periods = last - first;
    // Each period is whole: the colours before the first stop and after
    // the last as stops at its ends.
    std::vector<SVG_GRADIENT_STOP> period;
    period.push_back(g.stops.front());
    period.front().offset = 0;
    period.insert(period.end(), g.stops.begin(), g.stops.end());
    period.push_back(g.stops.back());
    period.back().offset = 1;
    gradient.ClearStops();
    for (double k = first; k < last; ++k) {
        const bool reversed = g.spread == 2 && std::fmod(std::fabs(k), 2.0) == 1.0;
        // A repeat starts afresh a hair after the period before ends.
        const double start = (k - first) / periods + (k > first && g.spread == 1 ? 1e-5 : 0);
        for (std::size_t i = 0; i < period.size(); ++i) {
            const SVG_GRADIENT_STOP& stop = period[reversed ? period.size() - 1 - i : i];
            const double offset = reversed ? 1 - stop.offset : stop.offset;
            gradient.AddStop(
                static_cast<float>(std::min(1.0, std::max(start, (k - first + offset) / periods))),
                SvgRgb(stop.color.rgb), static_cast<float>(stop.opacity));
        }
    }
}

// The corners of the element's box, in the units of its outline.
std::array<std::pair<double, double>, 4> BoxCorners(CQZ_MivoObject& e) {
    const double x0 = e.GetLeft() * 96, y0 = e.GetTop() * 96;
    const double x1 = x0 + e.GetWidth() * 96, y1 = y0 + e.GetHeight() * 96;
    return {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
}

}  // namespace

void CQZ_MivoObjectImporterSvg::ApplyGradientFill(CQZ_MivoObject& e, const SVG_GRADIENT& g) {
    CQZ_MivoGradient gradient;
    BuildGradient(e, g, gradient);
    e.SetGradient(&gradient, nullptr);
    e.SetFillType(FILL_TYPE_GRADIENT);
}

void CQZ_MivoObjectImporterSvg::AddGradientStroke(CQZ_MivoObject& element,
                                                  const CQZ_MivoGradient& gradient) {
    CQZ_MivoObject* parent = element.parent;
    if (parent == nullptr || element.strokeType == STROKE_TYPE_NONE) return;
    CQZ_MivoObject* stroke = InsertCopyAbove(element);
    if (stroke == nullptr) return;
    const CHILD_LIST& siblings = parent->children;
    const int index =
        static_cast<int>(std::find(siblings.begin(), siblings.end(), stroke) - siblings.begin());
    element.SetStrokeType(STROKE_TYPE_NONE);
    const double own = InnermostScale(matrices_);
    const double page = StrokeScale();
    if (page > 0 && std::isfinite(own / page)) stroke->strokeWidth = element.strokeWidth * own / page;
    const double opacity = stroke->strokeAlpha;
    // The band takes the stroke's place among the siblings.
    CQZ_MivoObjectUtilsStrokePath().StrokeToPath(stroke);
    if (index >= static_cast<int>(parent->children.size())) return;
    CQZ_MivoObject* band = parent->children[index];
    if (band == nullptr || band == &element) return;
    band->SetGradient(&gradient, nullptr);
    band->SetFillType(FILL_TYPE_GRADIENT);
    band->SetFillAlpha(opacity);
}

// The gradient's points in the element's user space: with bounding-box
// units the unit square maps onto the element's box, and the gradient
// transform acts first. A radial gradient's circle maps to an ellipse
// unless the mapping keeps it round.
void CQZ_MivoObjectImporterSvg::BuildGradient(CQZ_MivoObject& e, const SVG_GRADIENT& g,
                                              CQZ_MivoGradient& gradient) {
    const bool box = g.units == SVG_UNITS_BOUNDING_BOX;
    SVG_MATRIX m;
    if (box)
        m = SVG_MATRIX{e.GetWidth() * 96, 0, 0, e.GetHeight() * 96, e.GetLeft() * 96,
                       e.GetTop() * 96};
    MultiplySvgTransform(m, g.transform);
    const auto length = [&](const SVG_LENGTH& l) {
        if (l.unit != SVG_UNIT_PERCENT) return box ? l.value : SvgUserUnits(l);
        if (box) return l.value / 100;
        if (!hasViewBox_) return l.value;
        return l.value / 100 *
               (l.orientation == SVG_VERTICAL ? rootViewBox_.height : rootViewBox_.width);
    };
    const auto map = [&](const SVG_LENGTH& x, const SVG_LENGTH& y, double& ox, double& oy) {
        const double px = length(x), py = length(y);
        ox = m.a * px + m.c * py + m.e;
        oy = m.b * px + m.d * py + m.f;
    };
    gradient.ClearStops();
    // A stop before the one above it stands where that one does: a step of
    // colour, its second stop a hair later (the ramp holds one stop an
    // offset, and project files keep six digits of it).
    float least = 0.0f;
    for (const SVG_GRADIENT_STOP& stop : g.stops) {
        float offset = std::clamp(static_cast<float>(stop.offset), 0.0f, 1.0f);
        if (gradient.stops.empty())
            least = offset;
        else if (offset <= least)
            offset = least + 1e-5f;
        least = offset;
        gradient.AddStop(offset, SvgRgb(stop.color.rgb), static_cast<float>(stop.opacity));
    }
    double ax, ay, bx, by;
    const SVG_LENGTH* l = g.lengths;
    if (g.kind == SVG_GRADIENT_LINEAR) {
        gradient.type = GRADIENT_LINEAR;
        map(l[0], l[1], ax, ay);
        map(l[2], l[3], bx, by);
        // The lines of equal colour run across the vector where the gradient
        // is defined; a transform that scales unevenly or skews turns them
        // against the mapped vector, so the end is put where the mapped line
        // through the end point crosses the normal through the start.
        const double vx = length(l[2]) - length(l[0]), vy = length(l[3]) - length(l[1]);
        const double ux = -m.a * vy + m.c * vx, uy = -m.b * vy + m.d * vx;
        const double across = ux * ux + uy * uy;
        if (across > 0) {
            const double t = ((bx - ax) * -uy + (by - ay) * ux) / across;
            bx = ax - t * uy;
            by = ay + t * ux;
        }
        // The transforms still to come map the two points alone: the end is
        // put where it lands across the lines of equal colour as they map.
        if (mode_ == 0 && !matrices_.empty()) {
            MATRIX_3X3 after = MATRIX_3X3::Identity();
            for (auto it = matrices_.rbegin(); it != matrices_.rend(); ++it)
                MultiplyMatrices3x3(after, *it, after);
            MATRIX_3X3 back = after;
            const auto apply = [](const MATRIX_3X3& n, double x, double y, double& ox, double& oy) {
                ox = x * n.m[0][0] + y * n.m[1][0] + n.m[2][0];
                oy = x * n.m[0][1] + y * n.m[1][1] + n.m[2][1];
            };
            const double mx = ux * after.m[0][0] + uy * after.m[1][0];
            const double my = ux * after.m[0][1] + uy * after.m[1][1];
            const double mapped = mx * mx + my * my;
            if (across > 0 && mapped > 0 && InvertMatrix3x3(back)) {
                double sx, sy, ex, ey;
                apply(after, ax, ay, sx, sy);
                apply(after, bx, by, ex, ey);
                const double t = ((ex - sx) * -my + (ey - sy) * mx) / mapped;
                apply(back, sx - t * my, sy + t * mx, bx, by);
            }
        }
        if (g.spread != 0 && !g.stops.empty()) {
            // The periods the element's box reaches along the ramp.
            const double dx = bx - ax, dy = by - ay, square = dx * dx + dy * dy;
            double t0 = 1e300, t1 = -1e300;
            for (const auto& [x, y] : BoxCorners(e)) {
                const double t = square > 0 ? ((x - ax) * dx + (y - ay) * dy) / square : 0;
                t0 = std::min(t0, t), t1 = std::max(t1, t);
            }
            double first = std::floor(std::min(t0, 0.0)), last = std::ceil(std::max(t1, 1.0));
            if (std::isfinite(first) && std::isfinite(last) && last - first > 1) {
                SpreadStops(gradient, g, first, last);
                bx = ax + last * dx, by = ay + last * dy;
                ax += first * dx, ay += first * dy;
            }
        }
        gradient.SetImportGeometry(ax, ay, 0, bx, by, 0);
    } else {
        gradient.type = GRADIENT_RADIAL;
        map(l[3], l[4], ax, ay);
        map(l[0], l[1], bx, by);
        // The circle's two radii as mapped: a box that is not square, or a
        // transform that stretches or skews, makes the circle an ellipse.
        const double r = length(l[2]);
        const double ux = m.a * r, uy = m.b * r, vx = m.c * r, vy = m.d * r;
        const double across = std::hypot(ux, uy), along = std::hypot(vx, vy);
        const bool ellipse = std::fabs(across - along) > 1e-9 * (across + along) ||
                             std::fabs(ux * vx + uy * vy) > 1e-9 * (across * along);
        double radius = r * std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
        GRADIENT_POINTS points{{ax, ay}, {bx, by}, {ax, ay}, {bx + ux, by + uy}, {bx + vx, by + vy}};
        const RADIAL_GRADIENT_FRAME frame = RadialGradientFrame(points, ellipse);
        // A spread about the centre: the rings out to the box's farthest
        // corner. With the focus elsewhere the ramp stays padded.
        if (g.spread != 0 && !g.stops.empty() && ax == bx && ay == by && radius > 0) {
            double reach = 0;
            const double* f = frame.matrix;
            const double det = f[0] * f[3] - f[1] * f[2];
            for (const auto& [x, y] : BoxCorners(e)) {
                // The corner in the frame of the gradient's unit circle.
                const double dx = x - f[4], dy = y - f[5];
                const double fx = (f[3] * dx - f[2] * dy) / det, fy = (f[0] * dy - f[1] * dx) / det;
                reach = std::max(reach, std::hypot(fx, fy) / frame.outerRadius);
            }
            double first = 0, last = std::ceil(reach);
            if (std::isfinite(last) && last > 1) {
                SpreadStops(gradient, g, first, last);
                radius *= last;
                points.radius2 = {bx + ux * last, by + uy * last};
                points.radius2Across = {bx + vx * last, by + vy * last};
            }
        }
        if (ellipse)
            gradient.SetImportEllipse(points);
        else
            gradient.SetImportGeometry(ax, ay, 0, bx, by, radius);
    }
}

void CQZ_MivoObjectImporterSvg::ApplyPatternFill(const SVG_ELEMENT* pattern) {
    if (pattern == nullptr || parser_ == nullptr || !pattern->hasId) return;
    CQZ_MivoObject* element = element_;
    const std::size_t matrixDepth = matrices_.size();
    const std::size_t styleDepth = styles_.size();
    const std::size_t groupDepth = patternGroups_.size();
    ++patternDepth_;
    modes_.push_back(1);
    SelectMode();
    // The tile's shapes inherit from the document, not from the element the
    // pattern fills (its stroke would outline every shape of the tile); the
    // element's fill opacity fades them all.
    if (!styles_.empty()) {
        const SVG_IMPORT_STYLE& filled = *styles_.back();
        const double faded = filled.fillOpacity * filled.elementOpacity;
        auto tile = std::make_unique<SVG_IMPORT_STYLE>(*styles_.front());
        tile->owner = nullptr;
        tile->groupOpacity *= faded;
        tile->fillOpacity *= faded;
        tile->strokeOpacity *= faded;
        styles_.push_back(std::move(tile));
    }
    qzsvgparser::RenderSvgElement(*pattern, *parser_);
    // The reader ends nothing for the pattern element: its group is found by
    // name, and the stacks go back to where they were.
    CQZ_MivoObject* content = nullptr;
    const CQZ_String wanted = CQZ_String::FromUtf8(pattern->id);
    for (std::size_t i = patternGroups_.size(); i > groupDepth; --i) {
        CQZ_MivoObject* g = patternGroups_[i - 1];
        if (content == nullptr && g->parent == nullptr &&
            std::u16string_view(g->name.c_str()) == std::u16string_view(wanted.c_str()))
            content = g;
        else if (g->parent == nullptr)
            DeleteObject(g);
    }
    patternGroups_.resize(std::min(groupDepth, patternGroups_.size()));
    if (content != nullptr && matrices_.size() > matrixDepth)
        content->ApplyTransform(matrices_.back(), TRANSFORM_COMMIT);
    matrices_.resize(std::min(matrixDepth, matrices_.size()));
    styles_.resize(std::min(styleDepth, styles_.size()));
    modes_.pop_back();
    SelectMode();
    --patternDepth_;
    if (content == nullptr) return;
    if (content->children.empty() || element == nullptr || element->parent == nullptr) {
        DeleteObject(content);
        return;
    }
    CQZ_MivoObject* parent = element->parent;
    auto* holder = new CQZ_MivoObjectGroup;
    element->RemoveFromParent();
    holder->AddChild(content);
    holder->AddChild(element);
    parent->AddChild(holder);
    holder->SetClipMode(CLIP_MODE_PATH);
    if (pattern->pattern) patternTiles_.push_back({element, content, pattern});
}

// The pattern-filled element only clips its tiles: its stroke is drawn by
// a copy without a fill over them.
void CQZ_MivoObjectImporterSvg::KeepPatternStroke(CQZ_MivoObject& element) {
    CQZ_MivoObject* holder = element.parent;
    if (element.strokeType == STROKE_TYPE_NONE || holder == nullptr || holder->parent == nullptr)
        return;
    CQZ_MivoObject* stroke = element.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES);
    if (stroke == nullptr) return;
    stroke->SetFillType(FILL_TYPE_NONE);
    InsertAbove(*holder, stroke);
}

void CQZ_MivoObjectImporterSvg::RepeatPatternTile(const PATTERN_TILES& tiles, double x0,
                                                  double y0, double x1, double y1) {
    // Tiles to cover the element at most: tiny tiles over a large shape stay one.
    constexpr long kMaxTiles = 4096;
    const SVG_PATTERN_TILE p = ResolveSvgPattern(*tiles.pattern);
    const bool box = p.units == SVG_UNITS_BOUNDING_BOX;
    const auto along = [&](const SVG_LENGTH& l, double origin, double size, bool offset) {
        double v = l.unit == SVG_UNIT_PERCENT ? l.value / 100 : SvgUserUnits(l);
        if (box) v = (offset ? origin : 0) + v * size;
        return v;
    };
    const double tx = along(p.x, x0, x1 - x0, true), ty = along(p.y, y0, y1 - y0, true);
    const double tw = along(p.width, x0, x1 - x0, false), th = along(p.height, y0, y1 - y0, false);
    if (!(tw > 0) || !(th > 0)) return;
    // Pattern space to where the element now stands: the pattern's
    // transform, then the element's.
    MATRIX_3X3 toPage = MATRIX_3X3::Identity();
    toPage.m[0][0] = p.transform.a, toPage.m[0][1] = p.transform.b;
    toPage.m[1][0] = p.transform.c, toPage.m[1][1] = p.transform.d;
    toPage.m[2][0] = p.transform.e, toPage.m[2][1] = p.transform.f;
    if (!matrices_.empty()) MultiplyMatrices3x3(toPage, matrices_.back(), toPage);
    MATRIX_3X3 toPattern = toPage;
    if (!InvertMatrix3x3(toPattern)) return;
    CQZ_MivoObject* e = tiles.element;
    const double left = e->GetLeft() * 96, top = e->GetTop() * 96;
    const double right = left + e->GetWidth() * 96, bottom = top + e->GetHeight() * 96;
    double u0 = 1e300, v0 = 1e300, u1 = -1e300, v1 = -1e300;
    for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
        const double u = x * toPattern.m[0][0] + y * toPattern.m[1][0] + toPattern.m[2][0];
        const double v = x * toPattern.m[0][1] + y * toPattern.m[1][1] + toPattern.m[2][1];
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    }
    const double i0 = std::floor((u0 - tx) / tw), i1 = std::ceil((u1 - tx) / tw);
    const double j0 = std::floor((v0 - ty) / th), j1 = std::ceil((v1 - ty) / th);
    // The copies' objects are bounded too: a tile of many shapes repeats less.
    constexpr double kMaxCopiedObjects = 200000;
    std::size_t objects = 0;
    const auto count = [&](auto& self, const CQZ_MivoObject* o) -> void {
        ++objects;
        for (const CQZ_MivoObject* child : o->children)
            if (objects <= kMaxCopiedObjects) self(self, child);
    };
    count(count, tiles.tile);
    const double copies = (i1 - i0) * (j1 - j0);
    if (!(copies <= kMaxTiles) || copies * double(objects) > kMaxCopiedObjects) return;
    // The tile's content stands at the pattern's origin: each copy moves to
    // its tile's corner.
    CQZ_MivoObject* holder = tiles.tile->parent;
    if (holder == nullptr) return;
    // The view box, or else box content units, scales the content within
    // its tile, in pattern space.
    SVG_MATRIX inTile;
    if (p.viewBox.IsPresent())
        inTile = SvgViewBoxMatrix(p.viewBox, 0, 0, tw, th);
    else if (p.contentUnits == SVG_UNITS_BOUNDING_BOX)
        ResizeSvgTransform(inTile, x1 - x0, y1 - y0);
    if (inTile.a != 1 || inTile.b != 0 || inTile.c != 0 || inTile.d != 1 || inTile.e != 0 ||
        inTile.f != 0) {
        MATRIX_3X3 scale = MATRIX_3X3::Identity();
        scale.m[0][0] = inTile.a, scale.m[0][1] = inTile.b;
        scale.m[1][0] = inTile.c, scale.m[1][1] = inTile.d;
        scale.m[2][0] = inTile.e, scale.m[2][1] = inTile.f;
        MATRIX_3X3 onPage = toPattern;
        MultiplyMatrices3x3(onPage, scale, onPage);
        MultiplyMatrices3x3(onPage, toPage, onPage);
        tiles.tile->ApplyTransform(onPage, TRANSFORM_COMMIT);
    }
    auto* all = new CQZ_MivoObjectGroup;
    tiles.tile->RemoveFromParent();
    for (double j = j0; j < j1; ++j) {
        for (double i = i0; i < i1; ++i) {
            const double du = tx + i * tw, dv = ty + j * th;
            const double dx = du * toPage.m[0][0] + dv * toPage.m[1][0];
            const double dy = du * toPage.m[0][1] + dv * toPage.m[1][1];
            CQZ_MivoObject* copy = tiles.tile->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES);
            if (copy == nullptr) continue;
            copy->Translate(dx / 96, dy / 96, TRANSFORM_COMMIT);
            all->AddChild(copy);
        }
    }
    delete tiles.tile;
    holder->InsertChild(all, 0);
}

double CQZ_MivoObjectImporterSvg::TextShift(const SVG_LENGTH& length, bool horizontal) const {
    const SVG_IMPORT_STYLE* s = styles_.empty() ? nullptr : styles_.back().get();
    const double fontSize = s != nullptr ? s->fontSize : 16;
    switch (length.unit) {
    case SVG_UNIT_EM: return length.value * fontSize;
    case SVG_UNIT_EX: return length.value * fontSize / 2;
    case SVG_UNIT_PERCENT:
        return length.value / 100 * (horizontal ? rootViewBox_.width : rootViewBox_.height);
    default: return SvgUserUnits(length);
    }
}

void CQZ_MivoObjectImporterSvg::ShiftText(const SVG_LENGTH* dx, const SVG_LENGTH* dy) {
    if (dx != nullptr) pen_.dx += TextShift(*dx, true);
    if (dy != nullptr) pen_.dy += TextShift(*dy, false);
}

// The chunk's runs before `end` move back along the text's line.
void CQZ_MivoObjectImporterSvg::MoveChunkBack(double distance, std::size_t end) {
    if (distance == 0 || pen_.group != group_ || group_ == nullptr) return;
    double a = 1, b = 0;
    if (!matrices_.empty()) {
        a = matrices_.back().m[0][0];
        b = matrices_.back().m[0][1];
    }
    const double dx = -distance / 96 * a, dy = -distance / 96 * b;
    for (std::size_t i = pen_.first; i < end && i < group_->children.size(); ++i)
        if (auto* run = dynamic_cast<CQZ_MivoObjectGroupText*>(group_->children[i]))
            run->Translate(dx, dy, TRANSFORM_COMMIT);
}

void CQZ_MivoObjectImporterSvg::RenderText(const SVG_LENGTH* x, const SVG_LENGTH* y,
                                           const char* text) {
    // The shift is this run's, drawn or not.
    const double shiftX = pen_.dx, shiftY = pen_.dy;
    pen_.dx = pen_.dy = 0;
    SVG_IMPORT_STYLE* s = TopStyle();
    if (text == nullptr || s == nullptr || group_ == nullptr) return;
    // A run with a position of its own starts a chunk; one without goes on
    // where the previous run ended, its shift counting in the chunk's advance.
    const bool startsChunk = x != nullptr || y != nullptr || pen_.group != group_;
    const double startX = (x != nullptr ? SvgUserUnits(*x) : pen_.x) + shiftX;
    const double startY = (y != nullptr ? SvgUserUnits(*y) : pen_.y) + shiftY;
    pen_.x = startX;
    pen_.y = startY;
    if (startsChunk) {
        pen_.group = group_;
        pen_.first = group_->children.size();
        pen_.anchor = s->textAnchor == 1 ? 0.5 : s->textAnchor == 2 ? 1.0 : 0.0;
        pen_.advance = 0;
    }
    auto* group = new CQZ_MivoObjectGroupText;
    group_->AddChild(group);
    group->SetPosition(startX / 96, startY / 96);
    FONT_INFO* family = FindSvgFont(s->fontFamily);
    if (family != nullptr) {
        // The family's face of the run's weight and slant.
        FONT_INFO styled;
        styled.CopyFrom(*family);
        styled.bold = s->fontWeight >= 600 ? 1 : 0;
        styled.italic = s->fontStyle != 0 ? 1 : 0;
        if (styled.kind == FONT_KIND_SYSTEM) styled.ApplyStyleToLogFont();
        const FONT_INFO* font = &styled;
        std::vector<CQZ_MivoObjectGlyph*> glyphs;
        for (const char32_t code : DecodeSvgUtf8(text)) {
            if (code > 0xFFFF) continue;  // one UTF-16 unit per glyph
            GLYPH_LOAD_REQUEST request;
            request.code = static_cast<std::uint16_t>(code);
            request.font = font;
            request.size = s->fontSize / 96;
            auto* glyph = new CQZ_MivoObjectGlyph;
            if (LoadGlyphOutline(*glyph, request))
                glyphs.push_back(glyph);
            else
                delete glyph;
        }
        ApplySvgPairKerning(glyphs);
        group->OpenGlyphBatch();
        for (CQZ_MivoObjectGlyph* glyph : glyphs)
            if (!group->InsertTypedGlyph(glyph, nullptr, 0)) delete glyph;
        group->CloseGlyphBatch();
        // The glyphs load at size 1; the text then takes the size asked for.
        if (!group->children.empty() && s->fontSize / 96 != 1.0)
            group->SetFontSize(s->fontSize / 96, TEXT_SETTER_NONE, true);
    }
    if (group->children.empty()) {
        DeleteObject(group);
        return;
    }
    // (x, y) is the pen's start on the baseline: the first letter's cell
    // starts there and stands an ascent above it. The anchor moves the
    // chunk back by its share of the chunk's advance.
    group->SetPosition(startX / 96, startY / 96);
    const double advance = group->GetTotalAdvance() * 96;
    const double joining = advance + (startsChunk ? 0 : shiftX);
    pen_.advance += joining;
    const double start = startX - pen_.anchor * pen_.advance;
    MoveChunkBack(pen_.anchor * joining, group_->children.size() - 1);
    pen_.x = startX + advance;
    if (const auto* first = dynamic_cast<const CQZ_MivoObjectGlyph*>(group->children.front()))
        group->Translate(
            start / 96 - first->highlightBox->GetLeft(),
            (startY - s->baselineShift) / 96 - (first->highlightBox->GetTop() + first->ascent),
            TRANSFORM_COMMIT);
    if (!matrices_.empty()) group->ApplyTransform(matrices_.back(), TRANSFORM_COMMIT);
    CQZ_MivoObject* saved = element_;
    element_ = group;
    ApplyStyle();
    element_ = saved;
    // A gradient stroke of the letters is drawn as their band, as a shape's.
    if (s->strokePaint.kind == SVG_PAINT_GRADIENT && s->strokePaint.gradient != nullptr) {
        CQZ_MivoGradient gradient;
        BuildGradient(*group, *s->strokePaint.gradient, gradient);
        AddTextGradientStroke(*group, gradient);
    }
}

// The letters' outlines stroked into bands, which take the gradient; the
// text keeps its fill.
void CQZ_MivoObjectImporterSvg::AddTextGradientStroke(CQZ_MivoObject& text,
                                                      const CQZ_MivoGradient& gradient) {
    if (text.parent == nullptr || text.strokeType == STROKE_TYPE_NONE || text.children.empty())
        return;
    // The glyphs hold the width as drawn on the page.
    const double own = InnermostScale(matrices_);
    const double page = StrokeScale();
    if (!(page > 0) || !std::isfinite(own / page)) return;
    const double width = text.children.front()->strokeWidth * own / page;
    const double opacity = text.strokeAlpha;
    CQZ_MivoObject* outlines = CreateTextOutlines(&text, false);
    if (outlines == nullptr || !InsertAbove(text, outlines)) return;
    text.SetStrokeType(STROKE_TYPE_NONE);
    for (CQZ_MivoObject* letter : outlines->children) {
        letter->SetFillType(FILL_TYPE_NONE);
        letter->strokeWidth = width;
    }
    CQZ_MivoObjectUtilsStrokePath().StrokeToPath(outlines);
    for (CQZ_MivoObject* band : outlines->children) {
        band->SetGradient(&gradient, nullptr);
        band->SetFillType(FILL_TYPE_GRADIENT);
        band->SetFillAlpha(opacity);
    }
}

const CQZ_MivoObjectImporterSvg::SHOWN_PICTURE* CQZ_MivoObjectImporterSvg::ShownPicture(
    const unsigned char* pixels, unsigned width, unsigned height) const {
    for (const SHOWN_PICTURE& shown : shownPictures_) {
        if (shown.pixels == pixels && shown.width == width && shown.height == height)
            return &shown;
    }
    return nullptr;
}

void CQZ_MivoObjectImporterSvg::KeepShownPicture(const unsigned char* pixels, unsigned width,
                                                 unsigned height,
                                                 const CQZ_MivoObjectImage& image) {
    // The display copies this keeps beside their images.
    constexpr std::size_t kShownPictureBytes = std::size_t{64} << 20;
    std::shared_ptr<const CQZ_Image> picture = image.SharedPendingPicture();
    const std::size_t bytes = image.displayCopy.pixels.size();
    if (picture == nullptr || bytes > kShownPictureBytes) return;
    std::size_t held = bytes;
    for (const SHOWN_PICTURE& shown : shownPictures_) held += shown.display.pixels.size();
    while (held > kShownPictureBytes && !shownPictures_.empty()) {
        held -= shownPictures_.front().display.pixels.size();
        shownPictures_.erase(shownPictures_.begin());
    }
    shownPictures_.push_back(
        {pixels, width, height, std::move(picture), CopyOfPicture(image.displayCopy)});
}

void CQZ_MivoObjectImporterSvg::RenderImage(const unsigned char* pixels, unsigned pw, unsigned ph,
                                            double x, double y, double width, double height) {
    if (pixels == nullptr || pw == 0 || ph == 0 || group_ == nullptr) return;
    auto* image = new CQZ_MivoObjectImage;
    if (const SHOWN_PICTURE* shown = ShownPicture(pixels, pw, ph)) {
        image->TakeSharedPicture(shown->picture, shown->display);
    } else {
        CQZ_Image picture;
        picture.width = pw;
        picture.height = ph;
        picture.bitsPerPixel = 32;
        picture.resolutionX = picture.resolutionY = 72;
        AssignPixelBytes(picture.pixels, pixels, std::size_t(pw) * ph * 4);
        // Written when the document is saved or the image copied, not here.
        image->TakePicture(std::move(picture), SET_PICTURE_STORE | SET_PICTURE_STORE_LATER);
        KeepShownPicture(pixels, pw, ph, *image);
    }
    if (!matrices_.empty()) {
        image->Scale(width / pw, height / ph, TRANSFORM_COMMIT);
        image->Translate(x / 96, y / 96, TRANSFORM_COMMIT);
        image->ApplyTransform(matrices_.back(), TRANSFORM_COMMIT);
    }
    group_->AddChild(image);
}
