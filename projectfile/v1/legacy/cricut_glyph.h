#pragma once
// CQZ_CricutObjectGlyph: one letter of a legacy text, already as outlines of
// 1024 units per em, with its font metrics. It turns about the centre of its
// advance box and mirrors across it.
#include <cstdint>

#include "projectfile/v1/legacy/cricut_font.h"
#include "projectfile/v1/legacy/cricut_object.h"

class CQZ_CricutObjectGlyph : public CQZ_CricutObject {
public:
    CQZ_CricutObjectGlyph();
    ~CQZ_CricutObjectGlyph() override;

    CQZ_CricutObject* Clone(bool copyAttributes) override;
    // A "glyph" element; always true.
    bool ReadXml(const CQZ_XmlElement& element) override;
    bool WriteXml(CQZ_XmlWriter& writer) override;
    void UpdateGeometry() override;
    void ResetScale() override;
    void Dump(std::FILE* file) override;
    void Mirror() override;

    void CopyFont(const CRICUT_FONT& source);

    CRICUT_FONT font;
    // Outline units. Files that leave the advance width out get one em.
    double ascent = 0.0, descent = 0.0, leading = 0.0;
    double leftSideBearing = 0.0, rightSideBearing = 0.0;
    double advanceWidth = 1024.0;
    std::uint16_t characterCode = 0;
};
