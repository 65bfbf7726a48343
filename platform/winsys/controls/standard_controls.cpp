#include "platform/winsys/controls/standard_controls.h"

#include <mutex>

#include "platform/winsys/controls/common_controls.h"

namespace platform::winsys {

void RegisterStandardControls() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterScrollBarClass();
        RegisterComboBoxClass();
        RegisterTabControlClass();
        RegisterListViewClass();
        RegisterTreeViewClass();
    });
}

}  // namespace platform::winsys

namespace platform {

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* request) {
    if (request == nullptr || request->dwSize != sizeof(INITCOMMONCONTROLSEX)) return false;
    winsys::RegisterStandardControls();
    return true;
}

}  // namespace platform
