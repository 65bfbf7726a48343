#pragma once
// The fonts library's list of installed fonts: one row per font with its
// name, and a sample column the host draws from the row's sample item.
#include <memory>
#include <vector>

#include "appcontrols/fonts/font_samples.h"
#include "library/entries/folder_entries.h"
#include "ui/controls/control_list_view.h"

struct FONT_INFO;

class CQZ_MivoControlMyLibraryListView_Fonts : public CQZ_ControlListView {
public:
    ~CQZ_MivoControlMyLibraryListView_Fonts() override;

    // The list's own attachment, then the "Name" and "Sample" columns.
    bool OnAttached() override;
    // The rows, then every font entry.
    bool DeleteAllItems() override;
    // One sample item, entry and row per font, in order; the result of the
    // last insertion (false for no fonts).
    bool Fill(const std::vector<FONT_INFO*>& fonts, platform::HWND sampleWindow);

    std::vector<std::unique_ptr<CQZ_MivoFileEntryFolderFont>> entries;
    FONT_SAMPLE_LIST samples;
    int columns = 0;  // the columns the list accepted
};
