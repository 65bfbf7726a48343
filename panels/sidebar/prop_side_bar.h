#pragma once
// The icon strip at the right edge of the main window: one icon per section,
// stacked in the groups of the docked column. A click shows a section, the
// last pixel rows of a group drag its height, a double click splits before
// an entry or merges a group with the next. It also owns the entries and
// the columns (the docked one and one floating column per section), the two
// standard layouts, the saved layout and the automatic section switching.
#include <array>
#include <cstdint>
#include <memory>

#include "foundation/system/memory_bitmap.h"
#include "panels/sidebar/prop_groups.h"
#include "ui/controls/control.h"

struct WORKSPACE_LAYOUT;
class CQZ_MivoWorkspaceUI;

constexpr const char16_t* kPropSideBarClassName = u"WNDCLASS_CONTROLMIVOPROPSIDEBAR";

class CQZ_MivoPropSideBarUI : public CQZ_Control {
public:
    explicit CQZ_MivoPropSideBarUI(CQZ_MivoWorkspaceUI* owner);
    ~CQZ_MivoPropSideBarUI() override;

    // A child window of the strip's class at the rectangle, attached.
    bool CreateIn(platform::HWND parentWindow, std::uint32_t id, const platform::RECT& rect);
    bool OnAttached() override;

    // The strip's mouse; each answers false.
    bool OnLButtonDown(int x, int y);
    bool OnMouseMove(int x, int y);
    bool OnMouseLeave();
    bool OnLButtonUp();
    bool OnLButtonDblClk(int y);
    void OnResize(int height);
    // The wheel scrolls a strip shorter than its icons, and so does a
    // click on the arrow band at an end with more icons beyond it.
    bool OnMouseWheel(int delta);
    // The arrow bands in sight: at the top while the strip is scrolled, at
    // the bottom while icons lie below its end.
    bool ShowsUpArrow() const;
    bool ShowsDownArrow() const;
    // A click at `y` on an arrow band scrolls an icon that way; false
    // elsewhere.
    bool ClickScrollArrow(int y);
    // A strip too short for its groups' icons (two device pixels a point
    // on a small screen) keeps one group of them all, which the wheel
    // scrolls, so that every section can be brought forward.
    void FitGroupsToStrip();

    // Re-renders the strip into its back buffer (callers invalidate).
    void Layout();
    // The arrow bands over the strip's back buffer.
    void PaintScrollHints();
    // Recreates the buffer when the client size changed, then renders;
    // answers whether it recreated it.
    bool UpdateBackBuffer();
    // Layout and InvalidateRect of the strip.
    void Render();
    // Repaints the main properties view.
    void RedrawMainView();
    // Render and RedrawMainView.
    void RefreshAll();

    void ResizeGroupByDrag(int y, PROP_GROUP* group);
    void ResetToSingleGroup();
    void ApplyAdvancedLayout();
    void SaveLayout(WORKSPACE_LAYOUT& layout);
    void RestoreLayout(const WORKSPACE_LAYOUT* layout);
    void ApplyPendingEntryStates();
    // The Document icon follows whether the project carries notes.
    void RefreshDocumentGroup(bool hasNotes);
    void AutoSwitchEntries(bool selectionEmpty);
    // Types 3 to 8; anything else means Document.
    void ShowEntry(int type);

    // The entry of a type (2 to 8), or null.
    CQZ_MivoPropSideBarUI_Entry* EntryOfType(int type);
    PROP_GROUP_COLUMN& FloatingColumnOf(const CQZ_MivoPropSideBarUI_Entry& entry);
    // The strip's client height.
    int ClientHeight();

    CQZ_ImagePng highlight;
    std::int32_t dragStartY = 0;
    std::int32_t dragStartHeight = 0;
    std::array<std::unique_ptr<CQZ_MivoPropSideBarUI_Entry>, kPropSectionCount> entries;
    PROP_GROUP_COLUMN dockedColumn;
    std::array<PROP_GROUP_COLUMN, kPropSectionCount> floatingColumns;
    CQZ_MemoryBitmap backBuffer;
    CQZ_MivoWorkspaceUI* workspace = nullptr;
    // The main window's properties view (the docked column's).
    CQZ_MivoPropertiesParentView* mainView = nullptr;
    bool sizingCursor = false;
    bool dragging = false;
    platform::POINT pressPoint{};
    CQZ_MivoPropSideBarUI_Entry* draggedHandle = nullptr;

private:
    void LoadImages();
    // Whether the icons were loaded turned over for a dark desktop.
    bool imagesForDarkLook = false;
    void CreateInitialGroup();
    void SelectFirstEntries();
};
