#pragma once
// A shown top-level window of the headless display for the palette and the
// options bar to live in, as the main window holds them.
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/dialog.h"

namespace tools_test {

inline void MakeHostFrame(CQZ_Dialog& frame, int width, int height) {
    using namespace platform;
    frame.CreateModeless(MAKEINTRESOURCEW(res::IDD_TOOLS_EXTRAS), nullptr, 1);
    MoveWindow(frame.GetHwnd(), 100, 100, width, height, true);
    ShowWindow(frame.GetHwnd(), SW_SHOW);
}

}  // namespace tools_test
