/*
 * Stores one unowned, process-wide pen library pointer, which reads as null until set.
 */
#include "model/services/pen_library.h"

namespace {

CQZ_PenLibrary* g_defaultPenLibrary = nullptr;

}  // namespace

void SetDefaultPenLibrary(CQZ_PenLibrary* library) {
    g_defaultPenLibrary = library;
}

CQZ_PenLibrary* GetDefaultPenLibrary() {
    return g_defaultPenLibrary;
}
