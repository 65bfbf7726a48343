/*
 * Reports the grid's laid-out size as the scrollable content, 0 by 0 without a grid.
 */
#include "library/browser/thumb_scroll_view.h"

#include "library/browser/thumb_grid.h"

void CQZ_MivoControlMyLibraryThumbScrollView::GetContentSize(int& width, int& height) {
    width = grid != nullptr ? grid->ContentWidth() : 0;
    height = grid != nullptr ? grid->ContentHeight() : 0;
}
