// The object base's side of path objects, node editing and leaf counts.
#include "model/kinds/path_object.h"
#include "model/object/object.h"

namespace {

// In a group path: the text child and the other child, when there are
// exactly two children and exactly one of them is a text.
bool FindGroupPathPair(CQZ_MivoObject* group, CQZ_MivoObject*& text, CQZ_MivoObject*& other) {
    if (group == nullptr || group->type != OBJECT_TYPE_GROUP_PATH || group->children.size() != 2) {
        return false;
    }
    CQZ_MivoObject* first = group->children[0];
    CQZ_MivoObject* second = group->children[1];
    if ((first->type == OBJECT_TYPE_TEXT) == (second->type == OBJECT_TYPE_TEXT)) {
        return false;
    }
    text = first->type == OBJECT_TYPE_TEXT ? first : second;
    other = text == first ? second : first;
    return true;
}

}  // namespace

int CQZ_MivoObject::CountOutlinePaths() {
    return static_cast<int>(GetPathList(PATH_LIST_STYLE)->paths.size());
}

int CQZ_MivoObject::ApplyStyleOutline(STYLE_OUTLINE_FLAGS /*flags: the list's Clear takes none*/) {
    if (style == 0) {
        return 0;
    }
    if (Rare().styleObject) {
        // Copies take their shown positions as stored ones: the style outline
        // is already where the object shows.
        const bool blackout = style == 2 || style == 3;
        outline.Clear();
        outline.CopyFrom(&Rare().styleObject->outline,
                         CLONE_RESET_STORED | (blackout ? CLONE_SKIP_HOLE : CLONE_NONE));
        if (rare_) rare_->styleObject.reset();
    }
    style = 0;
    MarkModified();
    return 1;
}

bool CQZ_MivoObject::MakePathObject(bool rebuild) {
    if (GetPathList(PATH_LIST_ALL)->paths.size() != 1) {
        return false;
    }
    if (Rare().pathObject) {
        if (!rebuild) {
            return true;
        }
        if (rare_) rare_->pathObject.reset();
    }
    EditRare().pathObject = std::make_unique<CQZ_MivoObjectPath>();
    return Rare().pathObject->SetSourcePath(this);
}

void CQZ_MivoObject::UpdateGroupPathLayout() {
    CQZ_MivoObject* text = nullptr;
    CQZ_MivoObject* other = nullptr;
    if (!FindGroupPathPair(parent, text, other)) {
        return;
    }
    if (text->Rare().pathPartner != nullptr && text->Rare().pathPartner->type == OBJECT_TYPE_PATH) {
        static_cast<CQZ_MivoObjectPath*>(text->Rare().pathPartner)->SetSourcePath(other);
    }
}

int CQZ_MivoObject::CountLeafChildren(CQZ_MivoObject** lastLeaf) {
    int count = 0;
    CQZ_MivoObject* last = nullptr;
    for (CQZ_MivoObject* child : children) {
        if (child->type == OBJECT_TYPE_FOLDER) {
            count += child->CountLeafChildren(nullptr);
        } else {
            ++count;
            last = child;
        }
    }
    if (lastLeaf != nullptr) {
        *lastLeaf = last;
    }
    return count;
}
