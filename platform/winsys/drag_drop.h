#pragma once
// Files dropped on a window: windows that accept files (DragAcceptFiles)
// receive WM_DROPFILES with a drop handle, read the names and the point from
// it and free it with DragFinish.
#include "platform/winsys/gdi/win_types.h"

namespace platform {

void DragAcceptFiles(HWND window, BOOL accept);
// With index 0xFFFFFFFF: the number of files. With a null buffer: the
// length of the name. Else copies the name (cut to the buffer, always
// terminated) and answers the characters copied.
UINT DragQueryFileW(HDROP drop, UINT index, char16_t* buffer, UINT bufferCount);
// The drop point in the client coordinates of the window; false when it lies
// outside the client area.
BOOL DragQueryPoint(HDROP drop, POINT* point);
void DragFinish(HDROP drop);

}  // namespace platform
