// Parent link, visibility and the selection mark.
#include "model/object/dash_object.h"
#include "model/object/object.h"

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
