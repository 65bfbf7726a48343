// The one place that lists the standard classes: each class adds its line.
#include "platform/winsys/controls/standard_controls.h"

#include <mutex>

#include "platform/winsys/gdi_icons.h"
#include "platform/winsys/window_class.h"

namespace platform::winsys {

namespace {

void RegisterAll() {
    RegisterDialogClass();
    RegisterButtonClass();
    RegisterStaticClass();
}

}  // namespace

void RegisterControlClass(const char16_t* name, WNDPROC proc, int windowExtra, UINT style) {
    WNDCLASSEXW windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = proc;
    windowClass.cbWndExtra = windowExtra;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    windowClass.lpszClassName = name;
    RegisterSystemClassW(&windowClass);
}

void EnsureStandardControls() {
    static std::once_flag once;
    std::call_once(once, RegisterAll);
}

}  // namespace platform::winsys
