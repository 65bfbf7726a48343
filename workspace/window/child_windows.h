#pragma once
// The main window's children by their rectangles in its client coordinates.
#include "platform/winsys/gdi/win_types.h"

class CQZ_Dialog;

// The child's rectangle in the parent's client coordinates.
platform::RECT ChildRectIn(platform::HWND parent, platform::HWND child);
// Moves the child's edges by the amounts given (positive: right or down).
void MoveChildEdges(platform::HWND parent, platform::HWND child, int left, int top, int right,
                    int bottom);
// The item's rectangle in the parent's client coordinates, its window then
// destroyed; empty when the item is missing.
platform::RECT TakePlaceholderRect(platform::HWND parent, int itemId);
// Makes a bar as a child dialog of `owner` over the owner's placeholder item
// and shows it.
bool CreateBarOverPlaceholder(CQZ_Dialog& bar, CQZ_Dialog* owner, int placeholderId,
                              int templateId, unsigned logId);
