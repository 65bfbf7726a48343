// The tree: inserting, removing and finding children, and moving an object
// among its siblings.
#include <algorithm>
#include <memory>
#include <vector>

#include "model/object/bounds_rect.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"

namespace {

// Walks up the parent chain from object, so candidate counts when it is the object itself or any
// container above it. A null object answers false. InsertChild asks this with the child as
// candidate, to refuse an insertion that would close a loop.
bool IsAncestorOrSelf(const CQZ_MivoObject* candidate, const CQZ_MivoObject* object) {
    for (const CQZ_MivoObject* o = object; o != nullptr; o = o->parent) {
        if (o == candidate) {
            return true;
        }
    }
    return false;
}

// Keeps a detached child where it was on the page: the transforms of its old
// container and that container's ancestors become its own.
void DetachWithPageTransform(CQZ_MivoObject* child, const MATRIX_3X3& containerToPage) {
    child->ApplyTransform(containerToPage, TRANSFORM_COMMIT);
    child->SetParent(nullptr);
}

// After a removal a container's bounds no longer include the child; a leaf's
// bounds follow its outline and stay.
void RefreshContainerBounds(CQZ_MivoObject& object) {
    if (!object.children.empty() || object.HasChildObjects()) {
        object.TakeBoundsFromChildren();
    }
}

}  // namespace

// Puts the child at index and sets its parent, page and, where it applies, layer colour. False
// means nothing was changed. A child that is already here answers true and keeps its place, so
// this is not a way to reorder siblings.
bool CQZ_MivoObject::InsertChild(CQZ_MivoObject* child, int index) {
    if (child == nullptr) {
        return false;
    }
    // The parent pointer is set exactly while the child is in the list.
    if (child->parent == this) {
        return true;
    }
    // An object inside itself would make every walk of the tree endless.
    if (IsAncestorOrSelf(child, this)) {
        return false;
    }
    // One owner only: a child still held by another parent leaves it first.
    if (child->parent != nullptr) {
        child->RemoveFromParent();
    }
    // Folders and the root don't pass a layer colour down; a child put into one keeps its own.
    if (type != OBJECT_TYPE_FOLDER && type != OBJECT_TYPE_ROOT) {
        child->SetLayerColor(LayerColor());
    }
    child->SetParent(this);
    child->SetPage(page);
    // The index is clamped: zero or less goes to the bottom, anything past the end to the top.
    // With 3 children, index -2 becomes 0 and index 9 becomes 3. The size is read only now because
    // the detaching above may have run other code on the tree.
    const size_t position = index <= 0 ? 0 : std::min(static_cast<size_t>(index), children.size());
    // Asked before the insertion, while the list still matches the bounds that would be widened.
    const bool measured = CanWidenByNewChild();
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(position), child);
    // An empty group adds nothing to the bounds; anything else widens them.
    const bool emptyGroup = IsGroupOrFolderType(child->type) && child->children.empty();
    // When the current bounds can be widened, the child's box is simply added and the ancestors
    // follow; otherwise the layout is worked out again. An empty group takes neither path.
    if (measured) {
        if (!emptyGroup) {
            WidenByNewChild(*child);
            UpdateAncestorBounds();
        } else if (IsEmptyRect(child->GetOutlineBounds())) {
            NoteChildPutIn(*child);
        }
    } else if (!emptyGroup) {
        UpdateLayout();
    }
    MarkModified();
    return true;
}

bool CQZ_MivoObject::AddChild(CQZ_MivoObject* child) {
    return InsertChild(child, static_cast<int>(children.size()));
}

// Takes ownership of the whole batch and appends it in order, skipping null entries. Unlike
// InsertChild it tests neither for an earlier parent nor for loops, so the objects must arrive
// without a parent and must not contain this one.
void CQZ_MivoObject::AppendChildren(std::vector<std::unique_ptr<CQZ_MivoObject>> added) {
    const bool passLayerColor = type != OBJECT_TYPE_FOLDER && type != OBJECT_TYPE_ROOT;
    bool widens = false;
    children.reserve(children.size() + added.size());
    for (std::unique_ptr<CQZ_MivoObject>& owned : added) {
        if (owned == nullptr) {
            continue;
        }
        CQZ_MivoObject* child = owned.release();
        if (passLayerColor) {
            child->SetLayerColor(LayerColor());
        }
        child->SetParent(this);
        child->SetPage(page);
        children.push_back(child);
        // One child that is not an empty group is enough to ask for a layout, which then runs once
        // for the batch instead of once per child.
        widens = widens || !(IsGroupOrFolderType(child->type) && child->children.empty());
    }
    if (widens) {
        UpdateLayout();
    }
    MarkModified();
}

// The new child goes in first, at the old one's index, which pushes the old one up by one;
// removing that one closes the gap. Replacing B in A B C gives A N B C, then A N C. If the
// insertion is refused, the old child stays where it is.
bool CQZ_MivoObject::ReplaceChild(CQZ_MivoObject* oldChild, CQZ_MivoObject* newChild) {
    if (oldChild == nullptr || newChild == nullptr) {
        return false;
    }
    const int index = IndexOfChild(oldChild);
    if (index < 0) {
        return false;
    }
    return InsertChild(newChild, index) && RemoveChild(oldChild, false, nullptr);
}

bool CQZ_MivoObject::RemoveFromParent() {
    return parent != nullptr && parent->RemoveChild(this, false, nullptr);
}

// With destroy the child is deleted; without it the child lives on with no parent and the caller
// has to keep hold of it. The index is written only when the child was found in the list.
bool CQZ_MivoObject::RemoveChild(CQZ_MivoObject* child, bool destroy, int* index) {
    if (child == nullptr) {
        return false;
    }
    const int position = FindChildIndex(child);
    if (position >= 0) {
        // Erased before the delete or detach, so the list never holds a pointer to a dead object
        // while other code runs.
        children.erase(children.begin() + position);
        if (destroy) {
            delete child;
        } else {
            MATRIX_3X3 toPage;
            GetPageTransform(toPage);
            DetachWithPageTransform(child, toPage);
        }
        if (index != nullptr) {
            *index = position;
        }
    }
    MarkModified();
    // This container's own bounds are settled before the parent is told, since the parent's layout
    // builds on them.
    RefreshContainerBounds(*this);
    UpdateParentLayout();
    return true;
}

// Removes many children with one pass and one update of the bounds. Those that stay keep their
// order: A B C D without B and D leaves A C and returns 2. Pointers in the set that are not direct
// children are ignored, and when none match nothing is marked as modified.
int CQZ_MivoObject::RemoveChildren(const std::unordered_set<CQZ_MivoObject*>& gone, bool destroy) {
    std::vector<CQZ_MivoObject*> kept, removed;
    kept.reserve(children.size());
    for (CQZ_MivoObject* child : children) (gone.count(child) != 0 ? removed : kept).push_back(child);
    if (removed.empty()) return 0;
    MATRIX_3X3 toPage;
    if (!destroy) GetPageTransform(toPage);
    children = kept;
    for (CQZ_MivoObject* child : removed) {
        if (destroy) {
            delete child;
        } else {
            DetachWithPageTransform(child, toPage);
        }
    }
    MarkModified();
    RefreshContainerBounds(*this);
    UpdateParentLayout();
    return static_cast<int>(removed.size());
}

// Empties the container. Without destroy the children survive with no parent, so the caller needs
// its own pointers to them beforehand.
void CQZ_MivoObject::ReleaseChildren(bool destroy) {
    if (!children.empty()) {
        MATRIX_3X3 toPage;
        GetPageTransform(toPage);
        // Emptied first, so no child's update reads a sibling being released.
        CHILD_LIST released;
        released.swap(children);
        for (CQZ_MivoObject* child : released) {
            if (destroy) {
                delete child;
            } else {
                DetachWithPageTransform(child, toPage);
            }
        }
    }
    MarkModified();
    RefreshContainerBounds(*this);
    UpdateParentLayout();
}

void CQZ_MivoObject::RemoveEmptyGroups(bool destroy) {
    // RemoveChild edits the list, so the loop runs over a copy.
    const std::vector<CQZ_MivoObject*> snapshot = children.ToVector();
    for (CQZ_MivoObject* child : snapshot) {
        if (!IsGroupOrFolderType(child->type)) {
            continue;
        }
        // Emptiness is tested before going down, so a group that loses its last member in the
        // recursion below is still there when this call returns.
        if (child->children.empty()) {
            RemoveChild(child, destroy, nullptr);
        } else {
            child->RemoveEmptyGroups(destroy);
        }
    }
}

int CQZ_MivoObject::IndexOfChild(const CQZ_MivoObject* object) {
    return object == nullptr ? -1 : FindChildIndex(object);
}

int CQZ_MivoObject::FindChildIndex(const CQZ_MivoObject* object) {
    // From the top down: the child asked for most is the one just added
    // (an undo record of an add notes its place), found at once however
    // many siblings lie below it.
    const auto it = std::find(children.rbegin(), children.rend(), object);
    // Turns the reverse position into a forward index. In A B C, finding C gives 3 - 1 = 2 and
    // finding A gives 1 - 1 = 0.
    return it == children.rend() ? -1 : static_cast<int>(children.rend() - it) - 1;
}

CQZ_MivoObject* CQZ_MivoObject::GetChild(int index) {
    if (index < 0 || static_cast<size_t>(index) >= children.size()) {
        return nullptr;
    }
    return children[static_cast<size_t>(index)];
}

// Looks at direct children only and takes the lowest match. When nothing matches, index is left
// untouched.
CQZ_MivoObject* CQZ_MivoObject::FindChildById(uint32_t key, int* index) {
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->id == key) {
            if (index != nullptr) {
                *index = static_cast<int>(i);
            }
            return children[i];
        }
    }
    return nullptr;
}

// Searches the whole subtree depth first, so grandchildren count too; the object itself does not.
bool CQZ_MivoObject::HasChild(const CQZ_MivoObject* object) {
    for (CQZ_MivoObject* child : children) {
        if (child == object || child->HasChild(object)) {
            return true;
        }
    }
    return false;
}

CQZ_MivoObject* CQZ_MivoObject::GetPreviousSibling() {
    if (parent == nullptr) {
        return nullptr;
    }
    const int index = parent->FindChildIndex(this);
    // Both -1 (not found) and 0 (the lowest sibling) lead to null.
    return index > 0 ? parent->children[static_cast<size_t>(index) - 1] : nullptr;
}

// The root is not counted: in root > A > B > C, A has depth 0 and C has depth 2.
int CQZ_MivoObject::GetDepth() {
    int depth = 0;
    for (CQZ_MivoObject* p = parent; p != nullptr && p->type != OBJECT_TYPE_ROOT; p = p->parent) {
        ++depth;
    }
    return depth;
}

// Climbs to the ancestor directly under the root: in root > A > B > C, both B and C answer A. A
// itself answers null, as does an object without a parent.
CQZ_MivoObject* CQZ_MivoObject::GetLayer() {
    if (parent == nullptr || parent->type == OBJECT_TYPE_ROOT || !parent->HasChildObjects()) {
        return nullptr;
    }
    CQZ_MivoObject* layer = this;
    while (layer->parent != nullptr && layer->parent->type != OBJECT_TYPE_ROOT) {
        layer = layer->parent;
    }
    return layer;
}

namespace {

// The object's place among its siblings, or -1 when a move has nothing to do.
int SiblingIndex(CQZ_MivoObject* object) {
    // A result of 0 or more therefore proves that there is a parent, which lets the move methods
    // use it without testing again.
    if (object->parent == nullptr || object->parent->children.size() < 2) {
        return -1;
    }
    return object->parent->FindChildIndex(object);
}

}  // namespace

void CQZ_MivoObject::MoveToFront() {
    const int index = SiblingIndex(this);
    if (index < 0 || static_cast<size_t>(index) + 1 == parent->children.size()) {
        return;
    }
    CHILD_LIST& siblings = parent->children;
    // Rotating the tail by one keeps the others in order: moving B in A B C D gives A C D B. The
    // set of children is unchanged, so no bounds are refreshed.
    std::rotate(siblings.begin() + index, siblings.begin() + index + 1, siblings.end());
    CHILD_LIST::NoteReorder();
    CountChange();
}

void CQZ_MivoObject::MoveForward() {
    const int index = SiblingIndex(this);
    if (index < 0 || static_cast<size_t>(index) + 1 == parent->children.size()) {
        return;
    }
    std::swap(parent->children[static_cast<size_t>(index)],
              parent->children[static_cast<size_t>(index) + 1]);
    CHILD_LIST::NoteReorder();
    CountChange();
}

void CQZ_MivoObject::MoveBackward() {
    const int index = SiblingIndex(this);
    // Covers both -1, nothing to move, and 0, already at the bottom.
    if (index <= 0) {
        return;
    }
    std::swap(parent->children[static_cast<size_t>(index)],
              parent->children[static_cast<size_t>(index) - 1]);
    CHILD_LIST::NoteReorder();
    CountChange();
}

void CQZ_MivoObject::MoveToBack() {
    const int index = SiblingIndex(this);
    if (index <= 0) {
        return;
    }
    CHILD_LIST& siblings = parent->children;
    // Only the part up to and including this object turns: moving C in A B C D gives C A B D.
    std::rotate(siblings.begin(), siblings.begin() + index, siblings.begin() + index + 1);
    CHILD_LIST::NoteReorder();
    CountChange();
}
