#pragma once
// CQZ_MivoMyCanvasThumbView: the thumbnail pane on the right of the mat
// template window's Templates pane. A child dialog around the mat template
// grid and list with the status text, the search box and its button, the
// zoom slider and the grid's scroll bar. A press on a template (or beside
// the cells) hands the entry to the window, which loads it into its preview
// and settings.
#include <cstdint>
#include <string>

#include "library/browser/thumb_grid_control.h"
#include "library/browser/thumb_list_view.h"
#include "library/browser/thumb_pane.h"
#include "ui/controls/button.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/slider.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

// What the pane asks of the Templates pane beyond the views' requests: the
// window's choice of a template.
class CQZ_MivoCanvasThumbPaneHost : public CQZ_MivoThumbPaneHost {
public:
    // Null drops the window's template.
    virtual void ChooseTemplate(CQZ_MivoFileEntry* /*entry*/) {}
};

class CQZ_MivoMyCanvasThumbView : public CQZ_Dialog, public CQZ_MivoThumbViewHost {
public:
    explicit CQZ_MivoMyCanvasThumbView(CQZ_MivoCanvasThumbPaneHost* host);
    ~CQZ_MivoMyCanvasThumbView() override;

    // Creates the pane's window (template 965) as a child of the Templates
    // pane's window.
    bool CreateIn(platform::HWND parentWindow);

    void ShowEntryName(CQZ_MivoFileEntry* entry) override;
    int GetScrollPosition() override;
    void SetScrollRange(int maximum) override;
    void ShowStatusText(const std::u16string& text) override;
    // Lays the grid out again at the scroll position and repaints it.
    virtual void RedrawThumbnails(int position);
    // Null shows nothing.
    virtual void ShowFolder(CQZ_MivoFileEntry* folder);
    CQZ_MivoControlMyCanvasThumbnails_MyCanvas* GetThumbnails() { return &grid; }
    // Takes the object: the page gets a copy.
    void InsertObject(CQZ_MivoObject* object) override;
    // The entry's name, then the window's choice (also of null).
    void ActivateEntry(CQZ_MivoFileEntry* entry) override;
    // Searches the box's text; an empty box searches nothing.
    virtual void Search();
    // Shows the grid (0) or the list (1); with `refresh` the shown folder
    // again in the view now visible.
    void SetViewMode(int mode, bool refresh);

    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    // The Templates pane's side of the views' requests.
    CQZ_MivoFileEntrySelection& GetSelection() override { return host->GetSelection(); }
    CQZ_MivoMyLibraryManager* GetManager() override { return host->GetManager(); }
    void RefreshTree() override { host->RefreshTree(); }
    void AddToFavorites(CQZ_MivoFileEntry* entry, bool refresh) override {
        host->AddToFavorites(entry, refresh);
    }
    void RemoveFromFavorites(CQZ_MivoFileEntry* entry) override { host->RemoveFromFavorites(entry); }
    CQZ_FilePath GetPath() override { return host->GetPath(); }
    void* GetContentContext() override { return host->GetContentContext(); }
    bool RunRenameDialog(CQZ_MivoFileEntry* entry) override { return host->RunRenameDialog(entry); }
    bool ChooseFolder(std::uint32_t titleId, const CQZ_FilePath& start,
                      CQZ_FilePath& chosen) override {
        return host->ChooseFolder(titleId, start, chosen);
    }
    void RunTagsDialog(CQZ_MivoFileEntry* entry) override { host->RunTagsDialog(entry); }
    std::uint32_t TrackContextMenu(std::uint32_t menuId,
                                   const std::vector<std::uint32_t>& grayed) override {
        return host->TrackContextMenu(menuId, grayed);
    }
    std::uint32_t TrackContextMenuWithout(std::uint32_t menuId,
                                          const std::vector<std::uint32_t>& grayed,
                                          const std::vector<std::uint32_t>& removed) override {
        return host->TrackContextMenuWithout(menuId, grayed, removed);
    }
    void ShowError(std::uint32_t captionId, std::uint32_t textId, int code) override {
        host->ShowError(captionId, textId, code);
    }

    int ViewMode() const { return viewMode; }
    CQZ_MivoFileEntry* ShownFolder() const { return shownFolder; }

    CQZ_MivoCanvasThumbPaneHost* host;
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
    CQZ_MivoControlMyCanvasThumbListView list;
    CQZ_MivoControlMyCanvasThumbnails_MyCanvas grid;
    int viewMode = THUMB_VIEW_THUMBNAILS;

private:
    void OnScrollPosition(long position);
    void ApplyZoom();
    void ActivateListSelection();
};

// The mat templates' kind of the pane.
class CQZ_MivoMyCanvasThumbView_MyCanvas : public CQZ_MivoMyCanvasThumbView {
public:
    using CQZ_MivoMyCanvasThumbView::CQZ_MivoMyCanvasThumbView;
};
