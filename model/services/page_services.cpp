// The installed services that pages use (see the headers); none until the
// higher libraries install theirs.
#include "model/services/boolean_operation.h"
#include "model/services/selection_set.h"

namespace {

CQZ_SelectionSetFactory* g_selectionSetFactory = nullptr;
CQZ_BooleanOperationFactory* g_booleanOperationFactory = nullptr;

}  // namespace

void SetSelectionSetFactory(CQZ_SelectionSetFactory* factory) {
    g_selectionSetFactory = factory;
}
CQZ_SelectionSetFactory* GetSelectionSetFactory() {
    return g_selectionSetFactory;
}

void SetBooleanOperationFactory(CQZ_BooleanOperationFactory* factory) {
    g_booleanOperationFactory = factory;
}
CQZ_BooleanOperationFactory* GetBooleanOperationFactory() {
    return g_booleanOperationFactory;
}
