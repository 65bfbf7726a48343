#pragma once
// CQZ_MivoControlMyLibraryThumbListView: the list mode of the designs
// library: one row per file of the folder with its 32 x 32 preview, title,
// category, artist, type and date. Row i is file i of the folder, so the
// view's commands and GetEntry work by row index as they do in the grid.
#include "library/browser/thumb_view.h"
#include "ui/controls/control_list_view.h"

class CQZ_MivoControlMyLibraryThumbListView : public CQZ_ControlListView,
                                              public CQZ_MivoControlMyLibraryThumbView {
public:
    explicit CQZ_MivoControlMyLibraryThumbListView(CQZ_MivoThumbViewHost* host)
        : CQZ_MivoControlMyLibraryThumbView(host) {}

    // The list's own attachment, then the image list and the five columns.
    bool OnAttached() override;
    bool SetFolder(CQZ_MivoFileEntry* newFolder) override;

    int ColumnCount() const { return columns; }

private:
    int columns = 0;
};
