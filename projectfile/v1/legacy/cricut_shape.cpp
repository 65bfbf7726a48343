// The legacy library shape and outline shape.
#include "projectfile/v1/legacy/cricut_shape.h"

#include <algorithm>
#include <string>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "projectfile/v1/legacy/cricut_livarot.h"
#include "projectfile/v1/legacy/cricut_selection_box.h"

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
    double readX = x, readY = y, readW = width, readH = height;
    double readAngle = 0.0;
    bool readFlip = false;
    ReadCommonAttributes(element);
    ReadCricutDouble(element, "x", readX);
    ReadCricutDouble(element, "y", readY);
    ReadCricutDouble(element, "w", readW);
    ReadCricutDouble(element, "h", readH);
    ReadCricutDouble(element, "slant", slant);
    ReadCricutDouble(element, "angle", readAngle);
    ReadCricutDouble(element, "skew", skew);
    ReadCricutBool(element, "flip", readFlip);
    SetX(readX);
    SetY(readY);
    SetSize(readW, readH);
    SetFlip(readFlip);
    SetAngle(readAngle);
    return true;
}

bool CQZ_CricutObjectShape::WriteXml(CQZ_XmlWriter& writer) {
    writer << "<shape library=\"";
    writer.WriteEscapedString(libraryName);
    writer << "\" name=\"";
    writer.WriteEscapedString(name);
    writer << "\" src=\"";
    writer.WriteEscapedString(CQZ_String(sourcePath.GetFileName(FILE_NAME_WHOLE)));
    writer << "\"";
    WriteCommonAttributes(writer);
    writer << "\" >\n</shape>\n";
    return true;
}

CQZ_CricutObjectShapeSvg::CQZ_CricutObjectShapeSvg() {
    kind = CRICUT_KIND_OUTLINE_SHAPE;
    outlineUnits = 72.0;
}

void CQZ_CricutObjectShapeSvg::ClearOutlines() {
    ClearOutlinesBase();
}

void CQZ_CricutObjectShapeSvg::ResetScale() {
    scale = kCricutUnitsPerInch / outlineUnits;
}

bool CQZ_CricutObjectShapeSvg::ReadXml(const CQZ_XmlElement& element) {
    double readX = x, readY = y, readW = width, readH = height;
    double readAngle = 0.0;
    bool readFlip = false;
    ReadCommonAttributes(element);
    ReadCricutDouble(element, "x", readX);
    ReadCricutDouble(element, "y", readY);
    ReadCricutDouble(element, "w", readW);
    ReadCricutDouble(element, "h", readH);
    ReadCricutDouble(element, "slant", slant);
    ReadCricutDouble(element, "angle", readAngle);
    ReadCricutDouble(element, "skew", skew);
    ReadCricutBool(element, "flip", readFlip);

    XML_CHILD_LIST list;
    element.GetChildList(list);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; list.GetChild(i, child); ++i) {
        CQZ_String childName;
        child.GetName(childName);
        if (childName.ToWString() != u"outlines") continue;
        ReadOutlines(child);
        sourcePath = CQZ_FilePath();
        libraryName = CQZ_String(sourcePath.GetFileName(FILE_NAME_WHOLE));
        naturalHeight = 1.0;
        naturalWidth = width = aspectWidth = emWidth / emHeight;
        aspectHeight = 1.0;
        outlineUnits = std::max(emWidth, emHeight);
        scale = kCricutUnitsPerInch / emHeight;
        UpdateGeometry();
    }

    SetSize(readW, readH);
    SetX(readX);
    SetY(readY);
    SetFlip(readFlip);
    SetAngle(readAngle);
    SetStyle(style);
    return true;
}

void CQZ_CricutObjectShapeSvg::UpdateGeometry() {
    if (selectionBox) {
        selectionBox->x = x;
        selectionBox->SetY(y);
        selectionBox->SetWidth(width);
        selectionBox->SetHeight(height);
        selectionBox->SetAngle(angle);
        selectionBox->UpdateGeometry();
    }
    ApplyTransform(naturalWidth * 0.5 * outlineUnits, naturalHeight * 0.5 * outlineUnits);
}

void CQZ_CricutObjectShapeSvg::Mirror() {
    const auto mirror = [this](CRICUT_PATH_LIST& list) {
        for (const auto& path : list) {
            for (CRICUT_POINT& point : path->points) {
                point.outlineX = CricutFloat(emWidth - point.outlineX);
            }
        }
    };
    mirror(paths);
    if (shadow) mirror(shadow->paths);
    UpdateGeometry();
}

CQZ_CricutObject* CQZ_CricutObjectShapeSvg::Clone(bool copyAttributes) {
    boundsXMin = 65535.0f;
    boundsXMax = 0.0f;
    boundsYMin = 65535.0f;
    boundsYMax = 0.0f;
    currentPath = nullptr;
    currentPoint = nullptr;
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
    WriteOutlines(writer);
    writer << "</shape_svg>\n";
    return true;
}
