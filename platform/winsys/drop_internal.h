#pragma once
// Making a drop handle for WM_DROPFILES (internal). Lock held.
#include <string>
#include <vector>

#include "platform/winsys/win_types.h"

namespace platform::winsys {

HDROP MakeDropLocked(std::vector<std::u16string> paths, POINT clientPoint, bool inClient);

}  // namespace platform::winsys
