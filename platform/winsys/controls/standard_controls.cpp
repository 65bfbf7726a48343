// The one place that lists the standard classes: each class adds its line.
#include "platform/winsys/controls/standard_controls.h"

#include <mutex>

namespace platform::winsys {

namespace {

void RegisterAll() {
    RegisterDialogClass();
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterMenuPopupClass();
}

}  // namespace

void EnsureStandardControls() {
    static std::once_flag once;
    std::call_once(once, RegisterAll);
}

}  // namespace platform::winsys
