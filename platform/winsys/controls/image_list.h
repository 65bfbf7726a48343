#pragma once
// Image lists: rows of same-sized pictures addressed by index, which list
// views, tree views and tab controls draw beside their items.
#include "platform/winsys/gdi/win_types.h"

namespace platform {

struct IMAGELIST_;
using HIMAGELIST = IMAGELIST_*;

enum : UINT {
    ILC_MASK = 0x0001,
    ILC_COLOR = 0x0000,
    ILC_COLOR24 = 0x0018,
    ILC_COLOR32 = 0x0020,
};

enum : UINT {
    ILD_NORMAL = 0x0000,
    ILD_TRANSPARENT = 0x0001,
    ILD_FOCUS = 0x0004,
    ILD_SELECTED = 0x0004,
};

// The image of list views' check boxes and the like; `initial` and `grow`
// are hints only.
HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height);
// Cuts the bitmap into images of the list's width. With a mask bitmap its
// set bits are transparent; a 32-bit bitmap with alpha keeps its alpha.
// Answers the index of the first image added, or -1.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// The same, with every pixel of the colour transparent.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour);
// Replaces the image at `index`, or adds one at -1; answers its index or -1.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) {
    return ImageList_ReplaceIcon(list, -1, icon);
}
// Removes one image, or all at -1.
BOOL ImageList_Remove(HIMAGELIST list, int index);
// ILD_SELECTED blends the picture with the highlight colour.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
// A copy of one image as an icon (the caller destroys it).
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);

}  // namespace platform
