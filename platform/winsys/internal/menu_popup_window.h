#pragma once
// Internal to the window system's core. The window a pop-up menu level shows
// in, and the metrics its items are laid out with.
#include "platform/winsys/gdi/win_types.h"

namespace platform::winsys {

class MenuTracker;

// Item metrics of pop-up menus.
constexpr int kMenuItemHeight = 20;
constexpr int kMenuSeparatorHeight = 8;
constexpr int kMenuCheckColumn = 24;  // left of the text: the check mark
constexpr int kMenuArrowColumn = 16;  // right of the text: the sub-menu arrow
constexpr int kMenuKeyGap = 24;       // between a label and its key text
constexpr int kMenuPadding = 2;       // around the items, inside the border
constexpr int kMenuMinimumWidth = 80;

// Top-level, unactivated, topmost; painted by the tracker.
HWND CreatePopupWindow(HWND owner, const RECT& screenRect, MenuTracker* tracker);
// The window size for a client size.
SIZE PopupWindowSize(SIZE client);

}  // namespace platform::winsys
