// The factory of the pages' selections and its installation.
#include "editing/selection/selection_set_factory.h"

#include "editing/selection/selection_set.h"
#include "model/services/model_services.h"

std::unique_ptr<CQZ_SelectionSet> SELECTION_SET_FACTORY::CreateSelectionSet(PAGE_DATA* page) {
    return std::make_unique<SELECTION_SET>(page);
}

void InstallSelectionSetFactory() {
    static SELECTION_SET_FACTORY factory;
    InstallModelService(&MODEL_SERVICES::selectionSetFactory, &factory);
}
