#pragma once
// The list-like standard controls and scroll bars, for code that uses them.
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/controls/common_controls.h"
#include "platform/winsys/controls/image_list.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/controls/scroll_bar_messages.h"
#include "platform/winsys/controls/tab_control_messages.h"
#include "platform/winsys/controls/tree_view_messages.h"
