#pragma once
// Tool tips attached to controls: one tool-tip window per owner, kept in a
// window-handle holder, and one tool per control window.
#include <cstdint>

#include "platform/winsys/gdi/win_types.h"

// A topmost tool-tip pop-up owned by the parent, activated; false when it
// cannot be made.
bool CreateTooltipWindow(platform::HWND& holder, platform::HWND parent);
// A tool for the control's window (its parent owns the tool); true when
// added.
bool AddTooltip(platform::HWND& holder, platform::HWND control, const char16_t* text);
// The string (empty when missing), then AddTooltip.
bool AddTooltipById(platform::HWND& holder, platform::HWND control, std::uint32_t stringId);
// Deactivates and destroys the window, if any.
void DestroyTooltipWindow(platform::HWND& holder);
