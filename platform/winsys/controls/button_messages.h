/*
 * Plain constants without logic; the enums are unscoped and typed as DWORD, UINT or WPARAM, so
 * they mix with window styles, message numbers and message parameters without casts.
 */
#pragma once
// Styles, messages and states of the "BUTTON" and "STATIC" classes, with
// their platform numbers.
#include "platform/winsys/gdi/win_types.h"

namespace platform {

// Button styles: the low four bits are the kind.
enum : DWORD {
    BS_PUSHBUTTON = 0x0000,
    BS_DEFPUSHBUTTON = 0x0001,
    BS_CHECKBOX = 0x0002,
    BS_AUTOCHECKBOX = 0x0003,
    BS_RADIOBUTTON = 0x0004,
    BS_3STATE = 0x0005,
    BS_AUTO3STATE = 0x0006,
    BS_GROUPBOX = 0x0007,
    BS_USERBUTTON = 0x0008,
    BS_AUTORADIOBUTTON = 0x0009,
    BS_PUSHBOX = 0x000A,
    BS_OWNERDRAW = 0x000B,
    // Kinds are numbers, not flags, so mask before comparing: 0x1003 & BS_TYPEMASK is 3,
    // BS_AUTOCHECKBOX. Testing the BS_CHECKBOX bit alone would match that style too.
    BS_TYPEMASK = 0x000F,
    BS_LEFTTEXT = 0x0020,
    BS_TEXT = 0x0000,
    BS_ICON = 0x0040,
    BS_BITMAP = 0x0080,
    BS_LEFT = 0x0100,
    BS_RIGHT = 0x0200,
    // Both horizontal bits together, so centred text also passes a test for BS_LEFT or BS_RIGHT
    // alone; BS_VCENTER joins BS_TOP and BS_BOTTOM likewise.
    BS_CENTER = 0x0300,
    BS_TOP = 0x0400,
    BS_BOTTOM = 0x0800,
    BS_VCENTER = 0x0C00,
    BS_PUSHLIKE = 0x1000,
    BS_MULTILINE = 0x2000,
    BS_NOTIFY = 0x4000,
    BS_FLAT = 0x8000,
};

enum : UINT {
    BM_GETCHECK = 0x00F0,
    BM_SETCHECK = 0x00F1,
    BM_GETSTATE = 0x00F2,
    BM_SETSTATE = 0x00F3,
    BM_SETSTYLE = 0x00F4,
    BM_CLICK = 0x00F5,
    BM_GETIMAGE = 0x00F6,
    BM_SETIMAGE = 0x00F7,
};

enum : WPARAM {
    BST_UNCHECKED = 0x0000,
    BST_CHECKED = 0x0001,
    BST_INDETERMINATE = 0x0002,
    // From here on the values are flags that add to the check value: 0x0005 is checked and pushed.
    BST_PUSHED = 0x0004,
    BST_FOCUS = 0x0008,
};

// Image kinds of BM_SETIMAGE and STM_SETIMAGE.
enum : WPARAM { IMAGE_BITMAP = 0, IMAGE_ICON = 1, IMAGE_CURSOR = 2 };

// Static styles: the low five bits are the kind.
enum : DWORD {
    SS_LEFT = 0x0000,
    SS_CENTER = 0x0001,
    SS_RIGHT = 0x0002,
    SS_ICON = 0x0003,
    SS_BLACKRECT = 0x0004,
    SS_GRAYRECT = 0x0005,
    SS_WHITERECT = 0x0006,
    SS_BLACKFRAME = 0x0007,
    SS_GRAYFRAME = 0x0008,
    SS_WHITEFRAME = 0x0009,
    SS_SIMPLE = 0x000B,
    SS_LEFTNOWORDWRAP = 0x000C,
    SS_OWNERDRAW = 0x000D,
    SS_BITMAP = 0x000E,
    SS_ETCHEDHORZ = 0x0010,
    SS_ETCHEDVERT = 0x0011,
    SS_ETCHEDFRAME = 0x0012,
    // SS_ICON (3) contains the bits of SS_CENTER and SS_RIGHT, so compare the masked value.
    SS_TYPEMASK = 0x001F,
    SS_NOPREFIX = 0x0080,
    SS_NOTIFY = 0x0100,
    SS_CENTERIMAGE = 0x0200,
    SS_REALSIZEIMAGE = 0x0800,
    SS_SUNKEN = 0x1000,
    SS_ENDELLIPSIS = 0x4000,
};

enum : UINT {
    STM_SETICON = 0x0170,
    STM_GETICON = 0x0171,
    STM_SETIMAGE = 0x0172,
    STM_GETIMAGE = 0x0173,
};

}  // namespace platform
