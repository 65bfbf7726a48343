/*
 * Measures the folder name on the screen's device context, sizes the surface from it, then paints
 * white, the icon and the text in that order. The icon goes through the surface's own drawing call
 * and the text through GDI on the same pixels, so cairo has to be told before and after.
 */
#include "library/browser/folder_drag_picture.h"

#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {
constexpr int kIconSize = 16;
constexpr int kTextLeft = 20;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
}  // namespace

bool DrawFolderDragPicture(DRAW_SURFACE* picture, const std::u16string& name) {
    // The name is measured in the font it is drawn with.
    HDC screen = GetDC(nullptr);
    SIZE extent{};
    if (screen != nullptr) {
        HGDIOBJ old = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
        GetTextExtentPoint32W(screen, name.c_str(), static_cast<int>(name.size()), &extent);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
    }
    // The text starts at 20, so 12 pixels stay free after it: a name 100 wide gives a surface of
    // 132.
    const int width = static_cast<int>(extent.cx) + 32;
    if (!SetupDrawSurface(picture, width, kIconSize, DRAW_SURFACE_WINDOW)) return false;
    FillDrawSurface(picture, kWhite);
    auto icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                              MAKEINTRESOURCEW(res::IDI_LIBRARY_FOLDER),
                                              IMAGE_ICON, kIconSize, kIconSize, 0));
    if (icon != nullptr) {
        DrawSurfaceIcon(picture, icon, 0, 0, kIconSize, kIconSize);
        DestroyIcon(icon);
    }
    HDC dc = GetDrawSurfaceDC(picture);
    // Without a device context the picture still counts as made, with the icon but no name.
    if (dc == nullptr) return true;
    // Pending cairo drawing must reach the pixels before GDI writes there; the mark_dirty call
    // below makes cairo take up what GDI drew.
    cairo_surface_flush(picture->surface);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, RGB(0, 0, 0));
    RECT box{kTextLeft, 0, width, 20};
    DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &box,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    cairo_surface_mark_dirty(picture->surface);
    return true;
}
