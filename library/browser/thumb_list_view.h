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
    explicit CQZ_MivoControlMyLibraryThumbListView(CQZ_MivoThumbViewHost* host,
                                                   THUMB_VIEW_FAMILY family = THUMB_FAMILY_DESIGNS)
        : CQZ_MivoControlMyLibraryThumbView(host, family) {}

    // The list's own attachment, then the image list and the five columns.
    bool OnAttached() override;
    bool SetFolder(CQZ_MivoFileEntry* newFolder) override;

    int ColumnCount() const { return columns; }
    // The context menu of the entry at a row (the row's own entry; nothing
    // for a row outside the folder).
    void ShowContextMenuAt(int row);

private:
    int columns = 0;
};

// The lists of the mat templates and the patterns: the same columns, twice
// as wide, and the commands of their family.
class CQZ_MivoControlMyCanvasThumbListView : public CQZ_MivoControlMyLibraryThumbListView {
public:
    explicit CQZ_MivoControlMyCanvasThumbListView(CQZ_MivoThumbViewHost* host)
        : CQZ_MivoControlMyLibraryThumbListView(host, THUMB_FAMILY_CANVAS) {}
};

class CQZ_MivoControlMyPatternsThumbListView : public CQZ_MivoControlMyLibraryThumbListView {
public:
    explicit CQZ_MivoControlMyPatternsThumbListView(CQZ_MivoThumbViewHost* host)
        : CQZ_MivoControlMyLibraryThumbListView(host, THUMB_FAMILY_PATTERNS) {}
};
