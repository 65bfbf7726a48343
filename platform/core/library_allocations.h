#pragma once
// UNCHECKED_LIBRARY_ALLOCATIONS: held around one call into a system library
// that keeps or loses memory only it owns (cairo's copy of a toy font face's
// pattern, fontconfig's application fonts). While one lives, the leak
// checker of the address checker's builds leaves out what this thread
// allocates, so the test programs can record allocation stacks with the
// fast unwinder: it stops inside libraries built without frame pointers,
// and no suppression could tell such a loss from the program's own. Hold one
// only around a call that runs none of the program's code and hands the
// program nothing it must free that the checker could otherwise see.
// The test programs' own code, compiled without the checks but linked with
// the runtime, uses it too (ZV_SANITIZER_RUNTIME).
#include "platform/core/address_checker.h"

#if defined(ZV_ADDRESS_CHECKER) || defined(ZV_SANITIZER_RUNTIME)
#include <sanitizer/lsan_interface.h>
#define ZV_LEAK_CHECKER 1
#endif

namespace platform {

class UNCHECKED_LIBRARY_ALLOCATIONS {
public:
#ifdef ZV_LEAK_CHECKER
    UNCHECKED_LIBRARY_ALLOCATIONS() {
        __lsan_disable();
    }
    ~UNCHECKED_LIBRARY_ALLOCATIONS() {
        __lsan_enable();
    }
#else
    UNCHECKED_LIBRARY_ALLOCATIONS() {}
    ~UNCHECKED_LIBRARY_ALLOCATIONS() {}
#endif
    UNCHECKED_LIBRARY_ALLOCATIONS(const UNCHECKED_LIBRARY_ALLOCATIONS&) = delete;
    UNCHECKED_LIBRARY_ALLOCATIONS& operator=(const UNCHECKED_LIBRARY_ALLOCATIONS&) = delete;
};

}  // namespace platform
