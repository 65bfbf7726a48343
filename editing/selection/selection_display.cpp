// The selection's display state, its drawing and its paint order.
#include <algorithm>

#include "editing/selection/selection_set.h"
#include "editing/selection/text_pairs.h"
#include "model/document/page_data.h"
#include "model/object/color_values.h"

void SELECTION_SET::SetHighlight(int value) {
    for (CQZ_MivoObject* object : objects) {
        object->SetEditStateRecursive(value);
    }
}

void SELECTION_SET::Render(DRAW_SURFACE* surface, RENDER_FLAGS flags) {
    const CQZ_Color green = MakeRgbColor(0.0, 1.0, 0.0);
    for (CQZ_MivoObject* object : objects) {
        const CQZ_Color layerColour = object->LayerColor();
        CQZ_MivoObjectGroupText* pairText = TextOfPair(object);
        if (pairText != nullptr && (flags & RENDER_NODES) != 0) {
            pairText->Render(surface, RENDER_NODES, &green, &layerColour);
        }
        // Node markers belong to shapes and to the text of a pair; the bit is
        // taken out for this object only, not for the ones after it.
        RENDER_FLAGS own = flags;
        if (object->type != OBJECT_TYPE_SHAPE && pairText == nullptr) {
            own = WithoutFlags(own, RENDER_NODES);
        }
        object->Render(surface, own, &green, &layerColour);
    }
}

void SELECTION_SET::SortByPaintOrder() {
    if (page != nullptr) {
        page->RenumberObjectsIfChanged();
    }
    const auto byPaintOrder = [](const CQZ_MivoObject* a, const CQZ_MivoObject* b) {
        return a->paintOrder < b->paintOrder;
    };
    if (std::is_sorted(objects.begin(), objects.end(), byPaintOrder)) return;
    std::stable_sort(objects.begin(), objects.end(), byPaintOrder);
}
