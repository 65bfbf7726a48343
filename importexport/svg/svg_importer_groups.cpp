// View boxes, clip paths and masks of the SVG importer.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/text/wide_string.h"
#include "importexport/svg/svg_element.h"
#include "importexport/svg/svg_id_table.h"
#include "importexport/svg/svg_importer.h"
#include "importexport/svg/svg_parse_context.h"
#include "importexport/svg/svg_parser.h"
#include "model/group/group.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/transform_flags.h"

namespace {

std::u16string SvgGroupName(const char* id, const char16_t* suffix) {
    std::u16string name;
    if (id != nullptr) name = CQZ_String::FromUtf8(id).c_str();
    return name + suffix;
}

void MoveFirstToEnd(CQZ_MivoObject* group) {
    if (group == nullptr || group->children.size() < 2) return;
    CQZ_MivoObject* first = group->children.front();
    group->RemoveChild(first, false, nullptr);
    group->AddChild(first);
}

// The viewport size by the length's unit; cm, in, mm, pt and pc set the
// resolution.
double ViewportSize(const SVG_LENGTH& length, double viewBoxSize, double& resolution) {
    const double v = length.value;
    switch (length.unit) {
    case SVG_UNIT_CM:
        if (v != 0) resolution = viewBoxSize / (v / 2.54);
        return resolution / 2.54 * v;
    case SVG_UNIT_IN:
        if (v != 0) resolution = viewBoxSize / v;
        return resolution * v;
    case SVG_UNIT_MM:
        if (v != 0) resolution = viewBoxSize / (v / 25.4);
        return resolution / 25.4 * v;
    case SVG_UNIT_PT:
        if (v != 0) resolution = viewBoxSize / (v / 72);
        return resolution / 72 * v;
    case SVG_UNIT_PC:
        if (v != 0) resolution = viewBoxSize / (v / 6);
        return resolution / 6 * v;
    case SVG_UNIT_EM: return resolution * v / 1024;
    case SVG_UNIT_PERCENT: return viewBoxSize;
    default: return v;
    }
}

}  // namespace

void CQZ_MivoObjectImporterSvg::ApplyViewBox(const SVG_VIEW_BOX& box, const SVG_LENGTH& x,
                                             const SVG_LENGTH& y, const SVG_LENGTH& width,
                                             const SVG_LENGTH& height) {
    hasViewBox_ = true;
    double W = ViewportSize(width, box.width, resolutionX_);
    SVG_LENGTH h = height;
    if (h.unit == SVG_UNIT_PX && width.unit == SVG_UNIT_MM) h.unit = SVG_UNIT_MM;
    double H = ViewportSize(h, box.height, resolutionY_);
    const bool slice = (box.aspect & SVG_ASPECT_SLICE) != 0;
    if ((box.aspect & SVG_ASPECT_ALIGN_MASK) != SVG_ASPECT_NONE && resolutionX_ != resolutionY_ &&
        resolutionX_ > 0 && resolutionY_ > 0) {
        // Units that gave each axis its own resolution: an aspect kept
        // needs one, the finer for meet (all of the box shows) and the
        // coarser for slice; the viewport keeps its size on the page.
        const double both =
            slice ? std::min(resolutionX_, resolutionY_) : std::max(resolutionX_, resolutionY_);
        W *= both / resolutionX_;
        H *= both / resolutionY_;
        resolutionX_ = resolutionY_ = both;
    }
    const SVG_MATRIX m = SvgViewBoxMatrix(box, x.value, y.value, W, H);
    Transform(m.a, m.b, m.c, m.d, m.e, m.f);
}

void CQZ_MivoObjectImporterSvg::BeginClippedGroup(const char* id) {
    CQZ_MivoObject* clipped = NewGroupUnder(SvgGroupName(id, u"<clipped>"));
    auto* holder = new CQZ_MivoObjectGroup;
    holder->name = CQZ_String(u"<ClipPath>");
    clipped->AddChild(holder);
    clipHolder_ = holder;
    clipHolders_.push_back(holder);
    Groups().push_back(clipped);
    group_ = clipped;
    clipped->SetClipMode(CLIP_MODE_PATH);
    matrices_.push_back(MATRIX_3X3::Identity());
    // The style of a clipped element arrives before the element begins: a
    // record of the group's own keeps it from its siblings.
    PushStyleCopy();
}

bool CQZ_MivoObjectImporterSvg::HasBoxUnits(const char* id) const {
    if (id == nullptr || parser_ == nullptr || parser_->Context() == nullptr) return false;
    const SVG_ELEMENT* element = SvgIdTableLookup(parser_->Context()->idTable, id);
    return element != nullptr && element->group && element->group->boxUnits;
}

void CQZ_MivoObjectImporterSvg::BeginClipPath(const char* id) {
    if (clipHolder_ == nullptr) clipHolder_ = clipHolders_.empty() ? nullptr : clipHolders_.back();
    if (clipHolder_ == nullptr) return;
    auto* shapes = new CQZ_MivoObjectGroup;
    shapes->name = CQZ_String(SvgGroupName(id, u" <clipping>"));
    if (HasBoxUnits(id)) boxClips_.push_back(shapes);
    clipHolder_->AddChild(shapes);
    Groups().push_back(shapes);
    group_ = shapes;
    PushStyleForOwner();
    clipping_.push_back(shapes);
}

void CQZ_MivoObjectImporterSvg::EndClipPath() {
    if (clipping_.empty() || group_ != clipping_.back()) return;
    CQZ_MivoObject* shapes = clipping_.back();
    clipping_.pop_back();
    PopStyle();
    shapes->ApplyIdentityPathTransform(TRANSFORM_COMMIT);
    Groups().pop_back();
    group_ = Groups().empty() ? nullptr : Groups().back();
    clipHolder_ = nullptr;
}

void CQZ_MivoObjectImporterSvg::EndClippedGroup() {
    if (clipHolders_.empty()) return;
    PopStyle();
    clipHolders_.pop_back();
    clipHolder_ = clipHolders_.empty() ? nullptr : clipHolders_.back();
    CQZ_MivoObject* clipped = group_;
    if (clipped == nullptr) return;
    FitBoxUnitClips(clipped);
    // The clip goes last before the group's matrix is applied: a child added
    // to a transformed group takes the group's matrix once more.
    MoveFirstToEnd(clipped);
    ApplyTopMatrix(clipped);
    PopMatrix();
    Groups().pop_back();
    group_ = Groups().empty() ? nullptr : Groups().back();
    // Nothing was clipped (a hidden or empty element): no group is left.
    if (clipped->children.size() < 2) {
        DeleteObject(clipped);
    }
}

// Clip and mask content in box units (the holder is still the first child)
// is scaled onto the box of what it clips.
void CQZ_MivoObjectImporterSvg::FitBoxUnitClips(CQZ_MivoObject* clipped) {
    if (boxClips_.empty() || clipped->children.empty()) return;
    CQZ_MivoObject* holder = clipped->children.front();
    std::vector<CQZ_MivoObject*> fitted;
    for (CQZ_MivoObject* shapes : holder->children) {
        const auto found = std::find(boxClips_.begin(), boxClips_.end(), shapes);
        if (found == boxClips_.end()) continue;
        boxClips_.erase(found);
        fitted.push_back(shapes);
    }
    if (fitted.empty() || clipped->children.size() < 2) return;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (std::size_t i = 1; i < clipped->children.size(); ++i) {
        CQZ_MivoObject* content = clipped->children[i];
        x0 = std::min(x0, content->GetLeft() * 96);
        y0 = std::min(y0, content->GetTop() * 96);
        x1 = std::max(x1, (content->GetLeft() + content->GetWidth()) * 96);
        y1 = std::max(y1, (content->GetTop() + content->GetHeight()) * 96);
    }
    MATRIX_3X3 box = MATRIX_3X3::Identity();
    box.m[0][0] = x1 - x0;
    box.m[1][1] = y1 - y0;
    box.m[2][0] = x0;
    box.m[2][1] = y0;
    // A mask's strokes are drawn, so their widths are in box units too.
    const double strokeScale = std::sqrt(std::fabs((x1 - x0) * (y1 - y0)));
    for (CQZ_MivoObject* shapes : fitted) {
        shapes->ApplyTransform(box, TRANSFORM_COMMIT);
        shapes->ApplyIdentityPathTransform(TRANSFORM_COMMIT);
        if (clipped->clipMode == CLIP_MODE_MASK && strokeScale > 0)
            shapes->ScaleStrokeWidth(strokeScale);
    }
}

// A masked element is wrapped the way a clipped one is, so the mask covers
// it alone and the stacks stay as they were.
void CQZ_MivoObjectImporterSvg::BeginMaskedGroup(const char* id) {
    CQZ_MivoObject* masked = NewGroupUnder(SvgGroupName(id, u"<masked>"));
    auto* holder = new CQZ_MivoObjectGroup;
    holder->name = CQZ_String(u"<Mask>");
    masked->AddChild(holder);
    clipHolder_ = holder;
    clipHolders_.push_back(holder);
    Groups().push_back(masked);
    group_ = masked;
    masked->SetClipMode(CLIP_MODE_MASK);
    matrices_.push_back(MATRIX_3X3::Identity());
    PushStyleCopy();
}

void CQZ_MivoObjectImporterSvg::BeginMask(const char* id) {
    if (clipHolder_ == nullptr) clipHolder_ = clipHolders_.empty() ? nullptr : clipHolders_.back();
    if (clipHolder_ == nullptr) return;
    auto* shapes = new CQZ_MivoObjectGroup;
    shapes->name = CQZ_String(SvgGroupName(id, u" <mask>"));
    if (HasBoxUnits(id)) boxClips_.push_back(shapes);
    clipHolder_->AddChild(shapes);
    Groups().push_back(shapes);
    group_ = shapes;
    PushStyleForOwner();
    clipping_.push_back(shapes);
}

void CQZ_MivoObjectImporterSvg::EndMask() {
    EndClipPath();
}

void CQZ_MivoObjectImporterSvg::EndMaskedGroup() {
    EndClippedGroup();
}
