#pragma once
// CQZ_MivoObjectHiliteBox: the character cell of a glyph. A closed rectangle
// that the glyph owns and moves, rotates and transforms with its outline; the
// text code uses it to find the glyph under the pointer, to place the caret,
// to measure a glyph along its bottom edge and to draw the selection
// highlight. It keeps links to its four corner nodes, whose current
// positions are the cell's corners after any transform.
#include "model/object/object.h"

// The em scale of a highlight box: its outline is laid out on a 1024 grid.
inline constexpr double HILITE_BOX_EM_SCALE = 96.0 / 1024.0;

class CQZ_MivoObjectHiliteBox : public CQZ_MivoObject {
public:
    CQZ_MivoObjectHiliteBox();

    // A new box; CLONE_KEEP_ID keeps the id; CLONE_OUTLINE copies the
    // outline and the transform. Bounds are always copied, the corners are
    // linked to the copy's own outline. The glyph copies the work matrices.
    CQZ_MivoObjectHiliteBox* Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) override;

    // --- Replaced operations of the base ------------------------------------------
    CQZ_MivoObject* CreateInstance() override;
    double UpdateEmScale() override;
    // out = in x the path rotation matrix (the third work matrix).
    void CopyMatrix(const MATRIX_3X3& source, MATRIX_3X3& destination) override;

    // --- The cell ----------------------------------------------------------------------
    // Resets the box (outline, attachments, transform) and makes its outline
    // the closed rectangle (0, 0), (w, 0), (w, h), (0, h); always true.
    bool SetBoxSize(double width, double height);
    // Links the corners to the first four nodes of the last path of the
    // effective outline that has at least four (holes of a blackout box are
    // skipped); unchanged when there is none.
    void RelinkCorners();

    // Borrowed links into the own outline; null until it is built.
    PATH_NODE* topLeft = nullptr;
    PATH_NODE* topRight = nullptr;
    PATH_NODE* bottomLeft = nullptr;
    PATH_NODE* bottomRight = nullptr;

private:
    // RelinkCorners on this box's effective outline with another box's style.
    void RelinkCornersWithStyle(int32_t styleOfSource);
};
