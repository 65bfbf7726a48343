#include "library/managers/library_manager_set.h"

namespace {
LIBRARY_MANAGER_SET* g_managers = nullptr;
}

LIBRARY_MANAGER_SET* FindLibraryManagers() { return g_managers; }
void SetLibraryManagers(LIBRARY_MANAGER_SET* set) { g_managers = set; }
