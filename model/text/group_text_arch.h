#pragma once
// An arched text: one line of glyphs set round a circle. Each glyph keeps
// its straight-line position as an arc length and is turned about the
// circle's centre by its path rotation matrix. Type 0 ("ob") runs over the
// top of the circle, type 1 ("ib") under it; types 2 ("ot") and 3 ("it")
// are laid out as 0 and 1.
#include "model/text/group_text.h"

enum TEXT_ARCH_TYPE : std::int32_t {
    TEXT_ARCH_OUTER_BOTTOM = 0,  // "ob"
    TEXT_ARCH_INNER_BOTTOM = 1,  // "ib"
    TEXT_ARCH_OUTER_TOP = 2,     // "ot"
    TEXT_ARCH_INNER_TOP = 3,     // "it"
};

// The radius (inches) and type new arched texts take.
struct TEXT_ARCH_DEFAULTS {
    double radius = 2.0;
    std::int32_t type = TEXT_ARCH_OUTER_BOTTOM;
};
TEXT_ARCH_DEFAULTS& DefaultArchSettings();

class CQZ_MivoObjectGroupTextArch : public CQZ_MivoObjectGroupText {
public:
    explicit CQZ_MivoObjectGroupTextArch(double radius = DefaultArchSettings().radius,
                                         std::int32_t type = DefaultArchSettings().type);

    // A radius of 0 or less (or not a number) is refused with false.
    bool SetArchRadius(double radius, bool relayout);
    // The angle is brought into (-360, 360); always true.
    bool SetArchAngle(double angle, bool relayout);
    void SetArchType(std::int32_t type, bool relayout);
    // Places the glyphs round the circle by the arch type.
    void LayoutArch();
    // A batch's glyphs go round the circle once, when it closes.
    void LayOutAfterBatch() override { LayoutArch(); }
    void LayoutArchOb();
    void LayoutArchIb();
    // Moves the glyph after the glyphs already in the text and appends it.
    void AppendGlyphInLine(CQZ_MivoObjectGlyph* glyph);

    CQZ_MivoObject* CreateInstance() override;
    int CopyPropertiesTo(CQZ_MivoObject* target, COPY_FLAGS flags) override;
    void SetJustification(int value) override;
    bool InsertGlyph(CQZ_MivoObjectGlyph* glyph) override;
    bool InsertTypedGlyph(CQZ_MivoObjectGlyph* glyph, CQZ_UndoAction* action, int value) override;
    int DeleteAtCursor(TEXT_DELETE_FLAGS flags, CQZ_UndoAction* action) override;
    TEXT_CARET GetCaret() override;
    bool SetFixMode(int mode, bool wholeText) override;
    bool SetFont(const FONT_INFO* font, void* fontRequest, bool wholeText) override;
    bool SetFontSize(double size, TEXT_SETTER_FLAGS flags, bool wholeText) override;
    bool SetFontWidth(double width, TEXT_SETTER_FLAGS flags, bool wholeText) override;
    bool SetTracking(double factor, bool wholeText) override;
    bool SetVerticalOffset(double offset, bool wholeText) override;
    void Relayout() override;

    double archRadius;       // "arch_radius", inches, above 0
    double archAngle = 0.0;  // "arch_angle", degrees in (-360, 360)
    std::int32_t archType;   // "arch_tp"
};
