// The legacy group: a row of children, its reader, writer and conversion.
#include "projectfile/v1/legacy/cricut_group.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/group/group.h"
#include "projectfile/base/child_elements.h"
#include "projectfile/v1/legacy/cricut_glyph.h"
#include "projectfile/v1/legacy/cricut_selection_box.h"
#include "projectfile/v1/legacy/cricut_shape.h"

// Lays children out in a row and passes size, angle, flip, weld and style changes on to them. The
// row's width is summed from the children, while its height is a stored value that grows together
// with theirs. A child's points are relative to the group and turned about its centre, so a change
// of the row's width, height or angle calls for the children's geometry again. ReadXml and Clone
// both build the row through AddChild, which sets positions of its own, and then put each child's
// recorded size and position back.
CQZ_CricutObjectGroup::CQZ_CricutObjectGroup() {
    kind = CRICUT_KIND_GROUP;
    selectionBox = std::make_unique<CQZ_CricutObjectSelectionBox>();
    selectionBox->parent = this;
    selectionBox->Build(1.0, 1.0);
}

CQZ_CricutObjectGroup::~CQZ_CricutObjectGroup() {
    DeleteChildren();
}

void CQZ_CricutObjectGroup::DeleteChildren() {
    children.clear();
}

void CQZ_CricutObjectGroup::ClearOutlines() {
    // A group's outlines are its children, so clearing them empties the row.
    DeleteChildren();
}

void CQZ_CricutObjectGroup::UpdateEveryChild() {
    // Each child asks its parent for the width while it turns about the centre. Without the frozen
    // value every such question would sum the whole row again. The reset has to follow, or later
    // width changes would go unseen.
    frozenWidth_ = GetWidth();
    for (const auto& child : children) child->UpdateGeometry();
    frozenWidth_.reset();
}

void CQZ_CricutObjectGroup::UpdateChildren() {
    UpdateEveryChild();
    if (selectionBox) selectionBox->UpdateGeometry();
}

void CQZ_CricutObjectGroup::UpdateSelectionBox() {
    if (!selectionBox) return;
    selectionBox->SetWidth(GetWidth());
    selectionBox->SetHeight(GetHeight());
    selectionBox->UpdateGeometry();
}

void CQZ_CricutObjectGroup::AddChild(CQZ_CricutObject* child) {
    if (child == nullptr) return;
    CountCricutChange();
    // Read before the child joins the row, the width is the row's end: after children of 1.0 and
    // 0.5 the new one lands at 1.5.
    child->SetX(GetWidth());
    children.emplace_back(child);
    aspectWidth = GetWidth();
    aspectHeight = GetHeight();
    // The parent must be set before the update below, since the turn about the group's centre goes
    // through it. The older children are updated too, because the wider row has moved that centre.
    child->SetParent(this);
    child->SetWeld(weld);
    UpdateEveryChild();
    UpdateSelectionBox();
}

double CQZ_CricutObjectGroup::GetWidth() {
    if (frozenWidth_) return *frozenWidth_;
    double sum = 0.0;
    for (const auto& child : children) sum += child->GetWidth();
    return sum;
}

void CQZ_CricutObjectGroup::GrowWidth(double d) {
    if (d != 0.0) CountCricutChange();
    // The negated comparison also turns away NaN, and the children check keeps the division below
    // from dividing by zero.
    if (!(GetWidth() + d > 0.0) || children.empty()) return;
    const double share = d / static_cast<double>(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        CQZ_CricutObject& child = *children[i];
        child.GrowWidth(share);
        // Each child moves by the growth of those before it: 0.6 over three children gives shares
        // of 0.2 and shifts of 0, 0.2 and 0.4.
        child.SetX(child.x + share * static_cast<double>(i));
    }
    UpdateSelectionBox();
}

void CQZ_CricutObjectGroup::GrowHeight(double d) {
    if (d != 0.0) CountCricutChange();
    if (!(height + d > 0.0)) return;
    height += d;
    // Children stand side by side, so each takes the full change in height, not a share.
    for (const auto& child : children) child->GrowHeight(d);
    UpdateSelectionBox();
}

bool CQZ_CricutObjectGroup::SetWidth(double w) {
    if (!(w > 0.0)) return false;
    GrowWidth(w - GetWidth());
    // With the ratio kept, the height follows: a row of 4 by 1 set to width 8 grows in height by 8
    // * 1 / 4 - 1 = 1, to 2. The ratio is recorded again below even when it is not kept.
    if (keepAspectRatio && aspectWidth != 0.0) {
        GrowHeight(GetWidth() * aspectHeight / aspectWidth - GetHeight());
    }
    aspectWidth = GetWidth();
    aspectHeight = GetHeight();
    return true;
}

bool CQZ_CricutObjectGroup::SetHeight(double h) {
    if (!(h > 0.0)) return false;
    GrowHeight(h - height);
    if (keepAspectRatio && aspectHeight != 0.0) {
        GrowWidth(GetHeight() * aspectWidth / aspectHeight - GetWidth());
    }
    aspectWidth = GetWidth();
    aspectHeight = GetHeight();
    return true;
}

void CQZ_CricutObjectGroup::SetAngle(double a) {
    // TakeAngle only stores the angle and the skew; the children's points change when they are
    // turned again.
    if (TakeAngle(a)) UpdateChildren();
}

void CQZ_CricutObjectGroup::SetSkew(double a) {
    a = ReduceAngle(a);
    if (skew == a) return;
    CountCricutChange();
    skew = a;
    UpdateChildren();
}

void CQZ_CricutObjectGroup::SetFlip(bool value) {
    if (flip == value) return;
    CountCricutChange();
    flip = value;
    // Each child mirrors within its own box; the order of the row stays as it is.
    for (const auto& child : children) child->SetFlip(value);
}

void CQZ_CricutObjectGroup::SetWeld(bool value) {
    if (weld == value) return;
    CountCricutChange();
    weld = value;
    for (const auto& child : children) child->SetWeld(value);
}

std::int32_t CQZ_CricutObjectGroup::GetStyle() {
    if (children.empty()) return style;
    std::int32_t result = children.front()->GetStyle();
    for (const auto& child : children) {
        if (child->GetStyle() != result) {
            result = CRICUT_STYLE_MIXED;
            break;
        }
    }
    // The answer is stored as well, so a group emptied later still reports the last style found.
    style = result;
    return result;
}

void CQZ_CricutObjectGroup::SetStyle(std::int32_t newStyle) {
    // Mixed describes children that differ and cannot be given to them. The group's own style is
    // left alone here and refreshed by the next GetStyle.
    if (newStyle == CRICUT_STYLE_MIXED) return;
    for (const auto& child : children) child->SetStyle(newStyle);
}

void CQZ_CricutObjectGroup::SetShadowSize(double s) {
    if (!(s == s)) return;
    s = std::clamp(s, 0.0, 10.0);
    if (s != shadowSize) {
        CountCricutChange();
        shadowSize = s;
    }
    // The children are told even when the group's value stays, since one of them may hold a
    // different size.
    for (const auto& child : children) child->SetShadowSize(s);
}

void CQZ_CricutObjectGroup::OnGeometryChanged(CRICUT_GEOMETRY_CHANGE what) {
    // A new size concerns the children's points. A move does not: they are relative to the group,
    // and its offset is added only when they are read.
    if (what == CRICUT_GEOMETRY_CHANGE::Size) {
        for (const auto& child : children) child->OnGeometryChanged(what);
        return;
    }
    UpdateGeometry();
}

void CQZ_CricutObjectGroup::ResetScaleAll() {
    ResetScale();
    if (selectionBox) selectionBox->ResetScale();
    UpdateGeometry();
    for (const auto& child : children) child->ResetScaleAll();
}

void CQZ_CricutObjectGroup::AccumulateBounds(float& outXMin, float& outYMin, float& outXMax,
                                             float& outYMax) {
    // Starts the box afresh, unlike the base method, which only widens what it is given; anything
    // gathered before is dropped. An empty group leaves the minima above the maxima.
    outXMin = 99999.0f;
    outYMin = 99999.0f;
    outXMax = 0.0f;
    outYMax = 0.0f;
    for (const auto& child : children) child->AccumulateBounds(outXMin, outYMin, outXMax, outYMax);
}

CQZ_CricutObject* CQZ_CricutObjectGroup::HitTest(std::int32_t px, std::int32_t py) {
    // The group's box decides first, then the first child in row order whose box is hit. A point
    // in the group's box but in no child's box yields the group itself.
    if (!selectionBox || selectionBox->HitTest(px, py) == nullptr) return nullptr;
    for (const auto& child : children) {
        if (child->selectionBox && child->selectionBox->HitTest(px, py) != nullptr) {
            return child.get();
        }
    }
    return this;
}

bool CQZ_CricutObjectGroup::ContainsPoint(double px, double py) {
    std::int32_t rect[4] = {};
    GetDeviceBoundsAbsolute(rect);
    // Truncated toward zero as DeviceUnit does for the rectangle, so both sides of the comparison
    // are rounded alike.
    const double ux = std::trunc(px * kCricutUnitsPerInch);
    const double uy = std::trunc(py * kCricutUnitsPerInch);
    if (ux < rect[0] || ux > rect[2] || uy < rect[1] || uy > rect[3]) return false;
    return std::any_of(children.begin(), children.end(),
                       [&](const auto& child) { return child->ContainsPoint(px, py); });
}

void CQZ_CricutObjectGroup::CollectIfOutsideArea(double left, double right, double top,
                                                 double bottom,
                                                 std::vector<CQZ_CricutObject*>& list) {
    for (const auto& child : children) child->CollectIfOutsideArea(left, right, top, bottom, list);
}

CQZ_CricutObject* CQZ_CricutObjectGroup::Clone(bool copyAttributes) {
    auto* copy = new CQZ_CricutObjectGroup;
    // AddChild places every copy at the current end of the row, whatever position the clone had.
    for (const auto& child : children) copy->AddChild(child->Clone(copyAttributes));
    if (copyAttributes) {
        copy->SetWidth(GetWidth());
        copy->SetHeight(GetHeight());
        // Has to precede SetAngle, which otherwise drags the skew along with the angle.
        copy->independentSkew = independentSkew;
        copy->SetAngle(angle);
        copy->SetSkew(skew);
        for (std::size_t i = 0; i < children.size() && i < copy->children.size(); ++i) {
            // Sizing the row spread the change evenly; this gives each child its own size and
            // position back.
            copy->children[i]->CopyAttributesFrom(children[i].get());
        }
    }
    return copy;
}

void CQZ_CricutObjectGroup::Dump(std::FILE* file) {
    if (file == nullptr) return;
    std::fputs("Group Dump\n", file);
    for (const auto& child : children) child->Dump(file);
}

namespace {

// A child's place and size as its element gave them, kept under the same index as the child, which
// requires the group to be empty when reading starts.
struct RECORDED_CHILD {
    double x, y, width, height;
};

}  // namespace

bool CQZ_CricutObjectGroup::ReadXml(const CQZ_XmlElement& element) {
    const CRICUT_FRAME frame = ReadFrameAttributes(element);
    ReadCommonAttributes(element);

    std::vector<RECORDED_CHILD> recorded;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        std::unique_ptr<CQZ_CricutObject> object;
        if (name == u"shape" || name == u"shape_svg") {
            object = std::make_unique<CQZ_CricutObjectShapeSvg>();
        } else if (name == u"glyph") {
            object = std::make_unique<CQZ_CricutObjectGlyph>();
        } else {
            return;
        }
        if (!object->ReadXml(child)) return;
        // Recorded before AddChild, which overwrites the child's x with the end of the row.
        recorded.push_back(RECORDED_CHILD{object->GetX(), object->GetY(), object->GetWidth(),
                                          object->GetHeight()});
        AddChild(object.release());
    });

    SetWidth(frame.w);
    SetHeight(frame.h);
    SetX(frame.x);
    SetY(frame.y);
    SetFlip(frame.flip);
    SetAngle(frame.angle);
    // The group's size is set by now, and it must be: SetY holds a child's y within the group's
    // height.
    for (std::size_t i = 0; i < children.size(); ++i) {
        CQZ_CricutObject& each = *children[i];
        each.SetWidth(recorded[i].width);
        each.SetHeight(recorded[i].height);
        each.SetX(recorded[i].x);
        each.SetY(recorded[i].y);
    }
    return !children.empty();
}

bool CQZ_CricutObjectGroup::WriteXml(CQZ_XmlWriter& writer) {
    writer << "<group_data total_obj=\"";
    writer.AddUInt32(static_cast<std::uint32_t>(children.size()));
    writer << "\"";
    WriteCommonAttributes(writer);
    writer << "\" >\n";
    for (const auto& child : children) child->WriteXml(writer);
    writer << "</group_data>\n";
    return true;
}

void CQZ_CricutObjectGroup::ConvertToMivoObject(CQZ_MivoObject* parentObject, std::int32_t flags) {
    auto* group = new CQZ_MivoObjectGroup;
    for (const auto& child : children) child->ConvertToMivoObject(group, flags);
    // A group that finds no parent or is refused by it still belongs to this method and is deleted
    // with the conversions in it.
    if (parentObject == nullptr || !parentObject->AddChild(group)) delete group;
}
