#pragma once
// The records of the properties side bar: an entry of the icon strip (one
// section, or a group's resize handle), a group of entries that shows one of
// them under a header, and a column of groups stacked without gaps. The
// strip and the properties view share the column's vertical coordinates.
#include <cstdint>
#include <memory>
#include <vector>

#include "panels/sidebar/group_split_bar.h"
#include "platform/winsys/winsys.h"
#include "raster/png/image_png.h"
#include "ui/controls/control_scroll_bar.h"

struct CQZ_MemoryBitmap;
class CQZ_MivoPropSideBarUI;
class CQZ_MivoPropertiesParentView;
class CQZ_MivoPropertiesSectionUI4;
struct PROP_GROUP;
struct PROP_GROUP_COLUMN;

// Entry types: 1 a group's resize handle, 2 to 8 the sections in the
// strip's order.
enum PROP_ENTRY_TYPE : std::int32_t {
    PROP_ENTRY_HANDLE = 1,
    PROP_ENTRY_DOCUMENT = 2,
    PROP_ENTRY_POSITION = 3,
    PROP_ENTRY_APPEARANCE = 4,
    PROP_ENTRY_STYLE = 5,
    PROP_ENTRY_TEXT = 6,
    PROP_ENTRY_LAYERS = 7,
    PROP_ENTRY_HINTS = 8,
};
constexpr int kPropSectionCount = 7;

// Layout constants in pixels.
constexpr int kPropHeaderHeight = 22;
constexpr int kPropBottomBand = 8;
constexpr int kPropCellHeight = 32;
constexpr int kPropHandleCellHeight = 8;
constexpr int kPropCellSpacing = 10;
constexpr int kPropScrollWidth = 20;
// The strip of section icons beside the view, whatever the dialog units
// come to; in the main window the view gives or takes the difference.
constexpr int kPropStripWidth = 40;
constexpr int kPropEmptyGroupHeight = kPropHeaderHeight + kPropBottomBand;

// Flags of PROP_GROUP::Select.
enum PROP_SELECT_FLAGS : unsigned {
    PROP_SELECT_CLICK = 1,        // the user clicked the entry's icon
    PROP_SELECT_TRANSITION = 2,   // a dock or float transition
    PROP_SELECT_REQUEST = 4,      // code asks to show the entry
    PROP_SELECT_RESET_SCROLL = 8,
};

// Entry states.
enum PROP_ENTRY_STATE : std::int32_t { PROP_ENTRY_DOCKED = 0, PROP_ENTRY_FLOATING = 1 };

class CQZ_MivoPropSideBarUI_Entry {
public:
    explicit CQZ_MivoPropSideBarUI_Entry(std::int32_t entryType);
    virtual ~CQZ_MivoPropSideBarUI_Entry();
    CQZ_MivoPropSideBarUI_Entry(const CQZ_MivoPropSideBarUI_Entry&) = delete;
    CQZ_MivoPropSideBarUI_Entry& operator=(const CQZ_MivoPropSideBarUI_Entry&) = delete;
    virtual void SetSelected(bool value);

    // Grows the images to two and answers the second.
    CQZ_ImagePng* GetSecondImage();
    // Binds the section (not owned) and creates its floating window.
    void SetSection(CQZ_MivoPropertiesSectionUI4* bound);
    // Docks (0) or floats (1) the entry; the side bar then renders.
    void SetState(std::int32_t newState);
    // Shows the section in the group's container.
    void AttachToGroup(PROP_GROUP* group);
    // Hides the section and parks it under the message-only window.
    void DetachSection();
    // The scroll range of the group that shows the entry.
    void UpdateScrollRange();
    // Draws the highlight (a selected docked entry) and the current image.
    void Paint(CQZ_MemoryBitmap& target, const CQZ_ImagePng* highlight, int x, int y) const;
    // 32 for a section, 8 for a resize handle.
    int CellHeight() const;
    // The section's window, or null before the section is bound.
    platform::HWND SectionWindow() const;
    // The group that shows the entry now: floating or docked.
    PROP_GROUP* ShowingGroup() const;

    PROP_GROUP* dockedGroup = nullptr;
    PROP_GROUP* floatingGroup = nullptr;
    std::int32_t type = 0;
    std::int32_t state = PROP_ENTRY_DOCKED;
    std::vector<std::unique_ptr<CQZ_ImagePng>> images;
    std::int32_t imageIndex = 0;
    bool selected = false;
    CQZ_MivoPropertiesSectionUI4* section = nullptr;
    bool scrolls = true;
};

struct PROP_GROUP {
    explicit PROP_GROUP(PROP_GROUP_COLUMN* owner);
    ~PROP_GROUP();
    PROP_GROUP(const PROP_GROUP&) = delete;
    PROP_GROUP& operator=(const PROP_GROUP&) = delete;

    // The container, scroll bar and group split bar in the column's view;
    // false when the container cannot be made.
    bool CreateWindows(const platform::RECT& viewRect);
    void DestroyWindows();
    // Places the windows after a change of y or height.
    void Layout();
    void OnScroll(int position);
    void OnScrollEvent(long position) { OnScroll(static_cast<int>(position)); }
    bool AddEntry(CQZ_MivoPropSideBarUI_Entry* entry, bool layout);
    bool RemoveEntry(CQZ_MivoPropSideBarUI_Entry* entry);
    // The tallest section of the group plus the header and bottom band.
    int FitHeight() const;
    // Makes an entry current (PROP_SELECT_FLAGS); always true.
    bool Select(CQZ_MivoPropSideBarUI_Entry* entry, unsigned flags);
    // The entry at a y of the column: a cell, the handle in the last 7 pixel
    // rows, or null.
    CQZ_MivoPropSideBarUI_Entry* EntryAt(int pointY);
    // The cell top of the k-th entry.
    int CellTop(int index) const;
    // The view's client rectangle; false without a view.
    bool ViewRect(platform::RECT& rect) const;
    int SpareHeight() const { return height - minimumHeight; }

    std::int32_t y = 0;
    std::int32_t height = kPropEmptyGroupHeight;
    std::int32_t minimumHeight = kPropEmptyGroupHeight;
    std::int32_t bottomBand = kPropBottomBand;
    std::int32_t headerHeight = kPropHeaderHeight;
    std::vector<CQZ_MivoPropSideBarUI_Entry*> entries;
    std::int32_t spacing = kPropCellSpacing;
    CQZ_MivoPropSideBarUI_Entry* current = nullptr;
    CQZ_MivoPropSideBarUI_Entry resizeHandle{PROP_ENTRY_HANDLE};
    PROP_GROUP_COLUMN* column = nullptr;
    platform::HWND container = nullptr;
    CQZ_ControlScrollBar scrollBar;
    CQZ_MivoControlPropertiesGroupSplitBar splitBar;
};

struct PROP_GROUP_COLUMN {
    PROP_GROUP_COLUMN() = default;
    ~PROP_GROUP_COLUMN();
    PROP_GROUP_COLUMN(const PROP_GROUP_COLUMN&) = delete;
    PROP_GROUP_COLUMN& operator=(const PROP_GROUP_COLUMN&) = delete;

    void SetGroupHeight(PROP_GROUP* group, int h);
    void ResizeGroupFromBelow(PROP_GROUP* group, int h);
    void EnsureMinHeights();
    PROP_GROUP* InsertGroup(int index);
    bool RemoveGroup(PROP_GROUP* group);
    void AbsorbOverflow(PROP_GROUP* group, int overflow);
    bool SplitBefore(CQZ_MivoPropSideBarUI_Entry* entry);
    bool MergeWithNext(CQZ_MivoPropSideBarUI_Entry* entry);
    void MergeAll();
    void FitWidth(const platform::RECT& viewRect);
    void InvalidateAll();
    void Clear();
    // Draws every group's entries and bottom band into the strip's buffer,
    // scrolled up by scrollOffset.
    void Paint(CQZ_MemoryBitmap& target, const CQZ_ImagePng* highlight) const;
    // The entry at the strip's client y, scrolled as painted.
    CQZ_MivoPropSideBarUI_Entry* EntryAt(int pointY);
    // Where the strip's icons end: below the last group, or below its last
    // icon when the strip is too short for the group's icons.
    int ContentBottom() const;
    // Scrolls the strip by `pixels` (down positive) within what it holds
    // past its height; true when it moved.
    bool ScrollBy(int pixels);
    // How far the strip can scroll: 0 when its icons fit.
    int ScrollRange() const;
    PROP_GROUP* GroupAt(int pointY);

    // First y 0, each next group where the one above ends (no window moves);
    // with `layout` every group is laid out too.
    void Restack(bool layout);
    int IndexOf(const PROP_GROUP* group) const;
    // The strip's client height (V) and window height.
    int StripClientHeight() const;
    int StripHeight() const;
    bool IsDocked() const { return !floating; }

    std::vector<std::unique_ptr<PROP_GROUP>> groups;
    // How far a strip shorter than its icons is scrolled up, in pixels.
    int scrollOffset = 0;
    CQZ_MivoPropertiesParentView* view = nullptr;
    bool floating = false;
    CQZ_MivoPropSideBarUI* sideBar = nullptr;
};
