// The PostScript importer's drawing sink: shapes from the interpreter's
// paths, colours, gradient fills from shadings, clip groups and images, and
// the point-by-point path building. The groups every graphics state needs
// (clip group, its mask folder, the target of new objects) live in the
// state's receiver slots, so "gsave" and "grestore" carry them along.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "geometry/math/matrix.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_node.h"
#include "importexport/importers/ps_importer.h"
#include "importexport/importers/ps_importer_rules.h"
#include "importexport/postscript/ps_gradient.h"
#include "importexport/postscript/ps_image.h"
#include "importexport/postscript/ps_path.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/image.h"
#include "model/kinds/picture.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "model/object/color_values.h"
#include "model/object/dash_pattern.h"
#include "model/object/object_types.h"
#include "model/object/transform_flags.h"
#include "model/render/gradient.h"
#include "model/services/model_services.h"
#include "model/services/user_stroke_set.h"

namespace {

// Each component times 255, truncated and limited to 0..255 (0.999 gives
// 254); red in the low byte.
std::uint32_t PackColor(double r, double g, double b) {
    const auto byte = [](double v) {
        const double scaled = std::trunc(v * 255);
        return static_cast<std::uint32_t>(!(scaled > 0) ? 0 : scaled > 255 ? 255 : scaled);
    };
    return byte(r) | byte(g) << 8 | byte(b) << 16;
}

// The gradient of a shading, its geometry as the interpreter gives it.
void GradientFromShading(CQZ_PostscriptParser_Gradient& shading, double factor,
                         CQZ_MivoGradient& gradient) {
    gradient.ClearStops();
    gradient.type = shading.gradientType == 3 ? GRADIENT_RADIAL : GRADIENT_LINEAR;
    for (POSTSCRIPT_GRADIENT_STOP& stop : shading.stops) {
        const double offset = std::isfinite(stop.position) ? stop.position : 0.0;
        gradient.AddStop(static_cast<float>(std::clamp(offset, 0.0, 1.0)),
                         ColorFromColorRef(stop.color.ToColorRef()), 1.0f);
    }
    if (shading.gradientType == 3) {
        gradient.SetImportGeometry(shading.radialX0 * factor, shading.radialY0 * factor,
                                   shading.radialR0 * factor, shading.radialX1 * factor,
                                   shading.radialY1 * factor, shading.radialR1 * factor);
    } else {
        gradient.SetImportGeometry(shading.axialX0 * factor, shading.axialY0 * factor, 0,
                                   shading.axialX1 * factor, shading.axialY1 * factor, 0);
    }
}

// Before the last child of `group` (its mask folder).
void InsertBeforeLast(CQZ_MivoObject* group, CQZ_MivoObject* object) {
    const int count = static_cast<int>(group->children.size());
    group->InsertChild(object, count > 0 ? count - 1 : 0);
}

}  // namespace

bool CQZ_MivoObjectImporterPs::BuildShape(POSTSCRIPT_PATH* path, bool closeSubpaths) {
    if (!path) return false;
    if (path->subpaths.empty()) {
        currentShape = nullptr;
        return false;
    }
    if (path->compoundCount < 2) compoundShape = nullptr;
    CQZ_MivoObject* shape = compoundShape ? compoundShape : new CQZ_MivoObjectShape;
    if (path->compoundCount == 1) compoundShape = shape;
    CQZ_MivoPathList& list = shape->outline;
    for (const auto& subpath : path->subpaths) {
        const std::vector<POSTSCRIPT_PATH_POINT>& points = subpath->points;
        if (points.empty()) continue;
        list.MoveTo(points[0].x * factor, points[0].y * factor, END_PATH_NONE);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const POSTSCRIPT_PATH_POINT& p = points[i];
            if (!p.curveFlag) {
                list.LineTo(p.x * factor, p.y * factor);
                continue;
            }
            if (i + 2 >= points.size()) break;
            const POSTSCRIPT_PATH_POINT& q = points[i + 1];
            const POSTSCRIPT_PATH_POINT& e = points[i + 2];
            list.currentPath->CurveTo(p.x * factor, p.y * factor, q.x * factor, q.y * factor,
                                      e.x * factor, e.y * factor);
            i += 2;
        }
        // A fill or clip paints every subpath as if closed; a stroke leaves
        // an open one open.
        list.EndCurrentPath(closeSubpaths ? END_PATH_CLOSE : END_PATH_DETECT_CLOSED);
    }
    shape->UpdateBounds();
    currentShape = shape;
    if (path->compoundCount < 2) {
        shape->SetFillType(FILL_TYPE_NONE);
        shape->SetStrokeType(STROKE_TYPE_NONE);
        if (CQZ_MivoObject* target = Slot(PS_IMPORT_SLOT_TARGET)) target->AddChild(shape);
    }
    lastPathId = path->pathId;
    ClearPath(*path);
    if (path->compoundCount > 0) ++path->compoundCount;
    return true;
}

void CQZ_MivoObjectImporterPs::AttachToClipGroup(CQZ_MivoObject* object) {
    CQZ_MivoObject* clip = Slot(PS_IMPORT_SLOT_CLIP_GROUP);
    if (!clip || !object) return;
    object->RemoveFromParent();
    InsertBeforeLast(clip, object);
}

void CQZ_MivoObjectImporterPs::FillPath(POSTSCRIPT_PATH* path) {
    if (!BuildShape(path, true)) return;
    CQZ_MivoObject* shape = currentShape;
    if (shading) {
        // The shading's geometry is already in device space, where the path
        // is: mapping it by the matrix once more would move it off the shape.
        CQZ_MivoGradient gradient;
        GradientFromShading(*shading, factor, gradient);
        shape->SetGradient(&gradient, nullptr);
        shape->SetFillType(FILL_TYPE_GRADIENT);
    } else {
        shape->SetFillType(FILL_TYPE_COLOR);
        shape->SetFillColor(ColorFromColorRef(color));
    }
    shape->SetFillRule(path->nonZeroWinding ? 1 : 0);
    AttachToClipGroup(shape);
}

void CQZ_MivoObjectImporterPs::StrokePath(POSTSCRIPT_PATH* path) {
    // Measured before the shape takes the path over.
    const bool onPixels = path && path->compoundCount < 2 && interpreter &&
                          LiesWithinPixelRows(*path, PostscriptCurrentStroke(interpreter).width);
    if (!BuildShape(path, false)) return;
    currentShape->SetStrokeType(STROKE_TYPE_COLOR);
    currentShape->SetStrokeColor(ColorFromColorRef(color));
    ApplyStrokeParameters(currentShape);
    currentShape->SetStrokeOnPixels(onPixels);
    AttachToClipGroup(currentShape);
}

void CQZ_MivoObjectImporterPs::ApplyStrokeParameters(CQZ_MivoObject* shape) {
    if (!interpreter) return;
    // The drawing is scaled to internal units after the run; stroke
    // widths do not follow that scale, so they are given in units here.
    const double units = factor * kPostscriptPointsToUnits;
    const POSTSCRIPT_STROKE stroke = PostscriptCurrentStroke(interpreter);
    // A PostScript device paints every pixel a stroke touches, so no line
    // is thinner than one of its pixels (a width of 0 asks for just that):
    // here no thinner than one unit.
    shape->SetStrokeWidth(std::max(stroke.width * units, 1.0));
    if (stroke.cap >= 0 && stroke.cap <= 2) shape->SetStrokeCap(stroke.cap);
    if (stroke.join >= 0 && stroke.join <= 2) shape->SetStrokeJoin(stroke.join);
    if (stroke.miterLimit >= 1) shape->SetStrokeMiter(stroke.miterLimit);
    if (stroke.dashes.empty()) return;
    // Objects never own their pattern: without the user's stroke set the
    // shape keeps a plain stroke.
    CQZ_UserStrokeSet* set = ModelServices().userStrokeSet;
    if (!set) return;
    // An odd-length array repeats once more, so that dashes and gaps alternate.
    std::vector<double> lengths = stroke.dashes;
    if (lengths.size() % 2 == 1) lengths.insert(lengths.end(), lengths.begin(), lengths.end());
    DASH_PATTERN dash;
    const int n = std::min<int>(static_cast<int>(lengths.size()), kDashPatternMaxLengths);
    for (int i = 0; i < n; ++i) dash.lengths[i] = std::clamp(std::round(lengths[i] * units), 1.0, 1e6);
    dash.count = n;
    dash.custom = 1;
    DASH_PATTERN* shared = set->Find(dash);
    if (!shared) shared = set->Add(dash);
    shape->SetCustomStroke(shared, true);
}

void CQZ_MivoObjectImporterPs::ClipPath(POSTSCRIPT_PATH* path) {
    const bool rectangle = path && IsUprightRectanglePath(*path);
    if (!BuildShape(path, true)) return;
    CQZ_MivoObject* shape = currentShape;
    auto* group = new CQZ_MivoObjectGroup;
    group->name = CQZ_String(u"<clipped>");
    group->StoreAltName(group->name);
    auto* folder = new CQZ_MivoObjectGroupFolder;
    folder->name = CQZ_String(u"<ClipMask>");
    folder->StoreAltName(folder->name);
    shape->RemoveFromParent();
    folder->AddChild(shape);
    shape->SetFillType(FILL_TYPE_COLOR);
    shape->SetFillColor(MakeRgbColor(1, 1, 1));
    shape->SetStrokeType(STROKE_TYPE_NONE);
    folder->SetCutDrawType(CUT_DRAW_TYPE_PRINTCUT_PRINT);
    group->AddChild(folder);
    group->SetClipMode(CLIP_MODE_PATH);
    if (compoundShape == shape) compoundShape = nullptr;
    if (CQZ_MivoObject* clip = Slot(PS_IMPORT_SLOT_CLIP_GROUP)) {
        InsertBeforeLast(clip, group);
    } else if (CQZ_MivoObject* target = Slot(PS_IMPORT_SLOT_TARGET)) {
        target->AddChild(group);
    }
    void** slots = Slots();
    if (!slots) {
        // Outside a run there is no state to keep the clip in.
        if (!group->parent) delete group;
        currentShape = nullptr;
        return;
    }
    if (rectangle) rectangleClips.emplace_back(group, folder);
    slots[PS_IMPORT_SLOT_CLIP_GROUP] = group;
    slots[PS_IMPORT_SLOT_CLIP_FOLDER] = folder;
    slots[PS_IMPORT_SLOT_TARGET] = group;
    currentShape = nullptr;
}

void CQZ_MivoObjectImporterPs::SetColor(double red, double green, double blue) {
    shading.reset();
    color = PackColor(red, green, blue);
}

void CQZ_MivoObjectImporterPs::SetColor2(double red, double green, double blue) {
    shading.reset();
    color2 = PackColor(red, green, blue);
}

void CQZ_MivoObjectImporterPs::SetGray2(double gray) {
    SetColor2(gray, gray, gray);
}

void CQZ_MivoObjectImporterPs::SetColor3(double red, double green, double blue) {
    color3 = PackColor(red, green, blue);
}

void CQZ_MivoObjectImporterPs::SetGray3(double gray) {
    SetColor3(gray, gray, gray);
}

void CQZ_MivoObjectImporterPs::DropShading() {
    shading.reset();
}

void CQZ_MivoObjectImporterPs::SetShading(CQZ_PostscriptParser_Gradient* given) {
    shading.reset(given);
}

void CQZ_MivoObjectImporterPs::ShadingFill(CQZ_PostscriptParser_Gradient* given) {
    std::unique_ptr<CQZ_PostscriptParser_Gradient> owned(given);
    CQZ_MivoObject* clip = Slot(PS_IMPORT_SLOT_CLIP_GROUP);
    // A shading fills the clip in force; without one it would cover the
    // whole page, which the drawing has no room for.
    if (!owned || !clip) return;
    clip->UpdateLayout();
    const BOX_2D bounds = clip->GetBounds();
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(bounds);
    shape->UpdateBounds();
    CQZ_MivoGradient gradient;
    GradientFromShading(*owned, factor, gradient);
    shape->SetGradient(&gradient, nullptr);
    shape->SetFillType(FILL_TYPE_GRADIENT);
    shape->SetStrokeType(STROKE_TYPE_NONE);
    InsertBeforeLast(clip, shape);
}

void CQZ_MivoObjectImporterPs::DrawImage(CQZ_PostscriptParser_Image* record) {
    if (!record || !record->raster || !interpreter) return;
    std::unique_ptr<CQZ_Image> picture(std::exchange(record->raster, nullptr));
    const std::uint64_t pixels = std::uint64_t{picture->width} * picture->height;
    if (pixels == 0 || pixels > kMaxPicturePixels || picture->bitsPerPixel != 32 ||
        !picture->HasPixels()) {
        return;
    }
    // The interpreter's bitmaps hold B, G, R, A; pictures R, G, B, A.
    for (std::size_t at = 0; at + 3 < picture->pixels.size(); at += 4)
        std::swap(picture->pixels[at], picture->pixels[at + 2]);
    picture->FlipVertical();
    auto* image = new CQZ_MivoObjectImage;
    image->smoothed = record->interpolate;
    if (!image->SetPicture(*picture, SET_PICTURE_STORE | SET_PICTURE_STORE_LATER)) {
        delete image;
        return;
    }
    CQZ_MivoObject* target = Slot(PS_IMPORT_SLOT_TARGET);
    double W = 0, H = 0;
    image->GetSize(W, H);
    if (!target || !(W > 0) || !(H > 0)) {
        delete image;
        return;
    }
    // One pixel one unit, then the pixels into user space, then the matrix
    // of the graphics state places them. The flipped picture's (x, y) is
    // the sample point (x, h - y) of image space, which the inverse of the
    // image matrix takes to user space; a picture without a matrix of its
    // own fills the unit square, its first row at the top.
    const double w = picture->width, h = picture->height;
    image->Scale(w / 96 / W, h / 96 / H, TRANSFORM_COMMIT);
    image->SetPosition(0, 0);
    MATRIX_3X3 toUser{{{1 / w, 0, 0}, {0, 1 / h, 0}, {0, 0, 1}}};
    MATRIX_3X3 inverse = record->imageMatrix;
    if (record->hasImageMatrix && InvertMatrix3x3(inverse)) {
        toUser = MATRIX_3X3{{{1, 0, 0}, {0, -1, 0}, {0, h, 1}}};
        toUser.Multiply(inverse);
    }
    image->ApplyTransform(toUser, TRANSFORM_COMMIT);
    MATRIX_3X3 ctm = PostscriptCurrentMatrix(interpreter);
    for (auto& row : ctm.m) {
        row[0] *= factor;
        row[1] *= factor;
    }
    image->ApplyTransform(ctm, TRANSFORM_COMMIT);
    // Over what was painted before it, within the current clip.
    target->AddChild(image);
    AttachToClipGroup(image);
}

void CQZ_MivoObjectImporterPs::EndCompound() {
    compoundShape = nullptr;
}

void CQZ_MivoObjectImporterPs::EndShape() {
    if (currentShape) AttachToClipGroup(currentShape);
    currentShape = nullptr;
}

// --- Point-by-point building --------------------------------------------------

void CQZ_MivoObjectImporterPs::StartShape() {
    if (currentShape) return;
    currentShape = new CQZ_MivoObjectShape;
    if (CQZ_MivoObject* target = Slot(PS_IMPORT_SLOT_TARGET)) target->AddChild(currentShape);
}

void CQZ_MivoObjectImporterPs::FinishPathUnderConstruction() {
    if (!currentShape || !currentShape->outline.currentPath) return;
    currentShape->outline.EndCurrentPath(END_PATH_DETECT_CLOSED);
    currentShape->UpdateBounds();
}

void CQZ_MivoObjectImporterPs::MoveTo(double x, double y) {
    StartShape();
    FinishPathUnderConstruction();
    currentShape->outline.MoveTo(x * factor, y * factor, END_PATH_NONE);
}

void CQZ_MivoObjectImporterPs::LineTo(double x, double y) {
    if (!currentShape || !currentShape->outline.currentPath) return;
    currentShape->outline.LineTo(x * factor, y * factor);
}

void CQZ_MivoObjectImporterPs::CurveTo(double x1, double y1, double x2, double y2, double x3,
                                       double y3) {
    if (!currentShape || !currentShape->outline.currentPath) return;
    currentShape->outline.currentPath->CurveTo(x1 * factor, y1 * factor, x2 * factor, y2 * factor,
                                               x3 * factor, y3 * factor);
}

namespace {

// The last point of the path under construction; the origin without one.
void LastPoint(CQZ_MivoObject* shape, double& x, double& y) {
    x = y = 0;
    if (!shape || !shape->outline.currentPath) return;
    if (const PATH_NODE* node = shape->outline.currentPath->LastNode()) {
        x = node->x;
        y = node->y;
    }
}

}  // namespace

void CQZ_MivoObjectImporterPs::RMoveTo(double dx, double dy) {
    double x, y;
    LastPoint(currentShape, x, y);
    StartShape();
    FinishPathUnderConstruction();
    currentShape->outline.MoveTo(x + dx * factor, y + dy * factor, END_PATH_NONE);
}

void CQZ_MivoObjectImporterPs::RLineTo(double dx, double dy) {
    double x, y;
    LastPoint(currentShape, x, y);
    if (!currentShape || !currentShape->outline.currentPath) return;
    currentShape->outline.LineTo(x + dx * factor, y + dy * factor);
}

void CQZ_MivoObjectImporterPs::RCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3,
                                        double dy3) {
    double x, y;
    LastPoint(currentShape, x, y);
    if (!currentShape || !currentShape->outline.currentPath) return;
    currentShape->outline.currentPath->CurveTo(x + dx1 * factor, y + dy1 * factor, x + dx2 * factor,
                                               y + dy2 * factor, x + dx3 * factor,
                                               y + dy3 * factor);
}

void CQZ_MivoObjectImporterPs::CurveFromCurrent(double x2, double y2, double x3, double y3) {
    double x, y;
    LastPoint(currentShape, x, y);
    if (!currentShape || !currentShape->outline.currentPath) return;
    currentShape->outline.currentPath->CurveTo(x, y, x2 * factor, y2 * factor, x3 * factor,
                                               y3 * factor);
}

void CQZ_MivoObjectImporterPs::ClosePath() {
    if (!currentShape || !currentShape->outline.currentPath) return;
    currentShape->outline.currentPath->Close();
    currentShape->outline.EndCurrentPath(END_PATH_NONE);
    currentShape->UpdateBounds();
}
