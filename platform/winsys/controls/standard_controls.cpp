// The one place that lists the standard classes: each class adds its line.
#include "platform/winsys/controls/standard_controls.h"

#include <mutex>

#include "platform/winsys/controls/common_controls.h"

namespace platform::winsys {

namespace {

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

void EnsureStandardControls() {
    static std::once_flag once;
    std::call_once(once, RegisterAll);
}

}  // namespace platform::winsys

namespace platform {

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* request) {
    if (request == nullptr || request->dwSize != sizeof(INITCOMMONCONTROLSEX)) return false;
    winsys::EnsureStandardControls();
    return true;
}

}  // namespace platform
