#include "library/managers/library_manager_set.h"

#include "library/index/library_open_later.h"

namespace {
LIBRARY_MANAGER_SET* g_managers = nullptr;
}

LIBRARY_MANAGER_SET* FindLibraryManagers() {
    OpenPutOffLibraries();
    return g_managers;
}
void SetLibraryManagers(LIBRARY_MANAGER_SET* set) { g_managers = set; }
