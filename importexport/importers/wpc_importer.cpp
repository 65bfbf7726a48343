/*
 * Builds a tree of groups and shapes from a WPC file: ImportFile hooks callbacks onto a reader,
 * and each one finds its way back to the importer through the reader's user pointer. Groups nest
 * through groupStack, whose last entry is the current group while the file is being read. Curves
 * built here are multiplied by the scale first, while boxes for bitmaps and text are passed on as
 * they come. ImportFile has to set the scale and open the root before any drawing method runs, and
 * it flips the finished root vertically at the end.
 */
#include "importexport/importers/wpc_importer.h"

#include <cmath>
#include <memory>

#include "foundation/files/file_path.h"
#include "geometry/math/box_2d.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "importexport/importers/wpc_file.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "model/object/color_values.h"
#include "model/object/path_list_flags.h"
#include "model/object/transform_flags.h"
#include "model/text/font_info.h"
#include "model/text/glyph_loading.h"
#include "raster/png/image_png.h"

namespace {

// Handle length for a quarter of a unit circle drawn as one cubic; AddArcSegment arrives at the
// same figure for a quarter turn.
constexpr double kEllipseHandle = 0.5522847498;
constexpr double kTwoPi = 6.283185307179586;
// A quarter turn and a little, so that a quarter arc stays one segment.
constexpr double kArcSegmentLimit = 1.5717963267948964;

// The pointer must have been stored as a CQZ_MivoObjectImporterWpc pointer, as ImportFile does: a
// cast from void* makes no adjustment for a base class.
CQZ_MivoObjectImporterWpc& WpcSink(void* user) {
    return *static_cast<CQZ_MivoObjectImporterWpc*>(user);
}

// The pixel order of PNG writing: blue, green, red.
std::vector<std::uint8_t> BlueGreenRed(const CQZ_Image& picture) {
    std::vector<std::uint8_t> out(picture.pixels.begin(), picture.pixels.end());
    // Swaps the outer bytes of each triple, so 10, 20, 30 becomes 30, 20, 10. Testing i + 2
    // against the size avoids an unsigned wrap on an empty vector.
    for (std::size_t i = 0; i + 2 < out.size(); i += 3) std::swap(out[i], out[i + 2]);
    return out;
}

// The result borrows the bytes of bgr, so that vector has to outlive every use of the bitmap.
RAW_BITMAP RawBitmapOf(const CQZ_Image& picture, const std::vector<std::uint8_t>& bgr) {
    RAW_BITMAP raw;
    raw.width = static_cast<std::int32_t>(picture.width);
    raw.height = static_cast<std::int32_t>(picture.height);
    raw.bitsPerPixel = 24;
    raw.pixels = bgr.data();
    return raw;
}

}  // namespace

CQZ_MivoObjectImporterWpc::~CQZ_MivoObjectImporterWpc() = default;

// The first call finds no current group and makes the root, which ImportFile takes over. Later
// groups become children of the one that was current.
void CQZ_MivoObjectImporterWpc::BeginWpcGroup() {
    auto* group = new CQZ_MivoObjectGroup;
    if (currentGroup != nullptr) currentGroup->AddChild(group);
    groupStack.push_back(group);
    currentGroup = group;
}

void CQZ_MivoObjectImporterWpc::EndWpcGroup() {
    // The root stays.
    if (groupStack.size() < 2) return;
    // Done while currentGroup still names the group being closed; the pop below moves it to the
    // parent.
    CommitPath();
    currentGroup->ApplyIdentityPathTransform(TRANSFORM_NONE);
    groupStack.pop_back();
    currentGroup = groupStack.back();
    // A brush that comes before the next object is then ignored by SetBrush and cannot recolour
    // something in the closed group.
    currentObject = nullptr;
}

void CQZ_MivoObjectImporterWpc::SetBrush(std::int32_t style, std::uint32_t color) {
    if (currentObject == nullptr) return;
    currentObject->SetFillColor(ColorFromColorRef(color));
    // Other styles keep the fill type the object already had.
    if (style == 0)
        currentObject->SetFillType(FILL_TYPE_COLOR);
    else if (style == 5)
        currentObject->SetFillType(FILL_TYPE_NONE);
}

// Only the radius is taken from the given centre. The centre used for drawing is found anew from
// the two end points, on coordinates divided by r, and AddArcSegment multiplies them back.
void CQZ_MivoObjectImporterWpc::ArcTo(double cx, double cy, double direction, double, double ex,
                                      double ey) {
    CQZ_MivoPathList* list = GetCurrentPathList();
    if (list == nullptr) return;
    // The nodes of the path are already scaled, so the arguments must be too before they are
    // compared.
    cx *= scale;
    cy *= scale;
    ex *= scale;
    ey *= scale;
    double px = 0.0, py = 0.0;
    if (list->currentPath != nullptr && !list->currentPath->nodes.empty()) {
        px = list->currentPath->LastNode()->x;
        py = list->currentPath->LastNode()->y;
    }
    const double r = std::hypot(px - cx, py - cy);
    // A zero radius would be divided by below; the negated test also turns away NaN.
    if (!(r > 0.0) || !std::isfinite(r)) return;
    const bool otherWay = direction > 0.5;
    const double p0x = px / r, p0y = py / r, e0x = ex / r, e0y = ey / r;
    const double dx = e0x - p0x, dy = e0y - p0y;
    const double d2 = dx * dx + dy * dy;
    // Start and end coincide, so there is no chord to fit a circle to: nothing is drawn, not a
    // full circle.
    if (!(d2 > 0.0)) return;
    // Squared distance from the chord's middle to the centre, in chord lengths. From (1, 0) to (0,
    // 1) d2 is 2, q is 0.25 and f is 0.5, which puts the centre at (0, 0); with f negated it is
    // (1, 1).
    double q = 1.0 / d2 - 0.25;
    // A chord longer than the diameter gives a negative value; zero keeps the root real and puts
    // the centre on the chord's middle.
    if (q < 0.0) q = 0.0;
    double f = std::sqrt(q);
    if (otherWay) f = -f;
    const double ccx = (p0x + e0x) / 2 - f * dy;
    const double ccy = (p0y + e0y) / 2 + f * dx;
    const double t0 = std::atan2(p0y - ccy, p0x - ccx);
    const double t1 = std::atan2(e0y - ccy, e0x - ccx);
    double delta = t1 - t0;
    // atan2 can be a full turn off, so the sweep is brought to the sign of the direction. In the
    // example above the other way runs from -90 to 180 degrees, and 270 becomes -90.
    if (delta < 0 && !otherWay) delta += kTwoPi;
    if (delta > 0 && otherWay) delta -= kTwoPi;
    const int n = static_cast<int>(std::ceil(std::fabs(delta) / kArcSegmentLimit));
    for (int i = 0; i < n; ++i)
        AddArcSegment(ccx, ccy, r, t0 + i * delta / n, t0 + (i + 1) * delta / n);
}

// Both handles lie on the tangents at the ends, t long. For a quarter turn h is 45 degrees and t
// about 0.5523; a negative sweep makes t negative and so reverses the handles. Equal angles would
// divide by zero, but ArcTo makes no segments for an empty sweep.
void CQZ_MivoObjectImporterWpc::AddArcSegment(double cx, double cy, double r, double a, double b) {
    CQZ_MivoPathList* list = GetCurrentPathList();
    if (list == nullptr || list->currentPath == nullptr) return;
    // In units of the radius about the centre (cx, cy), then scaled back.
    const double h = (b - a) / 2;
    const double t = (8.0 / 3.0) * std::sin(h / 2) * std::sin(h / 2) / std::sin(h);
    const double c1x = cx + std::cos(a) - t * std::sin(a);
    const double c1y = cy + std::sin(a) + t * std::cos(a);
    const double endX = cx + std::cos(b), endY = cy + std::sin(b);
    const double c2x = endX + t * std::sin(b), c2y = endY - t * std::cos(b);
    list->currentPath->CurveTo(c1x * r, c1y * r, c2x * r, c2y * r, endX * r, endY * r);
}

void CQZ_MivoObjectImporterWpc::AddEllipseShape(const WPC_BOUNDS& b, bool circle) {
    BeginObject();
    CQZ_MivoPathList* list = GetCurrentPathList();
    if (list == nullptr) return;
    const double x0 = b.x0 * scale, x1 = b.x1 * scale, y0 = b.y0 * scale, y1 = b.y1 * scale;
    const double rx = (x1 - x0) / 2;
    // The radius of a circle comes from the width alone.
    const double ry = circle ? rx : (y1 - y0) / 2;
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double kx = kEllipseHandle * rx, ky = kEllipseHandle * ry;
    const double left = cx - rx;
    // Starts at the leftmost point; each of the four cubics ends at the next extreme, and the last
    // returns here.
    BEZIER_PATH* path = list->MoveTo(left, cy, END_PATH_NONE);
    if (path == nullptr) return;
    path->CurveTo(left, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    path->CurveTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    path->CurveTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    path->CurveTo(cx - kx, cy + ry, left, cy + ky, left, cy);
    list->EndCurrentPath(END_PATH_CLOSE);
    currentObject->UpdatePathBounds();
    EndObject();
}

void CQZ_MivoObjectImporterWpc::AddCircleObject(const WPC_BOUNDS& bounds) {
    AddEllipseShape(bounds, true);
}

void CQZ_MivoObjectImporterWpc::AddEllipseObject(const WPC_BOUNDS& bounds) {
    AddEllipseShape(bounds, false);
}

void CQZ_MivoObjectImporterWpc::AddDrillPoint(const WPC_BOUNDS& b) {
    BeginObject();
    const double x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1;
    MoveTo(x0, y0);
    LineTo(x1, y0);
    LineTo(x1, y1);
    LineTo(x0, y1);
    LineTo(x0, y0);
    MoveTo(x0, y0);
    LineTo(x1, y1);
    MoveTo(x1, y0);
    LineTo(x0, y1);
    EndObject();
}

void CQZ_MivoObjectImporterWpc::AddBitmap(const CQZ_Image& picture, const WPC_BOUNDS& bounds) {
    if (!picture.HasPixels()) return;
    const std::vector<std::uint8_t> bgr = BlueGreenRed(picture);
    BOX_2D rectangle;
    rectangle.x0 = bounds.x0;
    rectangle.y0 = bounds.y0;
    rectangle.x1 = bounds.x1;
    rectangle.y1 = bounds.y1;
    AddImage(RawBitmapOf(picture, bgr), rectangle);
}

void CQZ_MivoObjectImporterWpc::AddPictureFill(const CQZ_Image& picture) {
    if (!picture.HasPixels()) return;
    const std::vector<std::uint8_t> bgr = BlueGreenRed(picture);
    AddGradientFill(RawBitmapOf(picture, bgr));
}

void CQZ_MivoObjectImporterWpc::AddTextLine(const std::vector<WPC_TEXT_ITEM>& items) {
    if (items.empty() || currentGroup == nullptr) return;
    auto* line = new CQZ_MivoObjectGroup;
    currentGroup->AddChild(line);
    for (const WPC_TEXT_ITEM& item : items) {
        FONT_INFO font;
        font.CreateByName(item.fontName.c_str());
        CQZ_MivoObjectGlyph glyph;
        GLYPH_LOAD_REQUEST request;
        request.code = item.code;
        request.font = &font;
        request.size = item.size;
        if (!LoadGlyphOutline(glyph, request)) continue;
        CQZ_MivoPathList* outline = glyph.GetPathList(PATH_LIST_OWN);
        if (outline == nullptr || outline->paths.empty()) continue;
        auto* shape = new CQZ_MivoObjectShape;
        // Copied because the glyph that holds the outline ends with this pass of the loop.
        shape->outline.CopyFrom(outline, CLONE_RESET_STORED);
        shape->SetStrokeColor(MakeRgbColor(0, 0, 0));
        shape->UpdatePathBounds();
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        shape->SetSize(item.x1 - item.x0, item.y1 - item.y0);
        shape->SetPosition(item.x0, item.y0);
        // Upside down in place: the whole drawing turns over at the end.
        shape->MirrorVertical(false, 0.0);
        line->AddChild(shape);
    }
}

CQZ_MivoObject* CQZ_MivoObjectImporterWpc::ImportFile(const CQZ_FilePath& path, std::uint32_t) {
    imageCounter = 0;
    fileStem = path.GetFileName(FILE_NAME_NO_EXTENSION);
    scale = 96.0;
    currentObject = nullptr;
    currentGroup = nullptr;
    groupStack.clear();

    WPC_FILE_READER file;
    file.user = this;
    file.OnBeginGroup = [](void* u) { WpcSink(u).BeginWpcGroup(); };
    file.OnEndGroup = [](void* u) { WpcSink(u).EndWpcGroup(); };
    file.OnBeginPath = [](void* u) { WpcSink(u).BeginObject(); };
    file.OnFinishPath = [](void* u) { WpcSink(u).EndObject(); };
    file.OnBrush = [](std::int32_t s, std::uint32_t c, void* u) { WpcSink(u).SetBrush(s, c); };
    file.OnPictureFill = [](const CQZ_Image& p, std::int32_t, void* u) {
        WpcSink(u).AddPictureFill(p);
    };
    file.OnMoveTo = [](double x, double y, void* u) { WpcSink(u).MoveTo(x, y); };
    file.OnLineTo = [](double x, double y, void* u) { WpcSink(u).LineTo(x, y); };
    file.OnCurveTo = [](double x1, double y1, double x2, double y2, double x3, double y3,
                        void* u) { WpcSink(u).CurveTo(x1, y1, x2, y2, x3, y3); };
    file.OnArcTo = [](double cx, double cy, double d, double v, double ex, double ey, void* u) {
        WpcSink(u).ArcTo(cx, cy, d, v, ex, ey);
    };
    file.OnCircleObject = [](const WPC_BOUNDS& b, const double*, void* u) {
        WpcSink(u).AddCircleObject(b);
    };
    file.OnEllipseObject = [](const WPC_BOUNDS& b, const double*, void* u) {
        WpcSink(u).AddEllipseObject(b);
    };
    file.OnDrillPoint = [](const WPC_BOUNDS& b, void* u) { WpcSink(u).AddDrillPoint(b); };
    file.OnBitmap = [](const CQZ_Image& p, const WPC_BOUNDS& b, void* u) {
        WpcSink(u).AddBitmap(p, b);
    };
    file.OnTextLine = [](const std::vector<WPC_TEXT_ITEM>& items, void* u) {
        WpcSink(u).AddTextLine(items);
    };

    BeginWpcGroup();
    // Owns the root from here on, so a failed read frees the whole tree on return.
    std::unique_ptr<CQZ_MivoObject> root(groupStack.front());
    const bool read = ReadWpcFile(file, path);
    CommitPath();
    // These pointers lead into the tree, which the caller may delete or the failed read frees, so
    // none may stay behind.
    currentObject = nullptr;
    currentGroup = nullptr;
    groupStack.clear();
    status = file.status;
    if (!read) return nullptr;

    auto* group = static_cast<CQZ_MivoObjectGroup*>(root.get());
    group->ApplyIdentityPathTransform(TRANSFORM_NONE);
    group->UpdateBoundsFromChildren(true);
    // Taken before the flip, since its top edge is needed to place the group afterwards.
    const BOX_2D bounds = group->GetBounds();
    group->ApplyIdentityTransform(TRANSFORM_BAKE);
    if (!group->children.empty()) {
        // Written with y upward: turned over within its own bounds.
        group->Scale(1.0, -1.0, TRANSFORM_COMMIT);
        // The bounds are in scaled units and the position in inches: a y0 of 192 becomes 2.
        group->SetPosition(0.0, bounds.y0 / 96.0);
    }
    group->EditRare().sourcePath.Assign(path);
    return root.release();
}
