#pragma once
// Internal to the window system's core. Look-up of registered window classes.
// Lock held.
#include <memory>

#include "platform/winsys/internal/window_store.h"

namespace platform::winsys {

// The module's own class first, then global and system classes. A name may
// be an atom (IS_INTRESOURCE).
std::shared_ptr<WindowClass> FindClassLocked(const char16_t* name, HINSTANCE instance);

// The program's module handle.
HINSTANCE ProgramModule();

}  // namespace platform::winsys
