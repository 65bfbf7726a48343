#pragma once
// Registration of the window system's standard control classes (internal):
// done once, before the first window is made.
#include "platform/winsys/win_types.h"

namespace platform::winsys {

void RegisterStandardControls();

// One per class, each in the class's own file.
void RegisterScrollBarClass();
void RegisterComboBoxClass();
void RegisterTabControlClass();
void RegisterListViewClass();
void RegisterTreeViewClass();

}  // namespace platform::winsys
