/*
 * Keeps a text and the object that gives its path working as one pair. FindPair sorts the two
 * children by kind, and both AttachTextToPath and Transform start from its answer. A transform
 * does not stay on the group: it is handed to the children and the group's own matrix returns to
 * the identity.
 */
#include "model/group/group_path.h"

#include "model/group/path_text.h"
#include "model/kinds/path_object.h"
#include "model/object/child_calls.h"
#include "model/object/object_matrix.h"
#include "model/render/render_flags.h"

bool CQZ_MivoObjectGroupPath::FindPair(CQZ_MivoObject*& text, CQZ_MivoObject*& pathGiver) const {
    text = nullptr;
    pathGiver = nullptr;
    if (children.size() != 2) {
        return false;
    }
    for (CQZ_MivoObject* child : children) {
        // The slot is a reference to one of the out-parameters, and only the first child of each
        // kind fills it. Two texts therefore leave text set and pathGiver null although the answer
        // is false, so callers must test the result and not the pointers.
        CQZ_MivoObject*& slot = child->type == OBJECT_TYPE_TEXT ? text : pathGiver;
        if (slot == nullptr) {
            slot = child;
        }
    }
    return text != nullptr && pathGiver != nullptr;
}

bool CQZ_MivoObjectGroupPath::AttachTextToPath(double length) {
    CQZ_MivoObject* text = nullptr;
    CQZ_MivoObject* pathGiver = nullptr;
    if (!FindPair(text, pathGiver)) {
        return false;
    }
    // Only an object of exactly one path gets a path object; a missing one is
    // made, an existing one kept.
    pathGiver->MakePathObject(false);
    // Still null when the other child does not have exactly one path. The links are then skipped,
    // yet the start length is set and the answer is true: true means that the pair was found.
    if (CQZ_MivoObjectPath* pathObject = pathGiver->Rare().pathObject.get()) {
        text->EditRare().pathPartner = pathObject;
        pathObject->textObject = text;
    }
    if (CQZ_PathText* pathText = AsPathText(text)) {
        // The start length goes in first, because AdoptHeldGlyphs places the glyphs.
        pathText->SetStartLength(length);
        pathText->AdoptHeldGlyphs();
    }
    return true;
}

void CQZ_MivoObjectGroupPath::Transform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    // An identity matrix only folds the group's own transform into the pair and does not mark the
    // group as modified.
    if (!IsIdentityMatrix(matrix)) {
        MarkModified();
    }
    const MATRIX_3X3 product = MatrixProduct(transform, matrix);
    CQZ_MivoObject* text = nullptr;
    CQZ_MivoObject* pathGiver = nullptr;
    if (FindPair(text, pathGiver)) {
        pathGiver->Transform(product, flags);
        if ((flags & TRANSFORM_COMMIT) != 0) {
            text->transform = MATRIX_3X3::Identity();
        } else {
            text->Transform(product, flags);
        }
    }
    transform = MATRIX_3X3::Identity();
    for (int i = 0; i < 3; ++i) workMatrices.SetIdentity(i);
}

void CQZ_MivoObjectGroupPath::RestoreTransformState() {
    SetTransform(Rare().savedTransform, TRANSFORM_COMMIT);
}

void CQZ_MivoObjectGroupPath::PushTransformToChildren() {
    // Keeps the index inside the list when there are fewer than two children.
    const size_t count = std::min<size_t>(children.size(), 2);
    for (size_t i = 0; i < count; ++i) {
        children[i]->transform = MatrixProduct(transform, children[i]->transform);
    }
    // Cleared once both children have taken it and before they push their own matrices further
    // down.
    transform = MATRIX_3X3::Identity();
    for (size_t i = 0; i < count; ++i) {
        children[i]->PushTransformToChildren();
    }
}

bool CQZ_MivoObjectGroupPath::Render(DRAW_SURFACE* surface, RENDER_FLAGS flags,
                                     const CQZ_Color* fillArg, const CQZ_Color* strokeArg) {
    // The path-giving object loses its fill and gains a stroke even when the caller asked for fill
    // alone.
    const RENDER_FLAGS asLine = WithoutFlags(flags, RENDER_FILL) | RENDER_STROKE;
    return group_calls::RenderChildren(
        *this, surface,
        [&](CQZ_MivoObject* child) { return child->type == OBJECT_TYPE_TEXT ? flags : asLine; },
        fillArg, strokeArg);
}
