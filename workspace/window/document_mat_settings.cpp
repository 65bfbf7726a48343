#include "workspace/window/document_mat_settings.h"

#include "foundation/prefs/preferences.h"
#include "model/document/project_document.h"

// The zoom is kept with the rest: quitting closes every document before
// the window shuts down, so it would otherwise never be stored.
void StoreDocumentMatSettings(const PROJECT_DOCUMENT& document, CQZ_Preferences& prefs) {
    prefs.last_mat_xu = document.matWidth / 10;
    prefs.last_mat_yu = document.matHeight / 10;
    prefs.last_material_wu = document.materialWidth;
    prefs.last_material_hu = document.materialHeight;
    prefs.last_mat_orientation = document.orientation != MAT_VERTICAL;
    if (document.displayUnits >= 0 && document.displayUnits <= 2)
        prefs.last_mat_units = document.displayUnits;
    prefs.last_mat_zoom = document.viewZoom;
}
