// The one place that lists the standard classes: each class adds its line.
#include "platform/winsys/controls/standard_controls.h"

#include <mutex>

#include "platform/winsys/controls/common_controls.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/window_class.h"

namespace platform::winsys {

namespace {

// Runs inside the once flag of EnsureStandardControls, so no registration here may call that
// function: entering the same flag again from its own callback can deadlock.
void RegisterAll() {
    RegisterDialogClass();
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterMenuPopupClass();
    RegisterScrollBarClass();
    RegisterComboBoxClass();
    RegisterTabControlClass();
    RegisterListViewClass();
    RegisterTreeViewClass();
    RegisterEditClass();
    RegisterUpDownClass();
    RegisterTrackBarClass();
    RegisterProgressClass();
    RegisterToolTipClass();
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

// A thread that arrives during the first registration waits until all classes exist, then returns
// without registering again.
void EnsureStandardControls() {
    static std::once_flag once;
    std::call_once(once, RegisterAll);
}

}  // namespace platform::winsys

namespace platform {

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* request) {
    // Only the record's size is checked. Which classes it asks for plays no part, because all of
    // them are registered together, and repeated calls cost nothing more than the flag.
    if (request == nullptr || request->dwSize != sizeof(INITCOMMONCONTROLSEX)) return false;
    winsys::EnsureStandardControls();
    return true;
}

}  // namespace platform
