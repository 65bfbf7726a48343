#pragma once
// CRICUT_FONT: the font description that legacy glyphs and the legacy
// document keep. Only the description is held (face, weight, italic and the
// heights of the scaled and display fonts); nothing on the reading road draws
// with it, so no font object of the display is made.
#include <cstdint>

#include "foundation/text/wide_string.h"

class CQZ_XmlWriter;

// The parts of a font description the legacy model sets.
struct CRICUT_FONT_DESCRIPTION {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t weight = 400;  // 400 normal, 700 bold
    bool italic = false;
    CQZ_String faceName;
};

struct CRICUT_FONT {
    // Em size 1024, empty face name, not bold, not italic.
    void Init();
    void Free();
    // The system font's description, then the face "Arial".
    void Reset();
    void SetFace(const CQZ_String& face);
    // Weight and italic from the bold and italic flags.
    void ApplyStyle();
    // Height -1024 (at 96 dpi), width 0.
    void CreateScaledFont();
    // The display font is the description at height -16.
    void CreateDisplayFont();
    void CopyFrom(const CRICUT_FONT& other);
    // A "font" element with "name", "bold" and "italic".
    void WriteXml(CQZ_XmlWriter& writer) const;

    std::uint32_t emSize = 1024;
    CRICUT_FONT_DESCRIPTION description;  // of the current font
    CRICUT_FONT_DESCRIPTION displayFont;
    CQZ_String faceName;
    bool bold = false;
    bool italic = false;
};
