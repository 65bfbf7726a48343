#pragma once
// Windows: creation and destruction, window longs and user data, subclassing
// by replacing the procedure, the default procedure, text, the window tree
// (parents, owners, the message-only parent) and enumeration.
#include "platform/winsys/win_messages.h"
#include "platform/winsys/window_styles.h"

namespace platform {

// Creation sends, in order: WM_GETMINMAXINFO (top-level windows with a
// sizing frame or without WS_POPUP), WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
// WM_SIZE, WM_MOVE, WM_PARENTNOTIFY to the parent (children without
// WS_EX_NOPARENTNOTIFY), then shows the window when WS_VISIBLE was given.
// A child (WS_CHILD) needs a parent (ERROR_TLW_WITH_WSCHILD); for any other
// window `parent` is its owner. `menu` is the control id of a child.
HWND CreateWindowExW(DWORD exStyle, const char16_t* className, const char16_t* windowName,
                     DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param);
// Hides the window, destroys the windows it owns, sends WM_DESTROY to it and
// then to its children (parents first), and WM_NCDESTROY to the children and
// then to it. Only the window's own thread may destroy it.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

LONG_PTR GetWindowLongPtrW(HWND window, int index);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
LONG GetWindowLongW(HWND window, int index);
LONG SetWindowLongW(HWND window, int index, LONG value);

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC previous, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

BOOL SetWindowTextW(HWND window, const char16_t* text);
int GetWindowTextW(HWND window, char16_t* buffer, int bufferCount);
int GetWindowTextLengthW(HWND window);

// The parent of a child; the owner of a WS_POPUP window; else null.
HWND GetParent(HWND window);
// Moves the window under a new parent (null: the desktop; HWND_MESSAGE: the
// message-only parent, where it is never shown). Answers the old parent.
HWND SetParent(HWND window, HWND newParent);
HWND GetWindow(HWND window, UINT relation);
HWND GetAncestor(HWND window, UINT relation);
HWND GetTopWindow(HWND window);
HWND GetDesktopWindow();
BOOL IsChild(HWND parent, HWND window);

// Top-level windows of a thread (not the message-only ones), in z-order.
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam);
// Every top-level window on the desktop.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
// Every descendant, depth first.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
// First top-level window of the class and title given (either may be null).
HWND FindWindowW(const char16_t* className, const char16_t* windowName);

// The direct child whose control id is `id`.
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);

BOOL SetPropW(HWND window, const char16_t* name, HANDLE data);
HANDLE GetPropW(HWND window, const char16_t* name);
HANDLE RemovePropW(HWND window, const char16_t* name);

}  // namespace platform
