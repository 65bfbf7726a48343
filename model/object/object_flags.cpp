// Parent link, the visible, locked and selected flags, the clip mode, and
// the copy and rebuild operations that each kind fills in.
#include "model/object/dash_object.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"

void CQZ_MivoObject::SetParent(CQZ_MivoObject* newParent) {
    parent = newParent;
}

bool CQZ_MivoObject::IsVisible() {
    return visible;
}

void CQZ_MivoObject::SetSelected(bool select, bool recursive) {
    selected = select;
    for (CQZ_MivoObject* attached : {static_cast<CQZ_MivoObject*>(dashObject.get()),
                                     latticeObject.get(), rhinestoneObject.get()}) {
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
    return owner != nullptr ? owner->IsSelected() : selected;
}

void CQZ_MivoObject::SetVisible(bool value) {
    if (visible != value) {
        visible = value;
        CountChange();
    }
    for (CQZ_MivoObject* child : children) child->SetVisible(value);
}

void CQZ_MivoObject::SetLocked(bool value) {
    if (locked != value) {
        locked = value;
        CountChange();
    }
    for (CQZ_MivoObject* child : children) child->SetLocked(value);
}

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

CQZ_MivoObject* CQZ_MivoObject::Clone(int /*flags*/, int /*propertyFlags*/) {
    return nullptr;
}

int CQZ_MivoObject::RebuildAllAttachments(int flags) {
    int answer = 0;
    for (CQZ_MivoObject* child : children) answer = child->RebuildAllAttachments(flags);
    return answer;
}
