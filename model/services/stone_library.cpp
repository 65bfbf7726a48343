// The installed rhinestone library service.
#include "model/services/stone_library.h"

namespace {

// Stores one unowned, process-wide service pointer; the getter returns null until a service is
// set.
CQZ_StoneLibraryService* g_stoneLibrary = nullptr;

}  // namespace

void SetStoneLibraryService(CQZ_StoneLibraryService* service) {
    g_stoneLibrary = service;
}

CQZ_StoneLibraryService* GetStoneLibraryService() {
    return g_stoneLibrary;
}
