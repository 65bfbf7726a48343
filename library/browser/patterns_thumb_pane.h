#pragma once
// CQZ_MivoMyPatternsThumbView: the thumbnail pane on the right of a content
// pane of the Pattern Fill window. The patterns library's kind has the grid,
// the list of the same folder, the search box and the two switches; the
// loaded pictures' kind has the grid alone. A pattern picked in either goes
// to the window through the content pane.
#include <cstdint>
#include <memory>
#include <string>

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

class CQZ_MivoMyPatternsViewUI;

class CQZ_MivoMyPatternsThumbView : public CQZ_Dialog, public CQZ_MivoThumbViewHost {
public:
    ~CQZ_MivoMyPatternsThumbView() override;

    // Creates the pane's window as a child of the content pane's window.
    bool CreateIn(platform::HWND parentWindow);

    void ShowEntryName(CQZ_MivoFileEntry* entry) override;
    int GetScrollPosition() override;
    void SetScrollRange(int maximum) override;
    void ShowStatusText(const std::u16string& text) override;
    virtual void RedrawThumbnails(int position);
    // Null shows nothing.
    virtual void ShowFolder(CQZ_MivoFileEntry* folder);
    CQZ_MivoControlMyPatternsThumbnails* GetThumbnails() { return grid.get(); }
    // The pattern grids hold no parts: an object handed here is dropped.
    void InsertObject(CQZ_MivoObject* object) override;
    // Names the entry, then the window takes it as its pattern.
    void ActivateEntry(CQZ_MivoFileEntry* entry) override;
    // Searches the box's text; an empty box searches nothing.
    virtual void Search();
    // The library kind: the grid (0) or the list (1); with `refresh` the
    // shown folder again in the view now visible.
    void SetViewMode(int mode, bool refresh);

    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    // The content pane's side of the views' requests.
    CQZ_MivoFileEntrySelection& GetSelection() override;
    CQZ_MivoMyLibraryManager* GetManager() override;
    void AddToFavorites(CQZ_MivoFileEntry* entry, bool refresh) override;
    void RemoveFromFavorites(CQZ_MivoFileEntry* entry) override;
    void ForgetDeletedEntry(CQZ_MivoFileEntry* entry) override;
    void* GetContentContext() override;
    void RunTagsDialog(CQZ_MivoFileEntry* entry) override;
    std::uint32_t TrackContextMenu(std::uint32_t menuId,
                                   const std::vector<std::uint32_t>& grayed) override;
    void ShowError(std::uint32_t captionId, std::uint32_t textId, int code) override;

    bool HasList() const { return !images; }
    int ViewMode() const { return viewMode; }
    CQZ_MivoFileEntry* ShownFolder() const { return shownFolder; }

    CQZ_MivoMyPatternsViewUI* host;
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
    CQZ_MivoControlMyPatternsThumbListView list;
    std::unique_ptr<CQZ_MivoControlMyPatternsThumbnails> grid;
    int viewMode = 0;

protected:
    CQZ_MivoMyPatternsThumbView(CQZ_MivoMyPatternsViewUI* host, bool images);

private:
    void OnScrollPosition(long position);
    // The slider's position / 10 becomes the grid's zoom.
    void ApplyZoom();
    void ActivateListSelection();

    bool images;
};

// The patterns library's pane (template 508).
class CQZ_MivoMyPatternsThumbView_MyPatterns : public CQZ_MivoMyPatternsThumbView {
public:
    explicit CQZ_MivoMyPatternsThumbView_MyPatterns(CQZ_MivoMyPatternsViewUI* host)
        : CQZ_MivoMyPatternsThumbView(host, false) {}
};

// The loaded pictures' pane (template 513): the grid alone.
class CQZ_MivoMyPatternsThumbView_Image : public CQZ_MivoMyPatternsThumbView {
public:
    explicit CQZ_MivoMyPatternsThumbView_Image(CQZ_MivoMyPatternsViewUI* host)
        : CQZ_MivoMyPatternsThumbView(host, true) {}
};
