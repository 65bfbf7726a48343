#pragma once
// Gives every new page its SELECTION_SET. The main window installs the
// factory at start-up, before the first page is made; until then pages have
// no selection.
#include <memory>

#include "model/services/selection_set.h"

class SELECTION_SET_FACTORY : public CQZ_SelectionSetFactory {
public:
    std::unique_ptr<CQZ_SelectionSet> CreateSelectionSet(PAGE_DATA* page) override;
};

// Installs the editing subsystem's factory among the object model's services.
void InstallSelectionSetFactory();
