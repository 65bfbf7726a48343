#pragma once
// What the Colors, Fonts and Rhinestones pages of Project Info share: a
// drop list of "All Pages" and every page, a total, and a report list of
// one page's counts or of all pages merged. Each page's table is counted on
// first use and kept; the all-pages table is merged once from them.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_list_view.h"
#include "ui/dialogs/dialog.h"

struct PAGE_DATA;
struct PROJECT_DOCUMENT;

// The items of one counting page and the columns of its list.
struct PROJECT_INFO_PANE_LAYOUT {
    std::uint32_t pageListId;
    std::uint32_t totalId;
    std::uint32_t listId;
    bool swatches;  // a 16 x 16 colour swatch on every row
    struct COLUMN {
        std::uint32_t stringId;  // 0: the literal text
        const char16_t* text;
        int width;
    } columns[3];
    int columnCount;
};

class CQZ_MivoProjectInfoCountPane : public CQZ_Dialog {
public:
    CQZ_MivoProjectInfoCountPane(PROJECT_DOCUMENT* project, const PROJECT_INFO_PANE_LAYOUT& layout);
    ~CQZ_MivoProjectInfoCountPane() override;

    bool CreateControls() override;
    // The swatch list, the columns, and the drop list ("All Pages", then
    // each page's name); every page enters the cache without a table.
    bool InitControls() override;
    // The current page's entry is selected (the first page's when it is
    // not found) and the current page counted and listed.
    void UpdateControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // Entry n > 0 lists page n - 1, entry 0 all pages merged.
    virtual void ShowPageCounts(int entry);

    PROJECT_DOCUMENT* project;  // not owned
    CQZ_ControlDropList pageList;
    CQZ_ControlListView list;

protected:
    // The cache: tables of the derived page's own kind.
    virtual void ResetTables(std::size_t pageCount) = 0;
    virtual bool HasPageTable(std::size_t index) const = 0;
    virtual void CountPageTable(std::size_t index, PAGE_DATA* page) = 0;
    virtual bool HasAllPagesTable() const = 0;
    // Merges every page's table (all counted by then).
    virtual void BuildAllPagesTable() = 0;
    virtual void ListPageTable(std::size_t index) = 0;
    virtual void ListAllPagesTable() = 0;

    // Empties the list (and its swatches) and shows the total.
    void BeginList(std::int64_t total);
    // A row of texts, with the colour's swatch when the page has swatches.
    void AddRow(std::uint32_t colorRef, const std::vector<std::u16string>& cells);
    std::size_t PageCount() const;
    PAGE_DATA* PageAt(std::size_t index) const;

private:
    void CountMissingPage(std::size_t index);

    const PROJECT_INFO_PANE_LAYOUT& layout;
};

// A 16 x 16 bitmap filled with the colour (0x00BBGGRR); the caller deletes it.
platform::HBITMAP MakeColorSwatchBitmap(std::uint32_t colorRef);
