// The selection's membership: adding, removing and clearing, and the two
// steps that keep no listed object inside another.
#include <algorithm>

#include "editing/selection/selection_set.h"
#include "model/document/page_data.h"
#include "model/object/object.h"

namespace {

// Whether `ancestor` holds `object` at any depth: a walk up from the object
// rather than through the ancestor's whole subtree.
bool IsDescendantOf(const CQZ_MivoObject* object, const CQZ_MivoObject* ancestor) {
    for (const CQZ_MivoObject* up = object->parent; up != nullptr; up = up->parent) {
        if (up == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

SELECTION_SET::SELECTION_SET(PAGE_DATA* owningPage)
    : noMark(owningPage == nullptr), page(owningPage) {}

SELECTION_SET* GetPageSelection(PAGE_DATA* page) {
    return page == nullptr ? nullptr : dynamic_cast<SELECTION_SET*>(page->selection.get());
}

bool SELECTION_SET::IsListed(const CQZ_MivoObject* object) const {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

void SELECTION_SET::List(CQZ_MivoObject* object) {
    objects.push_back(object);
    if (!noMark) {
        object->SetSelected(true, true);
    }
    if (object == unmarkedEntry) {
        unmarkedEntry = nullptr;
    }
    RemoveDescendants(object);
}

void SELECTION_SET::Add(CQZ_MivoObject* object, bool toggle, bool force) {
    if (object == nullptr || object->locked || (!object->IsVisible() && !force)) {
        return;
    }
    if (toggle && Remove(object)) {
        return;
    }
    if (!noMark) {
        // A marked object is listed or lies inside a listed one; an unmarked
        // one is listed only when SelectOnly put it there. So a page's set
        // needs no search of its list.
        if (object->IsSelected() || (object == unmarkedEntry && IsListed(object))) {
            return;
        }
    } else if (IsListed(object)) {
        return;
    }
    List(object);
}

bool SELECTION_SET::Remove(CQZ_MivoObject* object) {
    if (object == nullptr) {
        return false;
    }
    // A scratch set never marked its objects, and the marks it sees belong
    // to the page's own selection: it only unlists.
    if (noMark) {
        const auto found = std::find(objects.begin(), objects.end(), object);
        if (found == objects.end()) {
            return false;
        }
        objects.erase(found);
        return true;
    }
    if (!object->IsSelected()) {
        return false;
    }
    object->SetSelected(false, true);
    ReplaceAncestorByChildren(object);
    const auto found = std::find(objects.begin(), objects.end(), object);
    if (found != objects.end()) {
        objects.erase(found);
    }
    if (object == unmarkedEntry) {
        unmarkedEntry = nullptr;
    }
    return true;
}

void SELECTION_SET::ReplaceAncestorByChildren(CQZ_MivoObject* object) {
    if (object == nullptr) {
        return;
    }
    for (CQZ_MivoObject* ancestor = object->parent; ancestor != nullptr;
         ancestor = ancestor->parent) {
        if (!ancestor->IsSelected()) {
            continue;
        }
        ancestor->SetSelected(false, false);
        const auto found = std::find(objects.begin(), objects.end(), ancestor);
        if (found != objects.end()) {
            objects.erase(found);
        }
        for (CQZ_MivoObject* child : ancestor->children) {
            if (child->IsSelected()) {
                objects.push_back(child);
            }
        }
    }
}

void SELECTION_SET::RemoveDescendants(CQZ_MivoObject* object) {
    if (object == nullptr || object->children.empty()) {
        return;  // a leaf has no descendants to drop
    }
    objects.erase(
        std::remove_if(objects.begin(), objects.end(),
                       [&](CQZ_MivoObject* listed) { return IsDescendantOf(listed, object); }),
        objects.end());
}

void SELECTION_SET::Clear() {
    nodeSelection.ClearSelection();
    if (!noMark) {
        for (CQZ_MivoObject* object : objects) {
            object->SetSelected(false, true);
        }
    }
    objects.clear();
    unmarkedEntry = nullptr;
}

void SELECTION_SET::PromoteToTopLevel() {
    std::vector<CQZ_MivoObject*> tops;
    bool changed = false;
    for (CQZ_MivoObject* object : objects) {
        CQZ_MivoObject* top = CQZ_MivoObject::FindTopObject(object);
        if (top == nullptr) top = object;
        changed = changed || top != object;
        if (std::find(tops.begin(), tops.end(), top) == tops.end()) tops.push_back(top);
    }
    if (!changed) return;
    Clear();
    for (CQZ_MivoObject* top : tops) Add(top, false, false);
}

void SELECTION_SET::SelectOnly(CQZ_MivoObject* object) {
    if (object == nullptr || IsListed(object)) {
        return;
    }
    Clear();
    objects.push_back(object);
    unmarkedEntry = object;
}
