#pragma once
// A group path: a text on a path and the object whose single path it is laid
// along. The object's path object holds the flattened path and links back to
// the text; the text's path partner points at that path object.
#include "model/group/group.h"

class CQZ_MivoObjectGroupPath : public CQZ_MivoObjectGroup {
public:
    CQZ_MivoObjectGroupPath() {
        type = OBJECT_TYPE_GROUP_PATH;
        EditRare().typeFlag = 1;
    }

    // Ties the text to the other child's path (made when the other child has
    // exactly one path and none yet), sets the start length and lets the text
    // take its held glyphs. False, changing nothing, unless there are exactly
    // two children, one text and one other.
    virtual bool AttachTextToPath(double length);

    // The path-giving child takes transform x M; the text takes it too, or
    // with TRANSFORM_COMMIT starts again from the identity (it is laid out
    // along the path afresh).
    void Transform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    void RestoreTransformState() override;
    void PushTransformToChildren() override;
    // The text as asked; the path-giving object as a line only.
    bool Render(DRAW_SURFACE* surface, RENDER_FLAGS flags, const CQZ_Color* fillArg,
                const CQZ_Color* strokeArg) override;

    CQZ_MivoObject* CreateInstance() override { return new CQZ_MivoObjectGroupPath; }
    // A copy of the pair, the path-giving object first, tied together along
    // the copy's own path object. Null unless the group path holds exactly a
    // text on a path and one other object that can both be copied.
    CQZ_MivoObject* Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) override;

    // The first child that is a text and the first that is not; false when
    // there are not exactly two children or one of the kinds is missing.
    bool FindPair(CQZ_MivoObject*& text, CQZ_MivoObject*& pathGiver) const;

    double startLength = 0.0;  // "start_length", handed to AttachTextToPath
};
