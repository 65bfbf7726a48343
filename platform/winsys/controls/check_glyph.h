#pragma once
// The small sunken check box that list views draw as their default state
// image (internal).
#include "platform/winsys/win_types.h"

namespace platform::winsys {

// A 13-pixel box centred in `cell`, with a tick when checked.
void DrawCheckGlyph(HDC dc, const RECT& cell, bool checked);

}  // namespace platform::winsys
