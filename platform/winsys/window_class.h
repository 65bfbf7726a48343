#pragma once
// Window classes: registration per module (a class registered for one module
// is found by windows created for that module; CS_GLOBALCLASS and the
// system's own classes are found from every module), and the class longs.
#include "platform/winsys/window_styles.h"

namespace platform {

// The program's own module for a null name; no other module is known by name.
HMODULE GetModuleHandleW(const char16_t* moduleName);

// The class atom, or 0 with ERROR_CLASS_ALREADY_EXISTS when the module
// already has a class of that name (names compare without regard to case).
ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);
// Fails with ERROR_CLASS_HAS_WINDOWS while windows of the class exist.
BOOL UnregisterClassW(const char16_t* className, HINSTANCE instance);
BOOL GetClassInfoExW(HINSTANCE instance, const char16_t* className, WNDCLASSEXW* windowClass);
int GetClassNameW(HWND window, char16_t* buffer, int bufferCount);
ULONG_PTR GetClassLongPtrW(HWND window, int index);
// Changes the class of the window (and so of every window of the class);
// answers the previous value.
ULONG_PTR SetClassLongPtrW(HWND window, int index, LONG_PTR value);

// Registers a class of the window system itself (the standard controls),
// found from every module. Same answers as RegisterClassExW.
ATOM RegisterSystemClassW(const WNDCLASSEXW* windowClass);

}  // namespace platform
