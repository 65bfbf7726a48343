#pragma once
// The mat template window (template 948, "Mat Template"): the user picks a
// template for the current page in its Templates tab, chooses a view and a
// size, places it (X, Y, angle), resizes it (W, H, keep proportions),
// mirrors it, optionally fills it with a colour and watches the result in a
// zoomable preview of the mat. OK puts the template on the page as one undo
// step; Cancel leaves the page as it was. The window works on its own
// settings and template object until then.
//
// CQZ_MivoMyCanvasUI holds the settings, the template and the controls;
// CQZ_MivoMyCanvasDialog adds the tab bar, the hidden menu button and the
// pane's layout.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/browser/canvas_content_pane.h"
#include "library/browser/library_tabs.h"
#include "library/browser/mat_template_preview.h"
#include "model/document/canvas_settings.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/controls/measure_box.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoFileEntryMivoCanvas;
class CQZ_MivoLibraryWorkspace;
class CQZ_MivoMyLibraryManager_Canvas;
class CQZ_MivoObjectCanvas;
class CQZ_MivoWorkspaceUI;
struct PAGE_DATA;
struct PROJECT_DOCUMENT;

// What the window needs of the main window: the document whose current page
// it edits, the mat templates' manager, and the place where OK's result goes.
class CQZ_MivoMatTemplateTarget {
public:
    virtual ~CQZ_MivoMatTemplateTarget() = default;
    virtual PROJECT_DOCUMENT* GetDocument() = 0;
    virtual CQZ_MivoMyLibraryManager_Canvas* GetManager() = 0;
    virtual CQZ_MivoLibraryWorkspace* GetWorkspace() { return nullptr; }
    virtual void* GetContentContext() { return nullptr; }
    // The current page's template becomes `object` (none: the page keeps no
    // template); the old one is destroyed.
    virtual void ReplacePageTemplate(std::unique_ptr<CQZ_MivoObjectCanvas> object) = 0;
    // The mat shows the current settings again.
    virtual void RedrawMat() {}
};

// The main window as the window's target: OK is one undo step of the page.
class CQZ_MivoWorkspaceMatTemplateTarget : public CQZ_MivoMatTemplateTarget {
public:
    explicit CQZ_MivoWorkspaceMatTemplateTarget(CQZ_MivoWorkspaceUI* window);
    ~CQZ_MivoWorkspaceMatTemplateTarget() override;
    PROJECT_DOCUMENT* GetDocument() override;
    CQZ_MivoMyLibraryManager_Canvas* GetManager() override;
    CQZ_MivoLibraryWorkspace* GetWorkspace() override;
    void* GetContentContext() override;
    void ReplacePageTemplate(std::unique_ptr<CQZ_MivoObjectCanvas> object) override;
    void RedrawMat() override;

private:
    CQZ_MivoWorkspaceUI* window;
    std::unique_ptr<CQZ_MivoLibraryWorkspace> library;
};

// Unit factors: a box shows inches times the factor.
inline constexpr double kInchFactor = 1.0;
inline constexpr double kMillimetreFactor = 25.4;
inline constexpr double kCentimetreFactor = 2.54;
// Widths and heights below this (inches) are refused.
inline constexpr double kLeastTemplateSize = 0.1;

class CQZ_MivoMyCanvasUI : public CQZ_Dialog {
public:
    explicit CQZ_MivoMyCanvasUI(CQZ_MivoMatTemplateTarget* target);
    ~CQZ_MivoMyCanvasUI() override;

    bool CreateControls() override { return AttachControls(); }
    bool InitControls() override { return SetUpControls(); }
    // Loads the page's template and its settings.
    void UpdateControls() override;
    // Reads the boxes back; false (the window stays open) for a width or
    // height below 0.1 inch.
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    virtual CQZ_MivoMyCanvasViewUI* NotifyCurrentPane() { return currentPane; }
    virtual bool AttachControls();
    virtual bool SetUpControls();
    virtual void RefreshControls();
    // Shows the entry (null: none); with `resetSize` the template takes its
    // own size and loses its mirroring.
    virtual void SelectTemplate(CQZ_MivoFileEntry* entry, bool resetSize);
    // 1: OK puts the template on the page; otherwise the page stays as it
    // was. Then the window ends with the result.
    virtual void EndWithResult(int result);
    virtual bool OnDownloadFinished(const CQZ_FilePath&) { return false; }
    virtual bool ReloadTestFolder() { return false; }
    // Not offered: the template is placed with the boxes.
    virtual bool MoveTemplateBy(double, double) { return false; }
    virtual CQZ_MivoMyCanvasViewUI* GetCurrentPane() { return currentPane; }
    virtual bool SelectPane(int index);
    virtual bool ReloadPanes();
    virtual bool ResetPanes();
    virtual bool ListTemplateFileIds(std::vector<std::int32_t>& ids);
    // A pick in the thumbnails: X and Y go back to 0, the boxes are read
    // and the template takes its own size.
    virtual void ChooseTemplate(CQZ_MivoFileEntry* entry);
    virtual int GetSettingsTop();
    // The library is about to delete the folder's files (null: every
    // entry): a chosen template among them is let go; the template object
    // the window built stays.
    void ForgetEntriesOf(CQZ_MivoFileEntry* folder);
    virtual bool Validate() { return ApplyControls(); }
    virtual bool ApplyAndRedraw();
    // 0 inches, 1 millimetres, 2 centimetres (the document's units).
    virtual void SetUnits(std::int32_t unitKind);

    PROJECT_DOCUMENT* Document();
    PAGE_DATA* Page();
    CQZ_MivoObjectCanvas* TemplateObject() const { return templateObject.get(); }
    CQZ_MivoFileEntry* ChosenEntry() const { return chosenEntry; }
    const CANVAS_SETTINGS& Settings() const { return settings; }

    CQZ_MivoMatTemplateTarget* target;
    CQZ_ControlScrollView scrollView;
    CQZ_ControlScrollBar2 horizontalBar, verticalBar;
    CQZ_MivoMatTemplatePreview preview;
    std::vector<CQZ_MivoMyCanvasViewUI*> panes;
    CQZ_MivoMyCanvasViewUI* currentPane = nullptr;
    CANVAS_SETTINGS settings;
    CQZ_MivoMyCanvasView_MyLibrary* templatesPane = nullptr;
    CQZ_MivoFileEntry* chosenEntry = nullptr;  // not owned
    std::unique_ptr<CQZ_MivoObjectCanvas> templateObject;
    int basePaneHeight = 300;
    int paneWidth = 0;
    double unitFactor = kInchFactor;

    CQZ_ControlButton removeButton, zoomInButton, zoomOutButton, fitTemplateButton, fitMatButton;
    CQZ_ControlStaticText nameLabel;
    CQZ_ControlEditBoxMeasure xBox, yBox, angleBox, widthBox, heightBox;
    CQZ_ControlDropList viewList, sizeList;
    CQZ_ControlCheckBox keepProportions, mirrorHorizontal, mirrorVertical, useFill;
    CQZ_ControlColorButton fillColor{this};

protected:
    // The boxes, check boxes and colour from the settings.
    void ShowSettings();
    void ShowSize();
    void EnableSettings(bool enable);
    // The View and Size lists for the entry.
    void FillViews(CQZ_MivoFileEntryMivoCanvas* entry);
    void FillSizes(CQZ_MivoFileEntryMivoCanvas* entry);
    // A new template object around the view's object, with the settings.
    void BuildTemplateObject(CQZ_MivoFileEntryMivoCanvas* entry, bool resetSize);
    void ApplySettingsAndRedraw();
    void RedrawPreview();
    void OnViewSelected();
    void ApplySize(bool force);
    void OnPositionEdited(CQZ_ControlEditBoxMeasure& box, double& field);
    void OnLengthEdited(bool width);
    void OnAngleEdited();
    void OnBoxStepped(CQZ_ControlEditBox* box);
    void OnScrollBar(long);
    void Remove();
    int SelectedViewIndex();
};

class CQZ_MivoMyCanvasDialog : public CQZ_MivoMyCanvasUI {
public:
    explicit CQZ_MivoMyCanvasDialog(CQZ_MivoMatTemplateTarget* target);
    ~CQZ_MivoMyCanvasDialog() override;

    // Runs the window modally over the owner; its result (IDOK or IDCANCEL).
    platform::INT_PTR Run(platform::HWND owner);

    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnInitDialog() override;
    bool OnSize(int width, int height) override;
    bool OnMouseMove(int x, int y, platform::WPARAM keys) override;
    bool SelectPane(int index) override;
    bool OnDownloadFinished(const CQZ_FilePath& path) override;
    bool ReloadTestFolder() override;
    // The menu button's click: the current pane's options menu.
    bool ShowPaneMenu(platform::HWND button);

    CONTROL_LAYOUT layout;
    platform::RECT initialClient{};
    std::unique_ptr<CQZ_MivoMyCanvasView_MyLibrary> ownedTemplatesPane;

private:
    // The tab bar asks the window for its panes.
    class Tabs : public CQZ_MivoLibraryTabsOwner {
    public:
        explicit Tabs(CQZ_MivoMyCanvasDialog& owner) : owner(owner) {}
        int GetPaneCount() override { return static_cast<int>(owner.panes.size()); }
        std::u16string GetPaneTitle(int index) override;
        int GetCurrentPane() override;
        void SelectPane(int index) override { owner.SelectPane(index); }

    private:
        CQZ_MivoMyCanvasDialog& owner;
    };
    Tabs tabs{*this};

public:
    CQZ_MivoControlMyCanvasTabs tabBar{&tabs};
    CQZ_ControlButton menuButton;
};

// Runs the window on the main window's current page (the document section's
// "Set Template" button); true when it ended with OK.
bool RunMatTemplateWindow(CQZ_MivoWorkspaceUI& window);
