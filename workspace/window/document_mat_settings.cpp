#include "workspace/window/document_mat_settings.h"

#include <algorithm>
#include <cstdint>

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

void RestoreDocumentMatSettings(const CQZ_Preferences& prefs, PROJECT_DOCUMENT& document) {
    const std::int64_t width = static_cast<std::int64_t>(prefs.last_mat_xu) * 10;
    const std::int64_t height = static_cast<std::int64_t>(prefs.last_mat_yu) * 10;
    if (width > 0 && height > 0 && width <= INT32_MAX && height <= INT32_MAX)
        document.SetMatSizeThousandths(static_cast<std::int32_t>(width),
                                       static_cast<std::int32_t>(height));
    // Less material than an inch either way is not taken.
    const std::int32_t materialWidth = std::min(prefs.last_material_wu, document.matWidth);
    const std::int32_t materialHeight = std::min(prefs.last_material_hu, document.matHeight);
    if (materialWidth >= 1000 && materialHeight >= 1000) {
        document.materialWidth = materialWidth;
        document.materialHeight = materialHeight;
    }
    document.orientation = prefs.last_mat_orientation ? MAT_HORIZONTAL : MAT_VERTICAL;
    document.UpdateCutArea();
    if (prefs.last_mat_units >= 0 && prefs.last_mat_units <= 2)
        document.displayUnits = prefs.last_mat_units;
}
