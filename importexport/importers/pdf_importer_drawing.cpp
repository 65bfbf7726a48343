// The PDF importer's handlers of everything but text: its own graphics
// state, outlines of the path callbacks, paints, clip and mask groups,
// shadings and images. Points are mapped by the state's matrix into page
// space (PDF points, y up); the page is placed as a whole at the end.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/text/log_file.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "importexport/importers/pdf_importer.h"
#include "importexport/pdf_module/pdf_module.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/image.h"
#include "model/kinds/picture.h"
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

// Every clip group from `group` up to the first plain one now masks: the
// gradient's coverage is what the clip shows.
void MarkMaskGroups(CQZ_MivoObject* group) {
    // The walk follows the parents and ends at the first group without a clip mode, or at the top.
    // A clip inside a clip turns both into masks, while a plain group above them stays as it is.
    for (; group && group->clipMode != CLIP_MODE_NONE; group = group->parent)
        group->SetClipMode(CLIP_MODE_MASK);
}

// The state `q` saves: all but the gradient, which starts empty.
std::unique_ptr<PDF_IMPORT_STATE> CopyImportState(const PDF_IMPORT_STATE& current) {
    // Fields are copied one by one, so a field added to PDF_IMPORT_STATE must be added here too,
    // or it falls back to its default after each `q`. The group, folder and pattern pointers are
    // shared with the copied state; neither state owns them.
    auto copy = std::make_unique<PDF_IMPORT_STATE>();
    copy->matrix = current.matrix;
    copy->fillColor = current.fillColor;
    copy->strokeColor = current.strokeColor;
    copy->lineWidth = current.lineWidth;
    copy->strokeAlpha = current.strokeAlpha;
    copy->fillAlpha = current.fillAlpha;
    copy->blendMode = current.blendMode;
    copy->dashLengths = current.dashLengths;
    copy->lineCap = current.lineCap;
    copy->lineJoin = current.lineJoin;
    copy->miterLimit = current.miterLimit;
    copy->clipGroup = current.clipGroup;
    copy->clipFolder = current.clipFolder;
    copy->fillKind = current.fillKind;
    copy->fillPattern = current.fillPattern;
    return copy;
}

// Packs three components into 0x00BBGGRR. (1, 0.5, 0) gives 255, 127 and 0, so 0x00007FFF.
std::uint32_t ColorRefOf(double r, double g, double b) {
    const auto byte = [](double v) {
        // Fractions are cut, not rounded: 0.5 gives 127.5 and then 127. The negated test also
        // sends NaN to 0, which a plain comparison would let through to the integer cast; 1.2
        // gives 306 and is held at 255.
        const double scaled = std::trunc(v * 255);
        return static_cast<std::uint32_t>(!(scaled > 0) ? 0 : scaled > 255 ? 255 : scaled);
    };
    return byte(r) | byte(g) << 8 | byte(b) << 16;
}

CQZ_Color White() {
    return MakeRgbColor(1, 1, 1);
}

// `format` must take exactly one int. The longest name in use, "<clipped %d>" with an
// eleven-character number, needs 21 characters and fits the buffer; anything longer would be cut
// by snprintf.
CQZ_String Numbered(const char* format, std::int32_t n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return CQZ_String::FromUtf8(text);
}

}  // namespace

// Multiplies the point as a row vector, so the translation sits in the third row. With `scale` 1
// and the matrix (2, 0, 0, 2, 5, 5), the point (10, 20) becomes (25, 45). Without a state the
// matrix is the identity.
void CQZ_MivoObjectImporterPdf::Point(double x, double y, double& X, double& Y) const {
    const MATRIX_3X3 m = states_.empty() ? MATRIX_3X3::Identity() : states_.back()->matrix;
    X = scale * x * m.m[0][0] + scale * y * m.m[1][0] + m.m[2][0];
    Y = scale * x * m.m[0][1] + scale * y * m.m[1][1] + m.m[2][1];
}

double CQZ_MivoObjectImporterPdf::UserLength(double length) const {
    // The mean scale of the matrix (the square root of its determinant),
    // points to internal units.
    const MATRIX_3X3 m = states_.empty() ? MATRIX_3X3::Identity() : states_.back()->matrix;
    // The absolute value is needed because a mirroring matrix has a negative determinant, whose
    // root would be NaN.
    const double det = std::fabs(m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0]);
    // A length of 3 under a matrix that doubles both axes gives 3 * 2 * 96 / 72 = 8 units. Under a
    // matrix that stretches x by 4 and leaves y alone the determinant is 4 too, so the same 8
    // results in every direction.
    const double value = length * std::sqrt(det) * 96.0 / 72.0;
    return std::isfinite(value) ? value : 0.0;
}

// The box may name any two opposite corners: (612, 792, 0, 0) is stored as (0, 0, 612, 792).
void CQZ_MivoObjectImporterPdf::SetPageBox(const double box[4], std::int32_t rotation) {
    pageBox_[0] = std::min(box[0], box[2]);
    pageBox_[2] = std::max(box[0], box[2]);
    pageBox_[1] = std::min(box[1], box[3]);
    pageBox_[3] = std::max(box[1], box[3]);
    rotation_ = rotation;
}

void CQZ_MivoObjectImporterPdf::BeginShape() {
    // Built apart from the page: every path added to a container, measured in
    // it and taken out of it again would measure all its siblings each time.
    shape_ = new CQZ_MivoObjectShape;
    // The place is noted when the path starts and used when it is painted, so the shape goes where
    // the container ended at that moment.
    shapeIndex_ = container_ ? static_cast<int>(container_->children.size()) : 0;
}

// Ends the subpath under construction without forcing it closed, unlike CloseFilledPaths. A null
// shape or a list with no subpath in progress is left alone, so callers need not check first.
void CQZ_MivoObjectImporterPdf::FinishOpenPath(CQZ_MivoObject* shape) {
    if (!shape) return;
    CQZ_MivoPathList& list = shape->outline;
    if (!list.currentPath) return;
    list.EndCurrentPath(END_PATH_DETECT_CLOSED);
    shape->UpdateBounds();
}

// A fill paints every subpath as if a line led back to its start, and so
// does the stroke of a closing operator; an open outline would be neither
// filled on the mat (open paths are never filled there) nor cut all round.
void CQZ_MivoObjectImporterPdf::CloseFilledPaths(CQZ_MivoObject* shape) {
    // The subpath in progress is closed while `currentPath` still points to it, and only then
    // ended. The loop after it reaches the earlier subpaths, which MoveTo and Rectangle end
    // without closing them.
    CQZ_MivoPathList& list = shape->outline;
    if (list.currentPath) {
        list.currentPath->Close();
        list.EndCurrentPath(END_PATH_NONE);
    }
    for (BEZIER_PATH* path : list.paths)
        if (path != nullptr) path->Close();
    shape->UpdateBounds();
}

// Takes over `object`: it ends up in a folder, a group or `home`, or is deleted when there is no
// home to put it in. Callers must not keep using it as the path being built.
void CQZ_MivoObjectImporterPdf::PlaceObject(CQZ_MivoObject* object, CQZ_MivoObject* home,
                                            int index) {
    if (!object) return;
    PDF_IMPORT_STATE* state = GetCurrentState();
    if (!state || !state->clipGroup) {
        if (home)
            home->InsertChild(object, index);
        else
            delete object;
        return;
    }
    // A waiting folder takes just one object: the pointer is cleared at once, so the next object
    // is drawn into the clip instead of becoming part of its path.
    if (state->clipFolder) {
        object->name = CQZ_String(u"clippath");
        state->clipFolder->AddChild(object);
        state->clipFolder = nullptr;
        return;
    }
    CQZ_MivoObject* group = state->clipGroup;
    // The clip path folder has to stay the last child. With [folder] the count is 1 and A goes to
    // index 0, giving [A, folder]; B then goes to index 1, giving [A, B, folder]. Drawing order is
    // kept in front of the folder.
    const int count = static_cast<int>(group->children.size());
    group->InsertChild(object, count > 0 ? count - 1 : 0);
}

// A second MoveTo does not start a new shape: it ends the subpath before it and adds another to
// the same outline, so a letter and its hole are painted as one object.
void CQZ_MivoObjectImporterPdf::MoveTo(double x, double y) {
    if (!shape_) BeginShape();
    FinishOpenPath(shape_);
    double X, Y;
    Point(x, y, X, Y);
    shape_->outline.MoveTo(X, Y, END_PATH_NONE);
}

void CQZ_MivoObjectImporterPdf::LineTo(double x, double y) {
    // Without a subpath in progress there is no point to draw from, so the line is dropped;
    // CurveTo does the same.
    if (!shape_ || !shape_->outline.currentPath) return;
    double X, Y;
    Point(x, y, X, Y);
    shape_->outline.LineTo(X, Y);
}

void CQZ_MivoObjectImporterPdf::CurveTo(double x1, double y1, double x2, double y2, double x3,
                                        double y3) {
    if (!shape_ || !shape_->outline.currentPath) return;
    double X1, Y1, X2, Y2, X3, Y3;
    Point(x1, y1, X1, Y1);
    Point(x2, y2, X2, Y2);
    Point(x3, y3, X3, Y3);
    shape_->outline.currentPath->CurveTo(X1, Y1, X2, Y2, X3, Y3);
}

void CQZ_MivoObjectImporterPdf::Rectangle(double x, double y, double width, double height) {
    if (!shape_) BeginShape();
    FinishOpenPath(shape_);
    // All four corners: under a rotating matrix the rectangle turns too.
    double X[4], Y[4];
    Point(x, y, X[0], Y[0]);
    Point(x + width, y, X[1], Y[1]);
    Point(x + width, y + height, X[2], Y[2]);
    Point(x, y + height, X[3], Y[3]);
    CQZ_MivoPathList& list = shape_->outline;
    list.MoveTo(X[0], Y[0], END_PATH_NONE);
    // Three lines are enough, as Close supplies the fourth side.
    for (int i = 1; i < 4; ++i) list.LineTo(X[i], Y[i]);
    list.currentPath->Close();
    list.EndCurrentPath(END_PATH_NONE);
    shape_->UpdateBounds();
}

void CQZ_MivoObjectImporterPdf::ClosePath() {
    if (!shape_ || !shape_->outline.currentPath) return;
    shape_->outline.currentPath->Close();
    shape_->outline.EndCurrentPath(END_PATH_NONE);
    shape_->UpdateBounds();
}

// The end of a path that is not painted. After a painting operator `shape_` is already null and
// nothing happens here.
void CQZ_MivoObjectImporterPdf::EndPath() {
    if (!shape_) return;
    FinishOpenPath(shape_);
    CQZ_MivoObject* shape = shape_;
    shape_ = nullptr;
    // A path that was only a clip path stays in its folder; any other
    // unpainted path is not part of the drawing.
    PDF_IMPORT_STATE* state = GetCurrentState();
    // Clip leaves the folder waiting while the path is still in `shape_`; this is where a path
    // used for clipping alone reaches it.
    if (state && state->clipFolder) {
        PlaceObject(shape, container_, shapeIndex_);
        return;
    }
    shape->RemoveFromParent();
    delete shape;
}

// Needs both `shape_` and a current state, which Fill and FillStroke check before calling;
// ApplyStroke relies on the same checks.
void CQZ_MivoObjectImporterPdf::ApplyFill(bool evenOdd) {
    PDF_IMPORT_STATE* state = GetCurrentState();
    shape_->SetFillRule(evenOdd ? 0 : 1);
    // Modes outside 1 to 11 fall back to 0, so an unexpected number from the reader never reaches
    // the object.
    shape_->SetBlendMode(state->blendMode >= 1 && state->blendMode <= 11 ? state->blendMode : 0);
    shape_->SetFillType(FILL_TYPE_COLOR);
    shape_->SetFillColor(ColorFromColorRef(state->fillColor));
    shape_->SetFillAlpha(state->fillAlpha);
}

void CQZ_MivoObjectImporterPdf::ApplyStroke() {
    PDF_IMPORT_STATE* state = GetCurrentState();
    shape_->SetStrokeType(STROKE_TYPE_COLOR);
    shape_->SetStrokeColor(ColorFromColorRef(state->strokeColor));
    // The width is converted here and not when it was set, because the matrix may have changed in
    // between.
    shape_->SetStrokeWidth(UserLength(state->lineWidth));
    shape_->SetStrokeAlpha(state->strokeAlpha);
    shape_->SetStrokeCap(state->lineCap);
    shape_->SetStrokeJoin(state->lineJoin);
    shape_->SetStrokeMiter(state->miterLimit);
    if (state->dashLengths.empty()) return;
    // Objects never own their pattern: without the user's stroke set the
    // shape keeps a plain stroke.
    CQZ_UserStrokeSet* set = ModelServices().userStrokeSet;
    if (!set) return;
    DASH_PATTERN dash;
    // Lengths beyond the fixed array of DASH_PATTERN are dropped.
    const int n =
        std::min<int>(static_cast<int>(state->dashLengths.size()), kDashPatternMaxLengths);
    for (int i = 0; i < n; ++i)
        dash.lengths[i] = std::clamp(UserLength(state->dashLengths[i]), 1.0, 1e6);
    dash.count = n;
    dash.custom = 1;
    // An equal pattern already in the set is reused, so a page with thousands of lines dashed
    // alike adds one entry, not thousands.
    DASH_PATTERN* shared = set->Find(dash);
    if (!shared) shared = set->Add(dash);
    shape_->SetCustomStroke(shared, true);
}

// A pattern fill takes its own route, as it replaces the shape by what the pattern draws.
// Otherwise the outline is closed before it is placed, and `shape_` is cleared because PlaceObject
// has taken it; the next path operator then starts a new shape.
void CQZ_MivoObjectImporterPdf::Fill(bool evenOdd) {
    PDF_IMPORT_STATE* state = GetCurrentState();
    if (!shape_ || !state) return;
    if (state->fillKind == 3) {
        FillWithPattern();
        return;
    }
    ApplyFill(evenOdd);
    shape_->SetStrokeType(STROKE_TYPE_NONE);
    CloseFilledPaths(shape_);
    PlaceObject(shape_, container_, shapeIndex_);
    shape_ = nullptr;
}

void CQZ_MivoObjectImporterPdf::FillStroke(bool evenOdd) {
    PDF_IMPORT_STATE* state = GetCurrentState();
    if (!shape_ || !state) return;
    ApplyFill(evenOdd);
    ApplyStroke();
    CloseFilledPaths(shape_);
    PlaceObject(shape_, container_, shapeIndex_);
    shape_ = nullptr;
}

void CQZ_MivoObjectImporterPdf::Stroke() {
    PDF_IMPORT_STATE* state = GetCurrentState();
    if (!shape_ || !state) return;
    // The outline is ended but not closed: a stroked open line must not gain a side back to its
    // start.
    FinishOpenPath(shape_);
    shape_->SetFillType(FILL_TYPE_NONE);
    ApplyStroke();
    PlaceObject(shape_, container_, shapeIndex_);
    shape_ = nullptr;
}

void CQZ_MivoObjectImporterPdf::FillWithPattern() {
    PDF_IMPORT_STATE* state = GetCurrentState();
    if (!state->fillPattern) {
        shape_->SetFillAlpha(state->fillAlpha);
        return;
    }
    FinishOpenPath(shape_);
    // The path serves only to give the area to cover, so its bounds are copied before the shape is
    // deleted.
    const BOX_2D bounds = shape_->GetBounds();
    shape_->RemoveFromParent();
    delete shape_;
    shape_ = nullptr;
    if (pdf_ == nullptr) return;
    // The tiles take the box in the fill's user space.
    const MATRIX_3X3& m = state->matrix;
    const double det = m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0];
    // A matrix that flattens the plane has no inverse, and the divisions below would give no
    // usable box.
    if (det == 0 || !std::isfinite(det)) return;
    // The box starts inside out, so the first corner sets all four sides.
    double box[4] = {1e300, 1e300, -1e300, -1e300};
    const double xs[2] = {bounds.x0, bounds.x1}, ys[2] = {bounds.y0, bounds.y1};
    // Each corner of the page-space bounds is taken back through the inverse matrix. Under (2, 0,
    // 0, 2, 10, 10) the bounds 10 to 30 become 0 to 10: dx is 20, the determinant 4, and 20 * 2 /
    // 4 = 10. All four corners are needed because under a rotation any of them can be the extreme
    // one.
    for (double X : xs) {
        for (double Y : ys) {
            const double dx = X - m.m[2][0], dy = Y - m.m[2][1];
            const double x = (dx * m.m[1][1] - dy * m.m[1][0]) / det;
            const double y = (dy * m.m[0][0] - dx * m.m[0][1]) / det;
            box[0] = std::min(box[0], x);
            box[1] = std::min(box[1], y);
            box[2] = std::max(box[2], x);
            box[3] = std::max(box[3], y);
        }
    }
    pdf_->fillPattern(state->fillPattern, box);
}

// Must be called while the path is still in `shape_`, before the operator that paints or ends it.
// This only builds the group and its empty folder; the path follows when Fill, Stroke, FillStroke
// or EndPath passes it to PlaceObject.
void CQZ_MivoObjectImporterPdf::Clip() {
    PDF_IMPORT_STATE* state = GetCurrentState();
    if (!state) return;
    auto* group = new CQZ_MivoObjectGroup;
    group->name = Numbered("<clipped %d>", ++clipCounter);
    auto* folder = new CQZ_MivoObjectGroupFolder;
    folder->name = CQZ_String(u"<ClipPath>");
    group->AddChild(folder);
    group->SetClipMode(CLIP_MODE_PATH);
    if (shape_) {
        shape_->SetFillType(FILL_TYPE_COLOR);
        shape_->SetFillColor(White());
        shape_->SetStrokeType(STROKE_TYPE_NONE);
    }
    // A nested clip goes in at the front, which leaves the outer group's own clip path folder
    // last. Everything placed from now on lands in the new group, until the state is restored.
    if (state->clipGroup)
        state->clipGroup->InsertChild(group, 0);
    else if (container_)
        container_->AddChild(group);
    state->clipGroup = group;
    state->clipFolder = folder;
}

void CQZ_MivoObjectImporterPdf::BeginSoftMask() {
    PDF_IMPORT_STATE* state = GetCurrentState();
    if (!state) return;
    auto* group = new CQZ_MivoObjectGroup;
    group->name = Numbered("<masked %d>", ++maskCounter);
    group->SetClipMode(CLIP_MODE_MASK);
    // A clip still waiting for its path is given up here; otherwise the first object of the mask
    // would be taken for that path.
    state->clipFolder = nullptr;
    if (state->clipGroup)
        state->clipGroup->InsertChild(group, 0);
    else if (container_)
        container_->AddChild(group);
    state->clipGroup = group;
}

void CQZ_MivoObjectImporterPdf::EndSoftMask() {
    PDF_IMPORT_STATE* state = GetCurrentState();
    // Without a mask group in force there is nothing to finish, and a group that clips by a path
    // must keep its folder.
    if (!state || !state->clipGroup || state->clipGroup->clipMode != CLIP_MODE_MASK) return;
    // The group stays in force after this call: `clipGroup` is not reset, so what is drawn next
    // still goes into it until RestoreState brings back the earlier one.
    CQZ_MivoObject* group = state->clipGroup;
    if (!group->children.empty()) {
        CQZ_MivoObject* last = group->children.back();
        last->RemoveFromParent();
        delete last;
    }
    if (group->children.size() == 1) group->SetClipMode(CLIP_MODE_NONE);
}

void CQZ_MivoObjectImporterPdf::SaveState() {
    if (states_.empty()) return;
    // The states are held by pointer, so a state fetched before this call stays valid when the
    // vector grows.
    states_.push_back(CopyImportState(*states_.back()));
}

void CQZ_MivoObjectImporterPdf::RestoreState() {
    // The bottom state is never popped, so a file with more `Q` than `q` still has a state to draw
    // with. Popping forgets the clip group in force but does not remove it from the page.
    if (states_.size() >= 2) states_.pop_back();
}

void CQZ_MivoObjectImporterPdf::ConcatMatrix(double a, double b, double c, double d, double e,
                                             double f) {
    PDF_IMPORT_STATE* state = GetCurrentState();
    if (!state) return;
    MATRIX_3X3 m = PdfRowMatrix(a, b, c, d, e, f);
    // The new matrix goes on the left, so it acts on a point first and the old one after it. After
    // a doubling, a move by 10 shifts the page by 20.
    m.Multiply(state->matrix);
    state->matrix = m;
}

void CQZ_MivoObjectImporterPdf::SetFillColor(double r, double g, double b) {
    if (PDF_IMPORT_STATE* state = GetCurrentState()) {
        state->fillColor = ColorRefOf(r, g, b);
        // A plain colour ends a pattern fill. The old pattern pointer stays in the state but Fill
        // no longer looks at it.
        state->fillKind = 1;
    }
}

void CQZ_MivoObjectImporterPdf::SetStrokeColor(double r, double g, double b) {
    if (PDF_IMPORT_STATE* state = GetCurrentState()) state->strokeColor = ColorRefOf(r, g, b);
}

void CQZ_MivoObjectImporterPdf::SetFillPattern(ZV_PDF_PATTERN* pattern) {
    if (PDF_IMPORT_STATE* state = GetCurrentState()) {
        state->fillKind = 3;
        state->fillPattern = pattern;
    }
}

void CQZ_MivoObjectImporterPdf::SetFillAlpha(double alpha) {
    if (PDF_IMPORT_STATE* state = GetCurrentState()) state->fillAlpha *= alpha;
}

void CQZ_MivoObjectImporterPdf::SetStrokeAlpha(double alpha) {
    if (PDF_IMPORT_STATE* state = GetCurrentState()) state->strokeAlpha *= alpha;
}

void CQZ_MivoObjectImporterPdf::SetBlendMode(std::int32_t mode) {
    if (PDF_IMPORT_STATE* state = GetCurrentState()) state->blendMode = mode;
}

void CQZ_MivoObjectImporterPdf::SetLineWidth(double width) {
    // Placing the page scales outlines, not stroke widths: a stroke takes
    // the width into internal units under its own matrix (ApplyStroke).
    if (PDF_IMPORT_STATE* state = GetCurrentState())
        state->lineWidth = std::isfinite(width) ? width : 0.0;
}

void CQZ_MivoObjectImporterPdf::SetDash(const double* lengths, std::int32_t count) {
    PDF_IMPORT_STATE* state = GetCurrentState();
    if (!state) return;
    // Cleared first, so a call with no lengths brings back the solid line. The lengths are stored
    // as given and converted by ApplyStroke.
    state->dashLengths.clear();
    for (std::int32_t i = 0; i < count && i < kDashPatternMaxLengths; ++i)
        state->dashLengths.push_back(lengths[i]);
}

void CQZ_MivoObjectImporterPdf::SetLineCap(std::int32_t style) {
    if (PDF_IMPORT_STATE* state = GetCurrentState())
        state->lineCap = style >= 0 && style <= 2 ? style : 0;
}

void CQZ_MivoObjectImporterPdf::SetLineJoin(std::int32_t style) {
    if (PDF_IMPORT_STATE* state = GetCurrentState())
        state->lineJoin = style >= 0 && style <= 2 ? style : 0;
}

void CQZ_MivoObjectImporterPdf::SetMiterLimit(double limit) {
    if (PDF_IMPORT_STATE* state = GetCurrentState())
        if (std::isfinite(limit) && limit >= 1) state->miterLimit = limit;
}

void CQZ_MivoObjectImporterPdf::PaintShading(const ZV_PDF_SHADING* shading) {
    PDF_IMPORT_STATE* state = GetCurrentState();
    if (!shading || !state) return;
    CQZ_MivoGradient& gradient = *state->gradient;
    // The gradient belongs to the state and is used again by each shading painted in it, so the
    // stops of the one before must go first.
    gradient.ClearStops();
    if (shading->shadingType == 2) gradient.type = GRADIENT_LINEAR;
    if (shading->shadingType == 3) gradient.type = GRADIENT_RADIAL;
    const double span = shading->t1 - shading->t0;
    for (std::size_t i = 0; i < shading->stopCount; ++i) {
        const ZV_PDF_STOP& stop = shading->stops[i];
        // Stops are given in the shading's own range and moved to 0 to 1: with t0 = 2 and t1 = 4,
        // a stop at 3 lands at 0.5. An empty range keeps the offset as it is, which avoids
        // dividing by zero.
        const double offset = span != 0 ? (stop.offset - shading->t0) / span : stop.offset;
        gradient.AddStop(static_cast<float>(std::clamp(offset, 0.0, 1.0)),
                         ColorFromColorRef(stop.color), 1.0f);
    }
    // A shading fills the clip in force; without one it would cover the
    // whole page, which the design has no room for.
    if (!state->clipGroup) return;
    CQZ_MivoObject* clip = state->clipGroup;
    // The layout is brought up to date first, as the bounds read next become the size of the
    // painted rectangle.
    clip->UpdateLayout();
    const BOX_2D bounds = clip->GetBounds();
    double x0, y0, x1, y1;
    if (gradient.type == GRADIENT_LINEAR) {
        Point(shading->axial[0], shading->axial[1], x0, y0);
        Point(shading->axial[2], shading->axial[3], x1, y1);
        gradient.SetImportGeometry(x0, y0, 0, x1, y1, 0);
    } else {
        Point(shading->radial[0], shading->radial[1], x0, y0);
        Point(shading->radial[3], shading->radial[4], x1, y1);
        // UserLength answers in internal units, while the shape is still in points; 72 / 96 takes
        // that factor out again. Under a doubling matrix UserLength(1) is 2.667 and k is 2, the
        // plain scale for both radii.
        const double k = UserLength(1.0) * 72.0 / 96.0;
        gradient.SetImportGeometry(x0, y0, shading->radial[2] * k, x1, y1, shading->radial[5] * k);
    }
    auto* shape = new CQZ_MivoObjectShape;
    // The rectangle covers the whole clip, in the same page space as the gradient's points; the
    // clip group gives it its visible outline.
    shape->outline.AddRectangle(bounds);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    shape->SetFillType(FILL_TYPE_GRADIENT);
    shape->SetGradient(&gradient, nullptr);
    shape->SetFillAlpha(state->fillAlpha);
    shape->SetBlendMode(state->blendMode >= 1 && state->blendMode <= 11 ? state->blendMode : 0);
    shape->SetStrokeType(STROKE_TYPE_NONE);
    if (!clip->children.empty()) {
        CQZ_MivoObject* first = clip->children.front();
        first->SetFillType(FILL_TYPE_COLOR);
        first->SetFillColor(White());
        first->SetStrokeType(STROKE_TYPE_NONE);
    }
    MarkMaskGroups(clip);
    // Before the clip path folder, as every object drawn into the clip.
    const int count = static_cast<int>(clip->children.size());
    clip->InsertChild(shape, count > 0 ? count - 1 : 0);
}

void CQZ_MivoObjectImporterPdf::DrawImage(const ZV_PDF_PICTURE* drawn) {
    if ((flags & IMPORT_PDF_DROP_IMAGES) != 0 || !drawn || !drawn->bytes || !container_) return;
    // An empty picture has nothing to show, and its sides are divisors further down.
    if (drawn->width == 0 || drawn->height == 0) return;
    CQZ_Image picture;
    picture.width = drawn->width;
    picture.height = drawn->height;
    picture.bitsPerPixel = static_cast<std::uint16_t>(drawn->bitsPerPixel);
    // The samples are copied, so the object does not depend on the reader's buffer after this
    // call.
    picture.pixels.assign(drawn->bytes, drawn->bytes + drawn->byteCount);
    auto* image = new CQZ_MivoObjectImage;
    // Written when the document is saved or the image copied, not here.
    image->SetPicture(picture, SET_PICTURE_STORE | SET_PICTURE_STORE_LATER);
    image->name = CQZ_String(u"img");
    // One sample becomes one unit, the picture then fills the unit square
    // with its first row on top, and the state's matrix places it.
    double W = 0, H = 0;
    image->GetSize(W, H);
    // Written as a negated test so that a NaN size is refused along with zero and negative ones.
    if (!(W > 0) || !(H > 0)) {
        delete image;
        return;
    }
    const double w = picture.width, h = picture.height;
    // The size is measured in inches of 96 units, so a picture 300 samples wide must measure 300 /
    // 96 = 3.125 inches. If it measures 1 inch, as at 300 dpi, it is scaled by 3.125.
    image->Scale(w / 96 / W, h / 96 / H, TRANSFORM_COMMIT);
    image->SetPosition(0, 0);
    // For 200 by 100 samples, the top left corner (0, 0) goes to (0, 1) and the bottom right (200,
    // 100) to (1, 0). The flip is needed because samples run down while the page's y axis runs up.
    image->ApplyTransform(PdfRowMatrix(1 / w, 0, 0, -1 / h, 0, 1), TRANSFORM_COMMIT);
    image->ApplyTransform(GetCurrentState()->matrix, TRANSFORM_COMMIT);
    PlaceObject(image, container_, static_cast<int>(container_->children.size()));
}
