#include "platform/winsys/controls/standard_controls.h"

#include <mutex>

namespace platform::winsys {

void EnsureStandardControls() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterEditClass();
        RegisterUpDownClass();
        RegisterTrackBarClass();
        RegisterProgressClass();
        RegisterToolTipClass();
    });
}

}  // namespace platform::winsys
