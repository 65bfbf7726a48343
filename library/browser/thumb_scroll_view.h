#pragma once
// CQZ_MivoControlMyLibraryThumbScrollView: the scroll host of a thumbnail
// grid. It answers the content-size query with the grid's laid-out content
// width and height, so that its bars cover the whole folder.
#include "ui/controls/control_scroll_view.h"

class CQZ_MivoControlMyLibraryThumbnailsUI;

class CQZ_MivoControlMyLibraryThumbScrollView : public CQZ_ControlScrollView {
public:
    explicit CQZ_MivoControlMyLibraryThumbScrollView(CQZ_MivoControlMyLibraryThumbnailsUI* grid)
        : grid(grid) {}

    void GetContentSize(int& width, int& height) override;

private:
    CQZ_MivoControlMyLibraryThumbnailsUI* grid;
};
