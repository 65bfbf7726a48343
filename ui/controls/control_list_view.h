#pragma once
// A report list view with check boxes in the state image, an event for the
// Delete key and scrolling an item to the top.
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/multicast_event.h"
#include "ui/controls/control.h"

// Mask bits of LIST_VIEW_ITEM beside the LVIF ones.
inline constexpr platform::UINT LVIF_APPLY_CHECK = 0x10000;  // the checked flag is applied or read
inline constexpr platform::UINT LVIF_REDRAW_ITEM = 0x20000;  // the item is redrawn after a change

// The record by which callers insert, change and read items.
struct LIST_VIEW_ITEM {
    platform::UINT mask = 0;
    int item = 0;
    int subItem = 0;
    platform::UINT state = 0;      // not used
    platform::UINT stateMask = 0;  // not used
    char16_t* text = nullptr;
    int textCapacity = 0;
    int image = 0;
    std::int64_t userValue = 0;
    int indent = 0;  // not used
    bool checked = false;
};

// What derived lists keep per item and per row; the base only frees them.
struct LIST_VIEW_RECORD {
    std::u16string text;
};
struct LIST_VIEW_ROW {
    std::vector<std::u16string> cells;
};

class CQZ_ControlListView : public CQZ_Control {
public:
    ~CQZ_ControlListView() override;

    // Full-row selection as the only extended style, the object in
    // GWLP_USERDATA, the window subclassed for the Delete key.
    bool OnAttached() override;
    bool DestroyWindow() override;

    // LVM_DELETEALLITEMS; when it succeeds the row records go too.
    virtual bool DeleteAllItems();
    virtual void OnItemsChanged();
    virtual void OnItemActivated();
    // Dispatches deleteKeyEvent with the selected index; false.
    virtual bool OnDeleteKey();

    // The new index, -1 on failure.
    int InsertItem(const LIST_VIEW_ITEM& item);
    bool SetItem(const LIST_VIEW_ITEM& item);
    bool GetItem(LIST_VIEW_ITEM& item);
    // The lowest selected index, -1 when nothing is selected.
    int GetSelectedIndex();
    // Scrolls so that the item becomes the top row.
    bool ScrollToTop(int index);

    std::vector<std::unique_ptr<LIST_VIEW_RECORD>> records;
    std::vector<std::unique_ptr<LIST_VIEW_ROW>> rows;
    TQZ_Event<long> deleteKeyEvent;
    platform::WNDPROC previousProc = nullptr;
    platform::HIMAGELIST imageList = nullptr;  // destroyed with the list
    bool firstFlag = false;
    int counter = 0;  // reset when attached
    bool secondFlag = false;

private:
    static platform::LRESULT SubclassProc(platform::HWND hwnd, platform::UINT message,
                                          platform::WPARAM wParam, platform::LPARAM lParam);
    void SetCheck(int index, bool checked);
    void Unsubclass();
};
