#pragma once
// Internal to the window system's core. Making a drop handle for WM_DROPFILES.
// Lock held.
#include <string>
#include <vector>

#include "platform/winsys/gdi/win_types.h"

namespace platform::winsys {

HDROP MakeDropLocked(std::vector<std::u16string> paths, POINT clientPoint, bool inClient);

}  // namespace platform::winsys
