/*
 * The root forwards gathering, transforms, visibility and locking to its child layers, and its own
 * state stays fixed. Every call that could change the transform, visible flag or locked flag puts
 * the neutral value back instead.
 */
#include "model/document/root.h"

#include "model/object/child_calls.h"

CQZ_MivoObjectRoot::CQZ_MivoObjectRoot() {
    type = OBJECT_TYPE_ROOT;
    id = 0;
}

PASS_COLLECTORS_TO_CHILDREN(CQZ_MivoObjectRoot)

void CQZ_MivoObjectRoot::CollectStrokeCheckObjects(std::vector<CQZ_MivoObject*>& out) {
    for (CQZ_MivoObject* child : children) child->CollectStrokeCheckObjects(out);
}

void CQZ_MivoObjectRoot::Transform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    // The root's own transform is the identity, so each layer takes the
    // matrix itself.
    for (CQZ_MivoObject* child : children) child->Transform(matrix, flags);
    // Unlike a group, the root doesn't combine its own matrix into the one it passes on, so a
    // leftover transform would go unnoticed by the layers.
    transform = MATRIX_3X3::Identity();
    for (int i = 0; i < 3; ++i) workMatrices.SetIdentity(i);
}

void CQZ_MivoObjectRoot::ApplyTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    ApplyTransformToEachChild(matrix, flags);
}

void CQZ_MivoObjectRoot::SetVisible(bool value) {
    visible = true;
    for (CQZ_MivoObject* child : children) child->SetVisible(value);
}

// Each layer flips its own flag, so a shown and a hidden layer trade places rather than ending up
// alike.
void CQZ_MivoObjectRoot::ToggleVisible() {
    visible = true;
    for (CQZ_MivoObject* child : children) child->ToggleVisible();
}

void CQZ_MivoObjectRoot::SetLocked(bool value) {
    locked = false;
    for (CQZ_MivoObject* child : children) child->SetLocked(value);
}

void CQZ_MivoObjectRoot::ToggleLocked() {
    locked = false;
    for (CQZ_MivoObject* child : children) child->ToggleLocked();
}
