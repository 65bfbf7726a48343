#pragma once
// Places the designs of a thumbnail selection on the current page: the first
// at the drop point, each further one beside the ones before. Entries that
// carry no design are passed over.
#include <cstdint>
#include <functional>

class CQZ_MivoFileEntrySelection;
class CQZ_MivoObject;

// Puts a copy of the object on the page (PAGE_INSERT_FLAGS, point); false
// when the page did not take it.
using PlaceObjectFunction =
    std::function<bool(CQZ_MivoObject* object, std::uint32_t flags, double x, double y)>;

// The number of designs placed.
int PlaceLibraryEntries(CQZ_MivoFileEntrySelection& selection, void* contentContext, double x,
                        double y, const PlaceObjectFunction& place);

// Installs the main window's handler for drops of library items.
void InstallLibraryDrop();
