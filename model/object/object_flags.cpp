// Parent link, the selected, visible and locked flags, and the keys the
// cut model and the renderer read: clip mode, fill rule, blend mode, weld
// and tool number, and the z id list.
#include <algorithm>

#include "model/object/dash_object.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"

namespace {

// Stores the value when it differs, counting the change.
template <typename Value>
void StoreCounted(Value& field, Value value) {
    if (field != value) {
        field = value;
        CountChange();
    }
}

// The same for a flag, which is a bit field: the caller passes the store.
template <typename Store>
void StoreCountedFlag(bool field, bool value, Store store) {
    // A bit field cannot bind to a non-const reference, so the current value arrives as a copy and
    // the callable writes the member.
    if (field != value) {
        store(value);
        CountChange();
    }
}

}  // namespace

// Sets the back pointer only. The children lists of the old and new parent, the bounds and the
// change count stay as they are, so the caller keeps them in step.
void CQZ_MivoObject::SetParent(CQZ_MivoObject* newParent) {
    parent = newParent;
}

// Answers from the object's own flag without asking the parent; SetVisible pushes its value down
// to the children instead.
bool CQZ_MivoObject::IsVisible() {
    return visible;
}

void CQZ_MivoObject::SetSelected(bool select, bool recursive) {
    selected = select;
    // The cast gives the three entries one common type, without which the braced list has no
    // element type to deduce.
    for (CQZ_MivoObject* attached : {static_cast<CQZ_MivoObject*>(Rare().dashObject.get()),
                                     Rare().latticeObject.get(), Rare().rhinestoneObject.get()}) {
        if (attached != nullptr) {
            attached->SetSelected(select, false);
        }
    }
    if (recursive) {
        for (CQZ_MivoObject* child : children) {
            child->SetSelected(select, true);
        }
    }
}

bool CQZ_MivoObject::IsSelected() {
    // An owned object answers with its owner's state, climbing until an object has no owner. Its
    // own flag is set by SetSelected but not read here.
    return owner != nullptr ? owner->IsSelected() : selected;
}

void CQZ_MivoObject::SetVisible(bool value) {
    StoreCountedFlag(visible, value, [this](bool v) { visible = v; });
    // The children are visited even when this object already had the value, since their own flags
    // may differ. Each object that changes is counted on its own.
    for (CQZ_MivoObject* child : children) child->SetVisible(value);
}

void CQZ_MivoObject::SetLocked(bool value) {
    StoreCountedFlag(locked, value, [this](bool v) { locked = v; });
    for (CQZ_MivoObject* child : children) child->SetLocked(value);
}

// Each object flips its own flag, so a mixed tree stays mixed: a visible parent with a hidden
// child becomes a hidden parent with a visible child.
void CQZ_MivoObject::ToggleVisible() {
    CountChange();
    visible = !visible;
    for (CQZ_MivoObject* child : children) child->ToggleVisible();
}

void CQZ_MivoObject::ToggleLocked() {
    CountChange();
    locked = !locked;
    for (CQZ_MivoObject* child : children) child->ToggleLocked();
}

int CQZ_MivoObject::GetClipMode(int& mode) {
    mode = clipMode;
    return 0;
}

void CQZ_MivoObject::SetClipMode(int mode) {
    StoreCounted(clipMode, mode);
}

int CQZ_MivoObject::GetFillRule(int& rule) {
    rule = fillRule;
    return 0;
}

void CQZ_MivoObject::SetFillRule(int rule) {
    StoreCounted(fillRule, rule);
}

int CQZ_MivoObject::GetBlendMode(int& mode) {
    mode = Rare().blendMode;
    return 0;
}

void CQZ_MivoObject::SetBlendMode(int mode) {
    // Comparing through Rare() first means EditRare() is reached only for a real change.
    if (Rare().blendMode != mode) {
        EditRare().blendMode = mode;
        CountChange();
    }
}

void CQZ_MivoObject::SetStrokeOnPixels(bool value) {
    if (Rare().strokeOnPixels != value) {
        EditRare().strokeOnPixels = value;
        CountChange();
    }
}

int CQZ_MivoObject::GetWeld(uint8_t& value) {
    value = weld ? 1 : 0;
    return 0;
}

void CQZ_MivoObject::SetWeld(int value) {
    // Only the low byte decides: 256 clears the flag, 257 sets it.
    StoreCountedFlag(weld, (value & 0xff) != 0, [this](bool v) { weld = v; });
}

int CQZ_MivoObject::GetToolIndex(int& index) {
    index = toolIndex;
    return 0;
}

int CQZ_MivoObject::SetToolIndex(int index) {
    // A negative index is stored as 0, so passing -3 when the index is already 0 counts no change.
    StoreCounted(toolIndex, index < 0 ? 0 : index);
    return 0;
}

// Writes the whole subtree without counting a change, unlike the setters above.
void CQZ_MivoObject::SetEditStateRecursive(int32_t state) {
    editState = state;
    for (CQZ_MivoObject* child : children) child->SetEditStateRecursive(state);
}

// Zero is not a valid id and is dropped. Without unique, an id may be listed more than once.
void CQZ_MivoObject::AddZId(uint32_t zId, bool unique) {
    if (zId == 0) return;
    const std::vector<uint32_t>& ids = ZIds();
    if (unique && std::find(ids.begin(), ids.end(), zId) != ids.end()) return;
    EditZIds().push_back(zId);
}

void CQZ_MivoObject::MergeZIds(const CQZ_MivoObject& other) {
    if (&other == this) return;
    for (uint32_t id : other.ZIds()) AddZId(id, true);
}

void CQZ_MivoObject::MergeZ2Ids(const CQZ_MivoObject& other) {
    if (&other == this) return;
    for (uint32_t id : other.Z2Ids()) {
        // The list is fetched on each pass, so ids added earlier in the loop are seen: merging 4,
        // 0, 4, 7 into a list holding 7 gives 7, 4.
        const std::vector<uint32_t>& ids = Z2Ids();
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) {
            EditZ2Ids().push_back(id);
        }
    }
}
