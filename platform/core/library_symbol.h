#pragma once
// The functions of a shared library opened at run time (dlopen), each found
// by its name into a pointer of its own type.
#include <dlfcn.h>

namespace platform {

// True when the library has `name`; `entry` is null otherwise.
template <typename Function>
bool BindLibrarySymbol(void* handle, const char* name, Function& entry) {
    entry = reinterpret_cast<Function>(dlsym(handle, name));
    return entry != nullptr;
}

}  // namespace platform
