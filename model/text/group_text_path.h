#pragma once
// A text on a path: one line of glyphs set along the outline of another
// object. It lives in a group path beside that object; the object's path
// object (the text's path partner) holds the flattened path, the start
// length and the link back. Each glyph stands at the start length plus the
// advances before it plus its own ink middle, turned to the path's direction.
#include "model/group/path_text.h"
#include "model/kinds/path_object.h"
#include "model/text/group_text.h"

class CQZ_MivoObjectGroupTextPath : public CQZ_MivoObjectGroupText, public CQZ_PathText {
public:
    CQZ_MivoObjectGroupTextPath() { textKind = TEXT_KIND_PATH; }

    // The path partner, or null while the text is not attached.
    CQZ_MivoObjectPath* GetPathObject() const;
    // The advances of the first n glyphs, internal units.
    virtual double GetAdvanceBefore(int n);

    CQZ_MivoObject* CreateInstance() override { return new CQZ_MivoObjectGroupTextPath; }
    // Without a path the glyph is kept, set in a straight line; with one it
    // is typed onto the path.
    bool AddChild(CQZ_MivoObject* child) override;
    double GetStartLength() override;
    bool SetStartLength(double length) override;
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
    bool SetRotation(double degrees, bool wholeText) override;
    bool SetSkew(double degrees, bool wholeText) override;
    void ApplyTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    void Relayout() override;
    void AdoptHeldGlyphs() override;
};
