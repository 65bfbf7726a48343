#pragma once
// CQZ_MivoMyLibraryThumbView: the thumbnail pane on the right of a content
// pane of the designs library window. A child dialog around the thumbnail
// grid (and, for designs and projects, the list of the same folder) with the
// status text, the search box and its button, the zoom slider (positions 4
// to 9, cells of 40 to 90 pixels), the grid's vertical scroll bar and the
// two switches between thumbnails and list. It carries out what the grid and
// the list ask for: activating an entry places a design on the current page
// or opens a project; inserting places a part or a glyph. What belongs to
// the content pane (selection, menus, dialogs, drops) goes on to it.
#include <cstdint>
#include <memory>
#include <string>

#include "library/browser/library_workspace.h"
#include "library/browser/thumb_grid_control.h"
#include "library/browser/thumb_list_view.h"
#include "library/browser/thumb_view_host.h"
#include "ui/controls/button.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/slider.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

// What the pane asks of its content pane beyond the views' own requests.
class CQZ_MivoThumbPaneHost : public CQZ_MivoThumbViewHost {
public:
    virtual CQZ_MivoLibraryWorkspace* GetWorkspace() { return nullptr; }
    // Searches the library's index and shows the results in this pane.
    virtual void Search(const std::u16string& /*text*/) {}
};

// View modes.
enum : int { THUMB_VIEW_THUMBNAILS = 0, THUMB_VIEW_LIST = 1 };

// The zoom slider's range and start; the zoom is the position / 10.
constexpr int kThumbZoomMinimum = 4;
constexpr int kThumbZoomMaximum = 9;
constexpr int kThumbZoomStart = 5;
// One wheel notch scrolls this many pixels.
constexpr int kThumbWheelStep = 10;
// The longest search text read from the box.
constexpr std::size_t kLongestSearchText = 511;

// The controls under every thumbnail grid: the status text, the zoom slider
// (4 to 9 for 0.4 to 0.9 of a cell) and the scroll bar.
void ShowThumbPaneStatus(CQZ_ControlStaticText& statusText, const std::u16string& text);
double ThumbPaneZoom(CQZ_ControlSlider& zoomSlider);
int ThumbPaneScrollPosition(CQZ_ControlScrollBar2& scrollBar);
// A new range starts at the top.
void SetThumbPaneScrollRange(CQZ_ControlScrollBar2& scrollBar, int maximum);

class CQZ_MivoMyLibraryThumbView : public CQZ_Dialog, public CQZ_MivoThumbViewHost {
public:
    CQZ_MivoMyLibraryThumbView(CQZ_MivoThumbPaneHost* host, THUMB_GRID_KIND kind);
    ~CQZ_MivoMyLibraryThumbView() override;

    // Creates the pane's window as a child of the content pane's window.
    bool CreateIn(platform::HWND parentWindow);

    // The pane's own operations.
    void ShowEntryName(CQZ_MivoFileEntry* entry) override;
    int GetScrollPosition() override;
    void SetScrollRange(int maximum) override;
    void ShowStatusText(const std::u16string& text) override;
    virtual void RedrawThumbnails(int position);
    // Null shows nothing.
    virtual void ShowFolder(CQZ_MivoFileEntry* folder);
    virtual void RefreshFolder();
    virtual void ClearFolder();
    virtual void GetContentSize(int& width, int& height);
    CQZ_MivoControlMyLibraryThumbnails* GetThumbnails() { return &grid; }
    // Takes the object: a part or a glyph for the page.
    void InsertObject(CQZ_MivoObject* object) override;
    void ActivateEntry(CQZ_MivoFileEntry* entry) override;
    // Searches the box's text; an empty box searches nothing.
    virtual void Search();
    // Kinds with a list: shows the grid (0) or the list (1); with `refresh`
    // the shown folder again in the view now visible.
    void SetViewMode(int mode, bool refresh);

    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    // The zoom slider reports its moves this way.
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    // The content pane's side of the views' requests.
    CQZ_MivoFileEntrySelection& GetSelection() override { return host->GetSelection(); }
    CQZ_MivoMyLibraryManager* GetManager() override { return host->GetManager(); }
    void RefreshTree() override { host->RefreshTree(); }
    void AddToFavorites(CQZ_MivoFileEntry* entry, bool refresh) override {
        host->AddToFavorites(entry, refresh);
    }
    void RemoveFromFavorites(CQZ_MivoFileEntry* entry) override { host->RemoveFromFavorites(entry); }
    CQZ_FilePath GetPath() override { return host->GetPath(); }
    void* GetContentContext() override;
    void DragOverAt(int x, int y) override { host->DragOverAt(x, y); }
    bool DropSelectionAt(int x, int y) override { return host->DropSelectionAt(x, y); }
    bool IsMatViewAt(int x, int y) override { return host->IsMatViewAt(x, y); }
    void InsertLibraryEntries(CQZ_MivoFileEntrySelection& selection, int x, int y) override {
        host->InsertLibraryEntries(selection, x, y);
    }
    bool RunRenameDialog(CQZ_MivoFileEntry* entry) override { return host->RunRenameDialog(entry); }
    bool ChooseFolder(std::uint32_t titleId, const CQZ_FilePath& start,
                      CQZ_FilePath& chosen) override {
        return host->ChooseFolder(titleId, start, chosen);
    }
    void RunTagsDialog(CQZ_MivoFileEntry* entry) override { host->RunTagsDialog(entry); }
    void ShowHelpPage(const CQZ_FilePath& page) override { host->ShowHelpPage(page); }
    std::uint32_t TrackContextMenu(std::uint32_t menuId,
                                   const std::vector<std::uint32_t>& grayed) override {
        return host->TrackContextMenu(menuId, grayed);
    }
    void ShowError(std::uint32_t captionId, std::uint32_t textId, int code) override {
        host->ShowError(captionId, textId, code);
    }

    THUMB_GRID_KIND Kind() const { return kind; }
    bool HasList() const { return kind != THUMB_KIND_FONTS; }
    int ViewMode() const { return viewMode; }
    CQZ_MivoFileEntry* ShownFolder() const { return shownFolder; }

    CQZ_MivoThumbPaneHost* host;
    CQZ_ControlStaticText statusText;
    CQZ_ControlEditBox searchBox;
    CQZ_ControlButton searchButton;
    CQZ_ControlSlider zoomSlider;
    CONTROL_LAYOUT layout;
    CQZ_ControlScrollBar2 scrollBar;
    platform::RECT initialClient{};
    CQZ_MivoFileEntry* shownFolder = nullptr;  // not owned
    CQZ_ControlRadioButton listSwitch;
    CQZ_ControlRadioButton thumbnailsSwitch;
    CQZ_MivoControlMyLibraryThumbListView list;
    CQZ_MivoControlMyLibraryThumbnails grid;
    int viewMode = THUMB_VIEW_THUMBNAILS;

private:
    void OnScrollPosition(long position);
    // The grid's zoom from the slider's position.
    void ApplyZoom();
    void ActivateDesign(CQZ_MivoFileEntry* entry);
    void ActivateListSelection();
    CQZ_MivoLibraryWorkspace* Workspace() { return host != nullptr ? host->GetWorkspace() : nullptr; }

    THUMB_GRID_KIND kind;
};

// The "Shapes" tab's pane: designs with their parts.
class CQZ_MivoMyLibraryThumbView_MyLibrary : public CQZ_MivoMyLibraryThumbView {
public:
    explicit CQZ_MivoMyLibraryThumbView_MyLibrary(CQZ_MivoThumbPaneHost* host)
        : CQZ_MivoMyLibraryThumbView(host, THUMB_KIND_DESIGNS) {}
};

// The "Fonts" tab's pane: the glyphs of one font family, without a list.
class CQZ_MivoMyLibraryThumbView_Fonts : public CQZ_MivoMyLibraryThumbView {
public:
    explicit CQZ_MivoMyLibraryThumbView_Fonts(CQZ_MivoThumbPaneHost* host)
        : CQZ_MivoMyLibraryThumbView(host, THUMB_KIND_FONTS) {}
};

// The "Projects" tab's pane.
class CQZ_MivoMyLibraryThumbView_Projects : public CQZ_MivoMyLibraryThumbView {
public:
    explicit CQZ_MivoMyLibraryThumbView_Projects(CQZ_MivoThumbPaneHost* host)
        : CQZ_MivoMyLibraryThumbView(host, THUMB_KIND_PROJECTS) {}
};
