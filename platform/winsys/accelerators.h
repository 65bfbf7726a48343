#pragma once
// Accelerator tables: key chords (or typed characters) that become
// WM_COMMAND messages before a message is dispatched.
#include "platform/resources/menu_resources.h"
#include "platform/winsys/win_messages.h"

namespace platform {

class ResourceModule;

struct HACCEL__;
using HACCEL = HACCEL__*;

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// With a null target, the number of entries; else how many were copied.
int CopyAcceleratorTableW(HACCEL table, ACCEL* target, int count);
// The table `name` (an id or "#id") of a module (null: the program's,
// resource_access.h).
HACCEL LoadAcceleratorsW(HINSTANCE module, const char16_t* name);
HACCEL LoadAcceleratorsFromModule(const ResourceModule& module, UINT id);
// A key press (virtual-key entries, with exactly the entry's Shift, Ctrl
// and Alt held) or a typed character (character entries) of the table
// sends WM_COMMAND (id, 1) to `window` and answers nonzero. An entry whose
// command is a greyed item of the window's menu bar is not translated.
int TranslateAcceleratorW(HWND window, HACCEL table, MSG* message);

}  // namespace platform
