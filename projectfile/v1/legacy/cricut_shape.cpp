// The legacy library shape and outline shape.
#include "projectfile/v1/legacy/cricut_shape.h"

#include <algorithm>
#include <string>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "projectfile/base/child_elements.h"
#include "projectfile/v1/legacy/cricut_livarot.h"
#include "projectfile/v1/legacy/cricut_selection_box.h"

// Two kinds of legacy shape read, place and write themselves: one named by library and name, the
// other carrying its own outlines. Both get a selection box in the base constructor, which points
// it back at its owner. The outline shape derives its natural size and scale from the em box while
// reading, and applies the element's frame last.
CQZ_CricutObjectShape::CQZ_CricutObjectShape() {
    kind = CRICUT_KIND_SHAPE;
    scale = 1.0;
    selectionBox = std::make_unique<CQZ_CricutObjectSelectionBox>();
    selectionBox->parent = this;
    selectionBox->Build(1.0, 1.0);
}

CQZ_CricutObjectShape::~CQZ_CricutObjectShape() = default;

void CQZ_CricutObjectShape::ClearOutlines() {}

bool CQZ_CricutObjectShape::IsShape() {
    return true;
}

bool CQZ_CricutObjectShape::ReadXml(const CQZ_XmlElement& element) {
    ReadCommonAttributes(element);
    const CRICUT_FRAME frame = ReadFrameAttributes(element);
    SetX(frame.x);
    SetY(frame.y);
    SetSize(frame.w, frame.h);
    SetFlip(frame.flip);
    SetAngle(frame.angle);
    return true;
}

bool CQZ_CricutObjectShape::WriteXml(CQZ_XmlWriter& writer) {
    writer << "<shape library=\"";
    writer.WriteEscapedString(libraryName);
    writer << "\" name=\"";
    writer.WriteEscapedString(name);
    writer << "\" src=\"";
    // Just the file name goes out, so the element does not depend on the folder the source lies
    // in.
    writer.WriteEscapedString(CQZ_String(sourcePath.GetFileName(FILE_NAME_WHOLE)));
    writer << "\"";
    WriteCommonAttributes(writer);
    // The leading quote closes shadow_size, which WriteCommonAttributes leaves open.
    writer << "\" >\n</shape>\n";
    return true;
}

CQZ_CricutObjectShapeSvg::CQZ_CricutObjectShapeSvg() {
    kind = CRICUT_KIND_OUTLINE_SHAPE;
    outlineUnits = 72.0;
}

void CQZ_CricutObjectShapeSvg::ClearOutlines() {
    // The direct base class overrides ClearOutlines to do nothing, so the work has to be asked for
    // by this other name.
    ClearOutlinesBase();
}

void CQZ_CricutObjectShapeSvg::ResetScale() {
    scale = kCricutUnitsPerInch / outlineUnits;
}

bool CQZ_CricutObjectShapeSvg::ReadXml(const CQZ_XmlElement& element) {
    ReadCommonAttributes(element);
    // The frame is read first but applied after the outlines, because the outlines step overwrites
    // width with the natural one; applied earlier, the file's size would be lost.
    const CRICUT_FRAME frame = ReadFrameAttributes(element);
    ForEachChildElement(element, [this](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name != u"outlines") return;
        ReadOutlines(child);
        sourcePath = CQZ_FilePath();
        libraryName = CQZ_String(sourcePath.GetFileName(FILE_NAME_WHOLE));
        naturalHeight = 1.0;
        // The natural height is fixed at 1 and the width follows the em box: emw 512 and emh 1024
        // give width 0.5, outlineUnits 1024 and a scale that makes the em height one inch.
        naturalWidth = width = aspectWidth = emWidth / emHeight;
        aspectHeight = 1.0;
        outlineUnits = std::max(emWidth, emHeight);
        scale = kCricutUnitsPerInch / emHeight;
        UpdateGeometry();
    });
    ApplyReadFrame(frame);
    return true;
}

void CQZ_CricutObjectShapeSvg::UpdateGeometry() {
    SelectionBoxFollows();
    ApplyTransform(naturalWidth * 0.5 * outlineUnits, naturalHeight * 0.5 * outlineUnits);
}

void CQZ_CricutObjectShapeSvg::Mirror() {
    MirrorOutlines(emWidth);
}

// The copy is made with new and returned as a raw pointer, so the caller takes ownership. Without
// copyAttributes it has the natural width, not the width the source was stretched to.
CQZ_CricutObject* CQZ_CricutObjectShapeSvg::Clone(bool copyAttributes) {
    PrepareCloneSource();
    auto* copy = new CQZ_CricutObjectShapeSvg;
    CopyPathsTo(*copy);
    copy->emWidth = emWidth;
    copy->emHeight = emHeight;
    copy->naturalHeight = 1.0;
    copy->naturalWidth = emWidth / emHeight;
    copy->width = naturalWidth;
    copy->scale = kCricutUnitsPerInch / emHeight;
    copy->outlineUnits = outlineUnits;
    copy->name = name;
    copy->libraryName = libraryName;
    copy->UpdateGeometry();
    if (copyAttributes) copy->CopyAttributesFrom(this);
    return copy;
}

bool CQZ_CricutObjectShapeSvg::WriteXml(CQZ_XmlWriter& writer) {
    writer << "<shape_svg src=\"";
    writer.WriteEscapedString(CQZ_String(sourcePath.GetPath()));
    writer << "\"";
    WriteCommonAttributes(writer);
    writer << "\" >\n";
    // The outlines are nested in the element, so ReadXml can rebuild the shape without its source
    // file.
    WriteOutlines(writer);
    writer << "</shape_svg>\n";
    return true;
}
