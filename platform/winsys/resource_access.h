#pragma once
// The program's resource modules seen from the window system: each module
// (the built-in one, a language bundle) has a module handle, and icons,
// cursors, bitmaps and dialog templates load from it by numeric id
// (MAKEINTRESOURCEW) or by "#id" text.
#include "platform/resources/resource_module.h"
#include "platform/winsys/gdi/win_types.h"

namespace platform {

// The handle of a module, the same for the same module every time. The
// built-in module's handle is the program's (GetModuleHandleW(nullptr)).
HINSTANCE ModuleHandleOf(const ResourceModule* module);
// The module behind a handle (null: the program's); null for other handles.
const ResourceModule* ResourcesOf(HINSTANCE instance);

// The numeric id of a resource name: MAKEINTRESOURCEW(id) or "#id". False
// for any other name.
bool ResourceIdOf(const char16_t* name, std::uint32_t& id);

// Null (ERROR_RESOURCE_NAME_NOT_FOUND) when the module has no such picture
// or the PNG cannot be decoded. LoadIconW with a null module gives the
// system's shared icons (IDI_*, message_box.h).
HICON LoadIconW(HINSTANCE instance, const char16_t* name);
HBITMAP LoadBitmapW(HINSTANCE instance, const char16_t* name);
// Cursors of a module (LoadCursorW hands module cursors here).
HCURSOR LoadResourceCursor(HINSTANCE instance, const char16_t* name);
// Standard cursors (IDC_...) for a null module; other modules' cursors come
// from their resources.
HCURSOR LoadCursorW(HINSTANCE module, const char16_t* name);

enum : UINT { LR_DEFAULTCOLOR = 0x0000, LR_DEFAULTSIZE = 0x0040, LR_SHARED = 0x8000 };
// IMAGE_BITMAP, IMAGE_ICON or IMAGE_CURSOR; a width and height other than 0
// scale the picture to that size.
HANDLE LoadImageW(HINSTANCE instance, const char16_t* name, UINT type, int width, int height,
                  UINT flags);

// The image a control names by its creation text (icon or bitmap kind),
// and its release.
HANDLE LoadControlImage(HINSTANCE instance, const char16_t* name, WPARAM kind);
void DestroyControlImage(HANDLE image, WPARAM kind);


// The dialog template of a module; null (ERROR_RESOURCE_NAME_NOT_FOUND)
// when it has none.
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, const char16_t* name);

}  // namespace platform
