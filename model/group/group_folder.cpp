/*
 * Hands drawing, hit testing, transforms and tool data down to a folder's children, and
 * restructures the tree below it. The restructuring methods loop over ChildrenCopy, because they
 * detach, move or delete children as they go. Flatten relies on an order: MoveLeavesTo has to
 * empty the sub-folders before RemoveEmptyFolders can delete them.
 */
#include "model/group/group_folder.h"

#include "model/object/child_calls.h"
#include "model/group/group.h"
#include "model/object/tool_data_record.h"

using group_calls::ChildrenCopy;
using group_calls::ForEachChild;

namespace {

// Null for every other kind of object, so a plain group counts as a leaf below and moves whole.
// The object itself must not be null.
CQZ_MivoObjectGroupFolder* AsFolder(CQZ_MivoObject* object) {
    return object->type == OBJECT_TYPE_FOLDER ? dynamic_cast<CQZ_MivoObjectGroupFolder*>(object)
                                              : nullptr;
}

}  // namespace

CQZ_MivoObjectGroup* CQZ_MivoObjectGroupFolder::MoveChildrenToGroup() {
    // The group is returned without a parent, so the caller has to attach or delete it.
    auto* group = new CQZ_MivoObjectGroup;
    for (CQZ_MivoObject* child : ChildrenCopy(*this)) {
        child->RemoveFromParent();
        group->AddChild(child);
    }
    return group;
}

void CQZ_MivoObjectGroupFolder::RemoveEmptyFolders() {
    for (CQZ_MivoObject* child : ChildrenCopy(*this)) {
        CQZ_MivoObjectGroupFolder* folder = AsFolder(child);
        if (folder == nullptr) {
            continue;
        }
        // Inside first: if A holds only an empty B, B is deleted here, and A is then found empty
        // and goes too.
        folder->RemoveEmptyFolders();
        if (folder->children.empty()) {
            // Detached before the delete, or the parent's list would keep a dangling pointer.
            folder->RemoveFromParent();
            delete folder;
        }
    }
}

void CQZ_MivoObjectGroupFolder::MoveLeavesTo(CQZ_MivoObject* target) {
    for (CQZ_MivoObject* child : ChildrenCopy(*this)) {
        if (CQZ_MivoObjectGroupFolder* folder = AsFolder(child)) {
            folder->MoveLeavesTo(target);
        } else {
            child->RemoveFromParent();
            target->AddChild(child);
        }
    }
}

void CQZ_MivoObjectGroupFolder::Flatten() {
    // For children a, F(b, c), d, each leaf in turn goes to the end, which gives F(), a, b, c, d;
    // F is then deleted.
    MoveLeavesTo(this);
    RemoveEmptyFolders();
}

void CQZ_MivoObjectGroupFolder::SetToolData(std::shared_ptr<CQZ_ToolDataRecord> record) {
    ForEachChild(*this, [&](CQZ_MivoObject* child) {
        // Each child becomes the sole owner of what it gets, hence one clone per child.
        child->SetToolData(std::unique_ptr<CQZ_ToolDataRecord>(record ? record->Clone() : nullptr));
    });
}

PASS_COLLECTORS_TO_CHILDREN(CQZ_MivoObjectGroupFolder)

void CQZ_MivoObjectGroupFolder::CollectStrokeCheckObjects(std::vector<CQZ_MivoObject*>& out) {
    ForEachChild(*this, [&](CQZ_MivoObject* child) { child->CollectStrokeCheckObjects(out); });
}

void CQZ_MivoObjectGroupFolder::Transform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    ForEachChild(*this, [&](CQZ_MivoObject* child) { child->Transform(matrix, flags); });
    // The children carry the movement now, so the folder's own matrices go back to the identity.
    transform = MATRIX_3X3::Identity();
    for (int i = 0; i < 3; ++i) workMatrices.SetIdentity(i);
}

// The children get TRANSFORM_NONE whatever flags the caller passed.
void CQZ_MivoObjectGroupFolder::SetTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS /*flags*/) {
    ForEachChild(*this,
                 [&](CQZ_MivoObject* child) { child->ApplyTransform(matrix, TRANSFORM_NONE); });
}

bool CQZ_MivoObjectGroupFolder::TransformPaths(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    return group_calls::TransformChildPaths(*this, matrix, flags);
}

void CQZ_MivoObjectGroupFolder::ApplyTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    ApplyTransformToEachChild(matrix, flags);
}

void CQZ_MivoObjectGroupFolder::SaveTransformState() {
    ForEachChild(*this, [](CQZ_MivoObject* child) { child->SaveTransformState(); });
}

void CQZ_MivoObjectGroupFolder::RestoreTransformState() {
    ForEachChild(*this, [](CQZ_MivoObject* child) { child->RestoreTransformState(); });
}

bool CQZ_MivoObjectGroupFolder::HitTestOutline(double x, double y, LIST_QUERY_FLAGS mode) {
    return group_calls::AnyChildOutlineHit(*this, x, y, mode);
}

bool CQZ_MivoObjectGroupFolder::Render(DRAW_SURFACE* surface, RENDER_FLAGS flags,
                                       const CQZ_Color* fillArg, const CQZ_Color* strokeArg) {
    return group_calls::RenderChildren(
        *this, surface, [flags](CQZ_MivoObject*) { return flags; }, fillArg, strokeArg);
}
