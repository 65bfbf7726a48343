#pragma once
// CQZ_MivoWorkspaceDialog: the main window with the mat view and its own
// controls, the init log and the update framework's callbacks; and
// MainWorkspace, the process-wide pointer to the one main window.
#include <memory>

#include "foundation/prefs/workspace_layout.h"
#include "matview/view/mat_view.h"
#include "ui/controls/control_layout.h"
#include "matview/view/mat_view_commands.h"
#include "platform/window/screen_rect.h"
#include "workspace/window/workspace_ui.h"

class CQZ_LogFile;
class CQZ_MivoObject;
enum STYLE_RECORD_FLAGS : int;
class CQZ_MivoQuickbarUI;
class CQZ_MivoStatusBarUI;
class CQZ_MivoFooterUI4;
class CQZ_MivoToolSet;
class CQZ_MivoToolsPanel;
class CQZ_MivoWorkspaceToolHost;
struct CUT_PATH_PROCESSOR;
struct TOOL_SHAPE_SERVICES;

class CQZ_MivoWorkspaceDialog : public CQZ_MivoWorkspaceUI, public CQZ_MatViewCommands {
public:
    CQZ_MivoWorkspaceDialog();
    ~CQZ_MivoWorkspaceDialog() override;

    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    // Draws the mat that layout steps left undrawn while the window was hidden.
    bool OnShowWindow(bool shown) override;
    // The client area between the quick bar and the status bar (each when
    // shown): the welcome screen leaves both bars in view.
    platform::RECT WelcomeArea() override;

    // Marker files and held keys at start-up: the init log and the offer
    // to load the default settings.
    virtual bool ApplyMarkerFiles();
    // Registers the update callbacks and starts the checker (none installed:
    // nothing happens).
    virtual void InitUpdateFramework();

    // The Help > Language commands.
    virtual void SetLanguage(std::uint32_t commandId);

    // The window's command dispatch: the fonts of the font menu, the saved
    // layouts, the user's cutters, the command logic, then the window's own
    // table (command_dispatch.cpp).
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // The mat view's commands (its context menus) arrive as menu commands.
    bool OnCommand(std::uint32_t commandId) override;
    // The saved layouts 6000 + n; false outside their range.
    virtual bool HandleListCommand(std::uint32_t commandId);
    // Text > Size: "Other..." and the sizes 1 to 10 (font_size_command.cpp).
    virtual void SetFontSizeCommand(std::uint32_t commandId);
    // The sizes shown after a change of the text size: the properties
    // side bar's sections and the options bar's section for the selection.
    void RefreshFontSizeDisplay() override;
    // Redraws the mat view with the redraw flags.
    void RedrawMat(MAT_REDRAW_FLAGS flags) override;
    // On the mat view's front list of temporary objects, then redrawn.
    void ShowPreviewObjects(const std::vector<CQZ_MivoObject*>& objects) override;
    void ShowPreviewObjectsOn(const std::vector<CQZ_MivoObject*>& objects,
                              std::int32_t list) override;
    // Help > Check for Updates: the update checker's own check with its
    // user interface (none installed: nothing).
    virtual void CheckForUpdatesWithUserInterface();

    // Tool switching and the status bar texts (tool_switching.cpp).
    // Makes the tool palette and the options bar in place of their
    // placeholders and installs the shape operations (start-up).
    virtual void CreateToolBars();
    void SetCurrentTool(std::int32_t toolId, bool fit) override;
    // The pointer position in status text 0: " %.2f, %.2f".
    virtual void ShowCursorPosition(double x, double y);
    // Formats printf-style (UTF-8) into status text 1.
    void SetStatusTextFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Keeps a copy of status text 1, and puts it back.
    virtual void SaveStatusText();
    virtual void RestoreStatusText();
    // The properties side bar's hints section shows the help page of the
    // hint; an entry of the side bar comes forward (nothing without one).
    virtual void ShowToolHint(std::int32_t hint);
    virtual void ShowSideBarEntry(SIDE_BAR_ENTRY entry);
    // With "auto_prop_tabs" on, the side bar's text entry comes forward.
    void ShowTextEntry();
    // Forwarded to the properties side bar's sections (nothing without one).
    virtual void RefreshPositionSection();
    virtual void SetAppearanceValues(std::int32_t value, double first, double second);
    virtual void SetAppearanceValues2(std::int32_t value, double first, double second);
    // Both scroll bars of the mat: the bar's new position (by line, page,
    // thumb or end; code and thumb position as the bar sends them) becomes
    // the mat view's scroll position (scroll_bar_events.cpp).
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnVScroll(platform::WPARAM wParam, platform::HWND control) override;
    virtual void OnScrollBarEvent(std::int32_t code, std::int32_t position, platform::HWND bar);

    // The reaction to a changed selection (selection_reaction.cpp): texts
    // without characters go as one step "Delete text", the text attributes
    // take the fonts of selected texts, the menus, the options bar and the
    // side bar follow.
    void OnSelectionChanged() override;

    // The current text attributes, those new text takes (text_attributes.cpp):
    // the font (null: nothing) and the size (above 0; else kept), each
    // clearing its mixed flag; the side bar's sections follow.
    virtual void SetGlyphFont(const FONT_INFO* font);
    virtual void SetGlyphSize(double size);
    // A font or text setting from the side bar or a font list for the
    // selected texts: the font goes to them and becomes the current one;
    // the text format is pinned while the type tool edits only texts.
    virtual void ApplyTextFormat(const GLYPH_ATTRIBUTES& format, std::int32_t index,
                                 std::uint32_t flags);
    // An error box over the window with literal texts.
    virtual void ShowErrorBox(const char16_t* caption, const char16_t* text);

    // The eyedropper's picks (style_picks.cpp; PICK_STYLE_MODE): applied, the
    // object's fill (stroke) goes to every selected object, recorded in the
    // action when one is given, and becomes that of new objects; a preview
    // changes no object.
    virtual void PickFillFrom(CQZ_MivoObject* object, double x, double y, std::int32_t mode,
                              CQZ_UndoAction_Mivo* action);
    virtual void PickStrokeFrom(CQZ_MivoObject* object, std::int32_t mode,
                                CQZ_UndoAction_Mivo* action);
    // Either half (STYLE_RECORD_FLAGS) of a pick.
    void ApplyPickedStyle(CQZ_MivoObject* object, std::int32_t mode, CQZ_UndoAction_Mivo* action,
                          STYLE_RECORD_FLAGS half);

    // What the mat view asks of the main window.
    void SelectTool(std::int32_t toolId) override;
    void SetStatusText(const char16_t* text) override;
    // Leaves the preview mode, the Preview Options window destroyed first.
    void ClosePreview() override;
    void DeleteSelection() override;
    void SelectionChanged() override;
    void PrepareMatSizeMenu(CQZ_Menu& menu) override;
    void PrepareMaterialSizeMenu(CQZ_Menu& menu) override;
    void PrepareRulerUnitsMenu(CQZ_Menu& menu) override;
    void PreparePathMenu(CQZ_Menu& menu) override;
    // The undo protocol and the readouts of the view's live edits.
    using CQZ_MivoWorkspaceUI::CreateUndoAction;
    std::unique_ptr<CQZ_UndoAction_Mivo> CreateUndoAction(const CQZ_String& name) override;
    void AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action) override;
    void RefreshSelectionGeometry() override;
    void UpdatePropertiesBar(bool force) override;
    void SetSelectionReadout(const char16_t* text) override;
    void SetRotationText(const char16_t* text) override;
    bool GetPrintLayout(MAT_PRINT_LAYOUT& out) override;

    CQZ_MivoControlMat* GetMatView() override { return &matView; }
    void SetScrollRanges(std::int32_t x, std::int32_t y) override;
    void SetScrollPosition(std::int32_t x, std::int32_t y) override;
    virtual void ScrollMatTo(std::int32_t x, std::int32_t y);

    // Messages, sizing, tool tips and floating windows (window_sizing.cpp).
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    // Widens the properties area by `delta` pixels at the cost of the mat.
    virtual void ResizePropertiesArea(int delta);
    void ResizePropertiesPanel(int distance) override;
    virtual void HideFloatingWindows();
    virtual void RestoreFloatingWindows();
    // Records every child's anchors for the size handling (once, after the
    // bars took their places).
    void RecordControlLayout();
    // The mat's vertical scroll by the mouse wheel over the mat or the window.
    bool ScrollMatByWheel(DIALOG_MESSAGE& message);

    // The cut preview (preview_mode.cpp): the page's cut paths drawn by the
    // mat view while the Preview Options window is up; the floating windows
    // it hid (previewHiddenFlags, PREVIEW_HID_*) come back at its end.
    void ShowPreview(bool showNodes) override;
    void EnterPreviewMode() override;
    void LeavePreviewMode(bool destroyWindowFirst) override;
    // The footer, the properties panel, the side bar, the tools and the
    // quick bar.
    void SetPreviewPanelsEnabled(bool enabled);

    // The bars' visibility (bar_visibility.cpp).
    void ToggleToolbar() override;
    void ToggleStatusBar() override;
    virtual bool ShowPageBar(bool show);

    // Workspace layouts and saved workspaces (workspace_layout.cpp).
    virtual void LayoutWorkspace();
    void ApplyBasicLayout(bool reset) override;
    void ApplyAdvancedLayout(bool reset) override;
    void ApplyWorkspace(const WORKSPACE_LAYOUT& layout) override;
    virtual void CaptureWorkspace(WORKSPACE_LAYOUT& layout);
    void SaveWorkspace() override;
    void ManageWorkspaces() override;
    void RebuildWorkspaceMenu() override;
    // Window > Workspace > saved workspace n (command 6000 + n).
    virtual void ChooseSavedWorkspace(int index);
    void ToggleLibraryWindow() override;
    virtual void ShowLibraryWindow(bool show);
    virtual void RevealInLibrary(const CQZ_FilePath& path, std::uint32_t flags);
    virtual void ForwardToLibraryFonts(std::intptr_t a, std::intptr_t b, std::intptr_t c);
    // Makes the library window when the library installed one (hidden, then
    // placed, shown and showing the font as asked while it was not made).
    // Start-up leaves it until the main window is on the screen whole
    // (kMakeLibraryWindowMessage); a use before that makes it at once. Only
    // the first call tries.
    virtual void CreateLibraryWindow();
    // Whether a library window is installed but not made yet.
    bool LibraryWindowPending() const;
    // Whether the library window shows (or is to show once made).
    bool LibraryWindowShown() const;
    // Places the library window and shows or hides it; before it is made,
    // remembers both for when it is.
    void PlaceLibraryWindow(const platform::SCREEN_RECT& rect, bool shown);
    bool OnFileDownloaded(const CQZ_FilePath& path, std::uint32_t flags) override;
    // The font chosen also shows as chosen in the library window.
    void SelectFont(const FONT_INFO* font, std::int32_t index, std::uint32_t flags) override;

    // View switches and the mat (view_switches.cpp, mat_orientation.cpp): the
    // outline switch keeps its running copy; the grid options are the
    // Preferences dialog's grid tab.
    void ToggleOutlinesOnly() override;
    virtual void ShowGridOptions();
    virtual void ApplyDocumentOrientation();
    // Owner-drawn menu items (the font menu's) draw from their item data.
    bool OnDrawItem(platform::WPARAM controlId, platform::DRAWITEMSTRUCT* item) override;

    // Preferences and the end of the program (shutdown.cpp).
    void Shutdown(bool quit) override;
    void ApplyPreferences(bool atStartup) override;
    void OnPreferences(int firstTab) override;

    // Operations other parts of the main window provide (pending_*.cpp).
    // The zoom, then the status bar's zoom field.
    void ShowZoom(double zoom, double x, double y) override;
    void EnablePasteItems(bool enable) override;
    // Runs the save-workspace dialog on `layout`; true on OK.
    virtual bool RunSaveWorkspaceDialog(WORKSPACE_LAYOUT& layout);
    virtual void RunManageWorkspaceDialog();
    virtual void RunPreferencesDialog(int firstTab);

    CQZ_MivoControlMat matView;
    // The mat was sized or changed while the window was hidden: it is drawn
    // once, when the window shows, instead of at every step.
    bool matRedrawOnShow = false;
    void RedrawMatAfterLayout();
    // The drawing tools of the mat view and the window's side of their
    // requests; the set is installed into the view from the start.
    std::unique_ptr<CQZ_MivoWorkspaceToolHost> toolHost;
    std::unique_ptr<CQZ_MivoToolSet> toolSet;
    // The tool palette and the options bar over their placeholder items
    // (CreateToolBars); the palette's buttons and the bar's sections ask
    // through the tool host.
    std::unique_ptr<CQZ_MivoToolsPanel> toolPalette;
    std::unique_ptr<CQZ_MivoFooterUI4> footer;
    // The shape operations of the pencil, brush and eraser, installed in the
    // model services at start-up for the window's life.
    std::unique_ptr<TOOL_SHAPE_SERVICES> shapeServices;
    // The copy of status text 1 that SaveStatusText keeps.
    CQZ_String savedStatusText;
    // Set by ApplyTextFormat: the type tool keeps the current text format
    // instead of taking the one at its caret.
    bool textFormatPinned = false;
    // Installed by whoever provides an update checker; null: no checks.
    std::unique_ptr<CQZ_UpdateChecker> updateChecker;
    CQZ_FilePath initLogPath;
    platform::RECT initialWindowRect{}, initialClientRect{}, initialMatRect{};
    int clientWidth = 0, clientHeight = 0;

    // The bars (workspace/bars/), made by CreateControls.
    std::unique_ptr<CQZ_MivoQuickbarUI> quickBar;
    std::unique_ptr<CQZ_MivoStatusBarUI> statusBar;
    // The library's window object (installed at start-up) and its window.
    std::unique_ptr<CQZ_LibraryWindow> library;
    // The floating library window, when one is installed and made; null
    // otherwise.
    CQZ_Dialog* libraryWindow = nullptr;
    // The library window's making was tried (made or failed).
    bool libraryWindowTried = false;
    // Until the library window is made: where it goes and whether it shows
    // (once the layout placed it), and the font chosen meanwhile.
    bool libraryPlacementPending = false;
    bool libraryShownPending = false;
    platform::SCREEN_RECT libraryRectPending{};
    bool libraryFontPending = false;
    std::int32_t libraryFontIndexPending = -1;
    // The floating windows that HideFloatingWindows puts away, in order:
    // library, store, two download managers, seven properties pop-outs.
    static constexpr int kFloatingWindowCount = 11;
    CQZ_Dialog* floatingWindows[kFloatingWindowCount] = {};
    bool floatingWasVisible[kFloatingWindowCount] = {};
    CONTROL_LAYOUT controlLayout;
    // The preview's state: the floating windows it hid, its Preview Options
    // window (and the last one, kept until its own "Done" has returned), and
    // the processed cut paths of the page and the cut objects the view draws.
    std::int32_t previewHiddenFlags = 0;
    std::unique_ptr<CQZ_Dialog> previewOptionsWindow, retiredPreviewWindow;
    platform::HWND retiredPreviewHwnd = nullptr;
    std::unique_ptr<CUT_PATH_PROCESSOR> previewObjects, previewCutObjects;
    // The tracing mode kept for the next run ("trace_m").
    std::int32_t traceMode = 0;
    // The properties splitter's drag range, recomputed by the size handling.
    int splitterMinimum = 0, splitterMaximum = 0;
    bool shutdownDone = false;
    // Running copies of preferences (ApplyPreferences): the guideline and
    // outline switches and the line-fill defaults of new fills.
    bool showGuidelines = true, outlinesOnly = false;
    struct LINE_FILL_DEFAULTS {
        double angle = 0.0, spacing = 0.1;
        std::int32_t crosshatch = 0;
        bool alternate = false, keepOriginal = false;
    } lineFill;
};

// Deletes the program's temporary work folder unless another instance runs;
// nothing when the instances cannot be counted. True when it was deleted.
bool DeleteProgramTempFolderUnlessShared();

// The one main window, set by its constructor; null outside its life.
extern CQZ_MivoWorkspaceDialog* MainWorkspace;

// Posted to the main window by the update framework's shutdown request.
constexpr platform::UINT kUpdateShutdownMessage = platform::WM_APP + 55;
// Posted to the main window to ask the save-changes question on its thread.
constexpr platform::UINT kAskSaveChangesMessage = platform::WM_APP + 56;
// Posted to the main window once it is on the screen whole: the library
// window is made then, not while the main window's first frame waits.
constexpr platform::UINT kMakeLibraryWindowMessage = platform::WM_APP + 58;
// Posted to the main window once it is on the screen whole: the library's
// databases and folder scans put off at start-up run then.
constexpr platform::UINT kOpenLibrariesMessage = platform::WM_APP + 59;
// Posted to the main window by start-up once it is on the screen whole,
// after the two above: the files handed over meanwhile open then.
constexpr platform::UINT kStartupFinishedMessage = platform::WM_APP + 60;

// The update framework's feed: the maker's for bundle 1, else the partner's.
const char* UpdateFeedAddress(std::int32_t bundle);
// The update framework's callbacks (its own thread): whether the program
// may close (the save-changes question, asked on the main thread; false
// when no answer comes in `timeoutMs`), and the request to close.
bool CanShutdownCallback();
bool CanShutdownWithin(int timeoutMs);
void ShutdownRequestCallback();

// The init log, active only while initialisation runs when asked for; null
// otherwise.
CQZ_LogFile* ActiveInitLog();
void InitLogStep(const char* step);
// Ends the init log (the last step of the initialisation).
void EndInitLog();
