#include "platform/winsys/controls/standard_controls.h"

#include <mutex>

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
