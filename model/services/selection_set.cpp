/*
 * Stores one unowned, process-wide factory pointer; setting it again replaces it for later callers
 * only.
 */
#include "model/services/selection_set.h"

namespace {

CQZ_SelectionSetFactory* g_selectionSetFactory = nullptr;

}  // namespace

void SetSelectionSetFactory(CQZ_SelectionSetFactory* factory) {
    g_selectionSetFactory = factory;
}

CQZ_SelectionSetFactory* GetSelectionSetFactory() {
    return g_selectionSetFactory;
}
