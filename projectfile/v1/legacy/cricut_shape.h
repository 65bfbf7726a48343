#pragma once
// The legacy shapes: CQZ_CricutObjectShape, a shape named by its library and
// name, and CQZ_CricutObjectShapeSvg, a shape given by its own outlines in an
// em box. The reader makes outline shapes for both element names.
#include "foundation/files/file_path.h"
#include "projectfile/v1/legacy/cricut_object.h"

class CQZ_CricutObjectShape : public CQZ_CricutObject {
public:
    CQZ_CricutObjectShape();
    ~CQZ_CricutObjectShape() override;

    // A library shape has no outlines of its own to clear.
    void ClearOutlines() override;
    // A "shape" element: attributes only, no outlines.
    bool ReadXml(const CQZ_XmlElement& element) override;
    bool WriteXml(CQZ_XmlWriter& writer) override;
    virtual bool IsShape();

    CQZ_FilePath sourcePath;
};

class CQZ_CricutObjectShapeSvg : public CQZ_CricutObjectShape {
public:
    CQZ_CricutObjectShapeSvg();

    void ClearOutlines() override;
    CQZ_CricutObject* Clone(bool copyAttributes) override;
    // A "shape" or "shape_svg" element with its outlines; always true.
    bool ReadXml(const CQZ_XmlElement& element) override;
    bool WriteXml(CQZ_XmlWriter& writer) override;
    void UpdateGeometry() override;
    void ResetScale() override;
    void Mirror() override;

    double outlineUnits = 72.0;
};
