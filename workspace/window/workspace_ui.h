#pragma once
// CQZ_MivoWorkspaceUI: the command logic of the main window and most of its
// members: the open documents, the save-changes state, the menus of the menu
// bar and the services the commands share.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editing/copy/copy_buffer.h"
#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "matview/view/mat_render_flags.h"
#include "matview/view/mat_view_host.h"
#include "platform/winsys/copy_data_socket.h"
#include "tools/base/tool_workspace.h"
#include "ui/dialogs/dialog.h"
#include "foundation/prefs/recent_projects.h"
#include "ui/menus/menu.h"
#include "workspace/window/font_menu.h"
#include "workspace/window/export_options_record.h"
#include "workspace/window/later_subsystems.h"
#include "workspace/window/workspace_commands.h"
#include "workspace/window/workspace_dialogs.h"

class CQZ_LogFile;
struct FONT_CACHE;
struct FONT_INFO;
class CQZ_MivoDataList;
class CQZ_MivoChooseFileUI;
class CQZ_MivoChooseFolderUI;
class CQZ_MivoSaveFileUI;
class CQZ_MivoCutterManagerDialog;
class CQZ_Image;
struct DRAW_SURFACE;
class CQZ_Printer;
struct PRINT_JOB;
class CQZ_MivoTransparentBgUI;
class CQZ_SelectionSet;
struct CUSTOM_MAT_SIZE_STORE;
class CQZ_MivoCutter;
class CQZ_WorkspaceCutHost;
struct WORKSPACE_LAYOUT;
class CQZ_MivoWelcomeUI;
class SELECTION_SET;
class CQZ_MivoMeskReader;
class CQZ_MivoObject;
class CQZ_MivoObjectGlyph;
struct GLYPH_ATTRIBUTES;
class CQZ_PageViewDialogs;
class CQZ_MivoObjectUtilsBase;
class CQZ_UndoAction_Mivo;
class SELECTION_SET;
struct FILE_DIALOG_REQUEST;
struct EXPORT_IMAGE_OPTIONS;
struct PAGE_DATA;
struct BOX_2D;
enum DISTRIBUTE_FLAGS : int;
struct PROJECT_DOCUMENT;

// The save-changes sequence's outcomes.
enum ACTION_OUTCOME : std::int32_t {
    kActionUnset = 0,
    kActionProceed = 1,
    kActionCancelled = 2,
    kActionUndecided = 7,
};

// What to do once the save-changes question is settled.
enum PENDING_ACTION : std::int32_t {
    PENDING_NONE = 0,
    PENDING_OPEN_DIALOG = 1,
    PENDING_OPEN_FILE = 2,
    PENDING_QUIT = 3,
    PENDING_RESET = 4,
    PENDING_NOTHING = 5,
    PENDING_CLOSE = 6,
    PENDING_CLOSE_ALL = 7,
};

// Flags of OpenProjectFile.
enum PROJECT_OPEN_FLAGS : std::int32_t {
    OPEN_TEMPORARY_COPY = 0x1,  // no path kept, marked changed, the file deleted once read
    OPEN_INTO_CURRENT = 0x2,    // read into the current document
    OPEN_USE_CURRENT = 0x8,     // the current document is the target
    OPEN_REVERT = 0x10,
};

// The kinds of the worker thread's job.
enum JOB_KIND : std::int32_t {
    JOB_NONE = 0,
    JOB_IMPORT = 1,
    JOB_IMAGE_LOAD = 2,
    JOB_PROJECT_SAVE = 8,
};

class CQZ_MivoWorkspaceUI : public CQZ_Dialog,
                            public CQZ_MatViewHost,
                            public CQZ_MivoWorkspaceCommands {
public:
    CQZ_MivoWorkspaceUI();
    ~CQZ_MivoWorkspaceUI() override;

    bool OnClose() override;
    // Starts the closing sequence (the save-changes question of each open
    // document, then Shutdown with the quit flag).
    virtual void OnExit();
    // The save-changes question before the pending action (PENDING_ACTION);
    // true when the question was shown. The answer goes to OnSaveChangesAnswer.
    virtual bool AskSaveChanges(std::int32_t action, const CQZ_FilePath* path, std::uint32_t flags);
    // The last step of closing: destroys the window and, with the quit flag,
    // posts the quit message.
    virtual void Shutdown(bool quit);
    virtual bool SetTitleText(const char16_t* text);

    PROJECT_DOCUMENT* GetCurrentDocument() override;
    // Loads menu 657 onto the window and wraps its sub-menus.
    virtual void BuildMenus();
    // Takes out the items this window does not offer and sets the menus'
    // check marks (main_menus.cpp).
    virtual void UpdateMenus();

    // The command logic's dispatch: the dynamic ranges of the menus, then
    // the fixed commands of the logic table (command_dispatch.cpp).
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // The message boxes put off until the input being handled is done.
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;

    // A message box over the main window, shown once the input being
    // handled is done (later_message_boxes.cpp): a box run at once from
    // inside a tool's or a view's handler (the mouse button's release that
    // ends a drawing, a drop on the mat) would run its own message loop while
    // that handler's drag and objects are live, and the loop would hand the
    // handler the next input before it has finished. The boxes come one
    // after the other, in the order asked; without a window, at once.
    void ShowMessageBoxLater(std::u16string caption, std::u16string text, std::uint32_t style);
    void ShowMessageBoxLaterById(std::uint32_t captionId, std::uint32_t textId,
                                 std::uint32_t style);
    // Shows the boxes put off so far (the posted message's handler).
    void ShowLaterMessageBoxes();
    // Each answers whether the id belongs to its range (dynamic_commands.cpp).
    virtual bool HandleMyCutterCommand(std::uint32_t commandId);
    virtual bool HandlePageCommand(std::uint32_t commandId);
    virtual bool HandleMatSizeCommand(std::uint32_t commandId);
    virtual bool HandleDocumentCommand(std::uint32_t commandId);
    virtual bool HandleRecentProjectCommand(std::uint32_t commandId);
    // Empties the recent projects list and its sub-menu.
    virtual void ClearRecentProjects();
    // The Recent Projects sub-menu shows the window's list again.
    virtual void RebuildRecentProjectsMenu();

    // Menu states after document and selection changes (menu_state.cpp).
    virtual void AdjustFileMenu(bool enabled);
    virtual void AdjustEditMenu(bool enabled);
    virtual void EnablePageMenu(bool enabled);
    virtual void EnableTextMenu(bool enabled);
    virtual void EnableViewMenu(bool enabled);
    virtual void EnableCutterMenu(bool enabled);
    virtual void EnableWindowMenu(bool enabled);
    virtual void AdjustObjectMenus(bool enabled, SELECTION_SET* selection);
    virtual void AdjustPathMenu(bool enabled, SELECTION_SET* selection);
    virtual void AdjustPathMenuItems(CQZ_Menu& menu);
    virtual void AdjustLayerMenu();
    virtual void EnableUndoItems(bool enabled);
    virtual void EnableRedoItems(bool enabled);
    virtual void EnableCutItems(bool enabled);
    virtual void EnableCopyItems(bool enabled);
    virtual void EnablePasteItems(bool enabled);
    virtual void RebuildDocumentMenu();
    virtual void ReloadRecentProjects();
    // The selected objects of the current page (0 without one).
    virtual std::int32_t CountSelectedObjects();
    // The room between the properties split bar and the side bar, as tall as
    // the side bar, in client coordinates; false while either is missing.
    bool GetPropertiesPanelArea(platform::RECT& area);

    // --- Project file commands (project_commands.cpp) ----------------------------
    virtual bool NewProject();
    virtual bool OpenProject();
    virtual bool CloseProject();
    virtual bool CloseAllProjects();
    virtual bool SaveProject();
    virtual bool SaveProjectAs();
    virtual bool RevertProject();
    // Reads a project file (PROJECT_OPEN_FLAGS) into a new or the current document.
    virtual bool OpenProjectFile(const CQZ_FilePath& path, std::int32_t flags);
    // Completes an open after a successful read; takes the reader.
    virtual bool FinishProjectOpen(std::unique_ptr<CQZ_MivoMeskReader> reader, std::int32_t flags);
    virtual void OnSaveChangesAnswer(int answer);
    virtual void RunPendingAction();
    virtual void OnAlreadyOpenAnswer(int answer);
    virtual void OnRevertAnswer(int answer);
    virtual bool OnRequiredFilesAnswer(int answer, std::unique_ptr<CQZ_MivoMeskReader> reader,
                                       std::int32_t flags);
    virtual bool CloseCurrentDocument();
    virtual bool SetDocumentPath(const CQZ_FilePath& path);
    // Writes the current document on the worker thread; false without a
    // document or when the file could not be written (the user is told).
    virtual bool SaveProjectToFile(const CQZ_FilePath& path, std::uint32_t saveFlags);
    // Shows the save dialog for the request and saves where the user chose
    // (outcome 1), or cancels (2); a failed save leaves outcome 7.
    virtual bool RunSaveDialog(std::unique_ptr<FILE_DIALOG_REQUEST> request);
    // Shows the open dialog for projects and opens the chosen file as a new
    // document (OpenFile with flags 0); false when nothing was chosen.
    virtual bool RunOpenProjectDialog();
    // Changed since it was last saved or opened.
    static bool IsDocumentUnsaved(const PROJECT_DOCUMENT* document);

    // --- Background jobs (background_jobs.cpp) ------------------------------------
    void DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) override;
    std::intptr_t OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* params) override;
    // The job record of an import through the pattern's importer.
    void PrepareImportJob(const CQZ_FilePath& file, const CQZ_String& pattern, std::uint32_t flags);
    virtual void RunImportJob(CQZ_DialogWorkerThreadParams* params);
    virtual void FinishImportJob(CQZ_DialogWorkerThreadParams* params);
    virtual void RunImageLoadJob(CQZ_DialogWorkerThreadParams* params);
    virtual void FinishImageLoadJob(CQZ_DialogWorkerThreadParams* params);
    virtual void RunProjectSaveJob(CQZ_DialogWorkerThreadParams* params);
    virtual void FinishProjectSaveJob(CQZ_DialogWorkerThreadParams* params);

    // --- Undo glue (undo_glue.cpp) ----------------------------------------------
    // A new action for the current document (owned by the caller); null
    // without a document.
    virtual std::unique_ptr<CQZ_UndoAction_Mivo> CreateUndoAction(const CQZ_String& name,
                                                                  std::int32_t kind);
    // The current document's undo manager takes the action.
    virtual void AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action);
    virtual void UpdateUndoMenu();
    virtual void SetUndoAvailable(bool available);
    virtual void SetRedoAvailable(bool available);
    virtual bool OnEditUndo();
    virtual bool OnEditRedo();

    // --- Clipboard and selection commands (clipboard_commands.cpp) -----------------
    virtual void OnEditCopy();
    virtual void OnEditCut();
    virtual void OnEditPaste();
    virtual void OnEditPasteInPlace();
    virtual void OnEditPasteAutoFill();
    virtual void OnEditSelectAll();
    virtual void OnEditDeselectAll();
    virtual void SelectSameFill();
    virtual void SelectSameStroke();
    // The current document's current page; null without one.
    PAGE_DATA* CurrentEditPage();
    // The Paste items after a copy: all three follow whether the buffer holds objects.
    void EnableBufferPasteItems(bool filled);
    // Paste (repeat: shifted) or Paste in Place of the copy buffer.
    void PasteBuffer(bool repeat);

    // --- The commands' edit protocol (command_edit.cpp) ---------------------------
    // The change counter set to 0 and a new action (named) begun with the
    // flags (UNDO_EDIT_*); null without a document.
    std::unique_ptr<CQZ_UndoAction_Mivo> BeginCommandEdit(const char16_t* name, std::int32_t flags);
    // When the change counter moved: the transform items of the set (an item
    // edit), the items committed, the edit ended and the action added. The
    // action is dropped otherwise. True when something changed.
    bool FinishCommandEdit(std::unique_ptr<CQZ_UndoAction_Mivo> action, std::int32_t flags,
                           SELECTION_SET* transformed);

    // --- Object commands (object_commands.cpp) -----------------------------------
    virtual void OnObjectGroup();
    virtual void OnObjectUngroup();
    virtual void OnObjectHide();
    virtual void OnObjectHideAll();
    virtual void OnObjectShowAll();
    virtual void OnObjectLock();
    virtual void OnObjectLockAll();
    virtual void OnObjectUnlockAll();
    virtual void OnObjectFlipHorizontal();
    virtual void OnObjectFlipVertical();
    virtual void OnObjectAutoFit();
    virtual void OnObjectBringToFront();
    virtual void OnObjectBringForward();
    virtual void OnObjectSendBackward();
    virtual void OnObjectSendToBack();
    virtual void OnObjectReleaseClip();
    virtual void OnObjectSetClipPath();
    virtual void OnObjectSetMask();
    virtual void OnObjectRemoveEffects();

    // Hide (hide) or Lock of every selected object, outside the history.
    void SetSelectionFlag(bool hide);
    // The page root's visible (visibleFlag) or locked flag, outside the history.
    void SetPageFlag(bool visibleFlag, bool value);
    // One transform edit of the selection named `name`: the edit moves the
    // objects, their attachments follow.
    void TransformSelection(const char16_t* name,
                            void (*edit)(CQZ_MivoWorkspaceUI&, SELECTION_SET&, PROJECT_DOCUMENT&));
    // The stacking move on every selected object, one page-snapshot step.
    void ReorderSelection(const char16_t* name, void (CQZ_MivoObject::*move)());
    // Set Clip Path (CLIP_MODE_PATH) and Set Mask (CLIP_MODE_MASK).
    void MakeClipGroupOfSelection(std::int32_t clipMode);

    // --- Align and distribute commands (align_commands.cpp) ----------------------
    virtual void OnAlignToPage();
    virtual void OnAlignToSelection();
    virtual void OnAlignLeft();
    virtual void OnAlignRight();
    virtual void OnAlignTop();
    virtual void OnAlignBottom();
    virtual void OnAlignCenters();
    virtual void OnAlignHorizontalCenter();
    virtual void OnAlignVerticalCenter();
    virtual void OnDistributeToPage();
    virtual void OnDistributeToSelection();
    virtual void OnDistributeToSelectionBelow();
    virtual void OnDistributeLeft();
    virtual void OnDistributeRight();
    virtual void OnDistributeCenterHorizontally();
    virtual void OnDistributeSpaceHorizontally();
    virtual void OnDistributeTop();
    virtual void OnDistributeBottom();
    virtual void OnDistributeCenterVertically();
    virtual void OnDistributeSpaceVertically();

    // Align (distribute false: always to the selection's bounds) or
    // distribute (to the distribution target's rectangle) as one transform
    // edit "Move object".
    void MoveSelection(bool distribute,
                       void (*move)(SELECTION_SET&, const BOX_2D&, DISTRIBUTE_FLAGS));
    void SetAlignTarget(bool toPage);
    void SetDistributeTarget(std::int32_t target);
    // The Alignment and Distribute menus mark the targets the preferences
    // hold.
    void UpdateTargetChecks();

    // --- Path commands (path_commands.cpp) ---------------------------------------
    virtual void OnPathReverse();
    virtual void OnPathClose();
    virtual void OnNodeToCorner();
    virtual void OnNodeToCusp();
    virtual void OnNodeToSmooth();
    virtual void OnNodeToSymmetric();
    // The selected nodes take the type (0 cusp, 1 corner, 2 smooth, 3
    // symmetric); the page is put back when none changed.
    void ConvertSelectedNodeTypes(const char16_t* name, std::int32_t nodeType);

    // --- Object, text and font operations (object_placement.cpp, text_operations.cpp,
    // font_operations.cpp) --------------------------------------------------------
    // The selection deleted as one step "Delete shape"; false without a page.
    virtual bool DeleteSelectedObjects();
    // What the Delete key and the mat's Delete item ask for, through the
    // tools and the mat view: DeleteSelectedObjects. The caller redraws.
    virtual void DeleteSelection();
    // The character before (or after) the caret of the one selected text, as
    // one step "Delete text"; false without a page.
    virtual bool DeleteTextCharacter(bool before);
    // The one selected text's characters, blanks and codes above 125 as "_";
    // false (out untouched) without exactly one selected text.
    virtual bool GetSelectedTextString(CQZ_String& out);
    // Makes the selected text read `text`, keeping the characters the two
    // share from the start, or types it as a new text, as one step "Paste";
    // false without a page.
    virtual bool InsertClipboardText(const CQZ_String& text);
    virtual bool InsertGlyphObject(const CQZ_MivoObjectGlyph& glyph);
    // One character of the current text attributes for the text tool id, as
    // one step "Add text"; false when the page went away.
    virtual bool AddGlyphToPage(char32_t character, std::int32_t toolId);
    // AddGlyphToPage recording into `into`, a step of several, when given.
    bool TypeGlyph(char32_t character, std::int32_t toolId, CQZ_UndoAction_Mivo* into);
    // The document list's fonts; each answers the font's index, or -1 when
    // the list did not change.
    virtual std::int32_t AddSystemFont(const FONT_INFO* font);
    virtual std::int32_t AddFileFont(const FONT_INFO* font);
    virtual std::int32_t AddDigitalFont(const FONT_INFO* font);
    virtual std::int32_t RemoveSystemFont(const FONT_INFO* font);
    virtual std::int32_t RemoveFileFont(const FONT_INFO* font);
    // A font list changed at the index (FONT_KIND of the list; added: a font
    // came in): the panels that show the list refresh it. The side bar's
    // text section and the library window's font view plug in here.
    virtual void RefreshFontLists(std::uint32_t fontKind, std::int32_t index, bool added);
    // The current text attributes take the record's values.
    virtual void SetTextAttributes(const GLYPH_ATTRIBUTES& attributes);
    // Flags: 8 one undo step over the selected texts, 1 and 16 the library
    // window follows, 2 only the library window, 4 the side bar.
    virtual void SelectFont(const FONT_INFO* font, std::int32_t index, std::uint32_t flags);
    // The selected texts broken into a folder of texts (TEXT_SPLIT_FLAGS),
    // one step "Ungroup".
    virtual void BreakTextApart(std::int32_t mode);
    // The image job for the picture file, behind the progress display.
    virtual void ImportFileWithProgress(const CQZ_FilePath& file);

    // --- Import and export commands (import_commands.cpp, export_commands.cpp) ---
    // The plain file chooser with the import filter list; the chosen file
    // goes to ImportByExtension. False when the chooser could not start.
    bool RunImportDialog() override;
    // A picture chosen with the picture types is placed as an image object.
    bool RunPlaceImageDialog() override;
    // A font file chosen with the font types goes to InstallFontFile.
    bool RunLoadFontDialog() override;
    // The chooser factories: a chooser of the workspace with a fresh
    // request, owned by the caller.
    virtual std::unique_ptr<CQZ_MivoChooseFileUI> CreateChooseFileUI();
    virtual std::unique_ptr<CQZ_MivoChooseFolderUI> CreateChooseFolderUI();
    virtual std::unique_ptr<CQZ_MivoSaveFileUI> CreateSaveFileUI();
    // Manage My Cutters for this window: after Done with changes the
    // preferences are saved and the cutter menu and current cutter follow.
    virtual std::unique_ptr<CQZ_MivoCutterManagerDialog> CreateCutterManagerDialog();
    // Sends the file where its extension says (IMPORT_ROUTE_KIND); false
    // when nothing was started.
    virtual bool ImportByExtension(const CQZ_FilePath& file);
    // The framework's importer for the pattern ("*.svg") reads the file on
    // the worker thread; the result goes onto the current page.
    virtual void StartImportJob(const CQZ_FilePath& file, const CQZ_String& pattern,
                                std::uint32_t flags);
    // An SVG file onto the current page; a document is made first when none
    // is open.
    virtual bool ImportFile(const CQZ_FilePath& file, std::uint32_t flags);
    virtual bool ImportPlotFile(const CQZ_FilePath& file);
    // A PDF file or a design container: two or more pages go to the page
    // choice (when the dialogs are installed), else the first page to the
    // import job.
    virtual void ImportPdfFile(const CQZ_FilePath& file);
    virtual void ImportMtcFile(const CQZ_FilePath& file);
    // The DXF import dialog, which places what it reads; the import job with
    // the stored settings when the dialogs are not installed.
    virtual void ImportDxfFile(const CQZ_FilePath& file);
    // The embroidery formats, each through the import job with its pattern.
    void ImportPesFile(const CQZ_FilePath& file);
    void ImportJefFile(const CQZ_FilePath& file);
    void ImportDstFile(const CQZ_FilePath& file);
    void ImportExpFile(const CQZ_FilePath& file);
    void ImportSewFile(const CQZ_FilePath& file);
    void ImportVipFile(const CQZ_FilePath& file);
    void ImportHusFile(const CQZ_FilePath& file);
    void ImportXxxFile(const CQZ_FilePath& file);
    // Opens or imports a file handed to the program by its extension
    // (OpenByTypeRouteFor). True only for a project opened, a picture traced
    // or a content file placed.
    virtual bool OpenFileByType(const CQZ_FilePath& file);
    // The picture traced into an outline by its transparency. With
    // `withImage` the picture ("Print") and the outline ("Cut") are placed as
    // one group, else the filled outline alone. A picture that cannot be read
    // or traced is reported and answers false.
    virtual bool ImportImageAsOutline(const CQZ_FilePath& file, bool withImage);
    // The preview of a file chooser's panel: an SVG drawing, a project's
    // stored picture or the first picture of a media file, fitted and
    // centred; false (the surface untouched) when nothing could be read.
    virtual bool DrawFilePreview(const CQZ_FilePath& path, DRAW_SURFACE* surface);
    // Only the stored picture of a project file.
    bool ReadProjectPreview(const CQZ_FilePath& path, CQZ_Image& image);
    // A downloaded design archive unpacked into its seller's folder; false
    // when it names no seller or could not be unpacked.
    virtual bool ImportDesignArchive(const CQZ_FilePath& archive);
    virtual bool OpenOrImportProject(const CQZ_FilePath& file, bool intoCurrent);
    // Writes the current page as a version-2 project into the older
    // product's import folder and starts that product to import it.
    void SendToOlderProduct() override;
    // The version-2 project file of the current document; false when it
    // could not be written.
    virtual bool WriteOlderProductFile(const CQZ_FilePath& path);
    // A file handed over by another program (identifier 1000: a plain name
    // of an SVG file in the import folder; 1002: a project to open; 1012: a
    // project into the current document, or any other file imported). True
    // when something was started; names that would leave the import folder
    // and missing files are refused.
    virtual bool HandleHandOver(std::uint32_t identifier, const std::vector<std::uint8_t>& data);
    // Where hand-over 1000 finds its files (the import folder at start-up).
    CQZ_FilePath handOverImportFolder;
    // Takes hand-over messages from the socket at the path (the per-user
    // one when empty); false when another instance listens there.
    bool StartHandOverListener(const std::string& path = {});
    // The listener's socket events, passed on to it by the window.
    static constexpr platform::UINT kHandOverSocketMessage = 0x603;
    std::unique_ptr<platform::CopyDataListener> handOverListener;
    // While start-up runs (its recovery question, the library window still
    // to come), the listener already answers so a second start hands its
    // file over, and what arrives waits here; ReleaseHeldHandOvers then
    // handles it in the order it came. Off unless start-up turns it on.
    bool holdHandOvers = false;
    // The program's own start keeps, once its window is drawn, the list of
    // built-in resources the next start reads ahead. Off unless start-up
    // turns it on.
    bool keepsStartupReading = false;
    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> heldHandOvers;
    void ReleaseHeldHandOvers();
    // The store order the command line named, opened when start-up ends
    // (OnStartupFinished): its sign-in comes over the finished windows.
    CQZ_FilePath startupOrder;
    // The end of start-up (the main window and the library window on the
    // screen): the command line's store order, then the held hand-overs.
    void OnStartupFinished();
    // The export save dialog; the chosen file and type go to the options
    // dialog of the type (ExportWithOptions without the dialogs installed).
    bool RunExportDialog(std::int32_t exportKind) override;
    // Writes the current page as the export type (EXPORT_TYPE) to the path
    // with the stored export settings. A failed export is reported to the
    // user and answers false.
    virtual bool ExportWithOptions(const CQZ_FilePath& path, std::int32_t type, bool confirmed);
    // Writes the current page as the export type with the renderer's
    // options (the vector exports take theirs from it); a failure is
    // reported to the user and answers false.
    virtual bool WriteExport(const CQZ_FilePath& path, std::int32_t type,
                             const EXPORT_IMAGE_OPTIONS& options);
    // A new options record for an export dialog: the stored settings, then
    // the last-used values of this run.
    EXPORT_OPTIONS_RECORD NewExportOptions(std::uint32_t offered);
    // The FCM export at once with the last-used resolution, marks and
    // selection switch; the plot export through its options dialog.
    virtual bool ExportFcmFile(const CQZ_FilePath& path);
    // The plot file after its options dialog (start values when the dialog
    // is not installed); a cancelled dialog writes nothing and answers true.
    virtual bool ExportPlotFile(const CQZ_FilePath& path);
    // The current page in one format under the document's name: the options
    // dialog of the format (the stored settings when it is not installed),
    // then the save chooser; the file is written to the chosen path. False
    // when nothing was written.
    virtual bool ExportAsRaster(const std::u16string& extension);
    virtual bool ExportAsSvg();
    virtual bool ExportAsPdf();
    virtual bool ExportAsFcm();
    // The shortcuts' common steps, with the switches the options offer.
    bool ExportAs(const std::u16string& extension, std::uint32_t offered, bool raster);
    // The FCM Batch Convert window.
    void RunFcmBatchConvert() override;
    // A raster or SVG file, the format named by the path's extension; false
    // (nothing written) for any other extension or when writing failed.
    // `error` (when given) receives the reason.
    virtual bool ExportFile(const CQZ_FilePath& path, const EXPORT_IMAGE_OPTIONS& options,
                            std::uint32_t flags, std::string* error = nullptr);
    // The current page as SVG with fixed settings; false without a page.
    virtual bool ExportSvgFile(const CQZ_FilePath& path);
    // The design of a content container file, put on the page at the mat
    // view's quarter point; the page's object, or null when the file does
    // not load or the page refuses it.
    virtual CQZ_MivoObject* OpenContentFile(const CQZ_FilePath& file);
    // Set when a font was chosen while the text tool was current.
    bool textToolFontChosen = false;
    // The box that objects added side by side grow (inches).
    double placementBox[4] = {0.0, 0.0, 0.0, 0.0};
    // The message boxes put off (ShowMessageBoxLater), and whether their
    // handler is showing them.
    struct LATER_MESSAGE_BOX {
        std::u16string caption, text;
        std::uint32_t style = 0;
    };
    std::vector<LATER_MESSAGE_BOX> laterMessageBoxes;
    bool showingLaterMessageBoxes = false;
    // --- Path shape operations (path_operations.cpp) -----------------------------
    virtual void OnPathUnion();
    virtual void OnPathIntersection();
    virtual void OnPathExclude();
    virtual void OnPathFrontMinusBack();
    virtual void OnPathBackMinusFront();
    virtual void OnPathBreakApart();
    virtual void OnPathMerge();
    virtual void OnPathObjectToPath();
    virtual void OnPathStrokeToPath();
    virtual void OnPathTextToPath();
    virtual void OnPathSplit();
    virtual void OnPathJoin();
    // Names the joined pieces of the selection; outside the history.
    virtual void OnPathUnjoin();
    // The Simplify dialog over the selection; the Path Offset dialog.
    virtual void OnPathSimplify();
    virtual void OnPathOffset();
    // One boolean of the selection (0 union, 1 intersection, 2 exclude, 3
    // front minus back, 4 back minus front) as one step named `name`; none
    // when no shape results.
    void RunBooleanCommand(const char16_t* name, int which);
    // One page-snapshot step named `name`: the selection (its parents'
    // transforms baked with `bake`) handed to the operation and cleared,
    // `run` edits, and the step recorded when something changed.
    void EditSelection(const char16_t* name, bool bake, CQZ_MivoObjectUtilsBase& operation,
                       const std::function<void()>& run);

    // --- Document activation (document_activation.cpp) ---------------------------
    // Flags: bit 0 one empty page, bit 1 the document's own zoom and scroll.
    virtual bool OnDocumentActivated(std::uint32_t flags);
    virtual bool ResetDocument();
    virtual void UpdateWindowTitle();
    virtual bool OpenFile(const CQZ_FilePath& path, std::int32_t flags, std::int32_t extra);
    virtual void RedrawProjectBar();
    virtual void ToggleSnapToGrid();
    virtual void ToggleSnapToObjects();

    // --- Operations of neighbouring commands (pending_documents.cpp) -------------
    virtual void RedrawMat(MAT_REDRAW_FLAGS flags);
    // A dialog's live preview: the objects shown in front of the page until
    // the next call (an empty list hides them); the caller keeps them.
    virtual void ShowPreviewObjects(const std::vector<CQZ_MivoObject*>& objects);
    // The same on one of the mat's lists (MAT_OBJECT_LIST: 0 in front, 1
    // behind the page's objects); without a mat, ShowPreviewObjects.
    virtual void ShowPreviewObjectsOn(const std::vector<CQZ_MivoObject*>& objects,
                                      std::int32_t list);
    virtual void UpdatePropertiesBar(bool full);
    virtual void RedrawPageBar();
    virtual void RefreshDocumentPanels(bool full);
    // The mat view's tool finishes what it has open (view_commands.cpp).
    virtual void EndToolOperation();
    // Puts an object on the current page (PAGE_INSERT_FLAGS); false when it
    // was not taken, and the caller keeps it.
    virtual bool AddObjectToPage(CQZ_MivoObject* object, std::uint32_t flags, double x, double y);
    // A drop on the mat: a record of library items (kind 1) goes to
    // OnDropLibraryItems and answers true; any other kind answers false.
    bool OnLibraryDrop(const LIBRARY_DROP& drop, double x, double y);
    // Places library items at the point through the installed handler.
    virtual bool OnDropLibraryItems(void* items, double x, double y);
    // The library window's requests (library_window_ops.cpp): thumbnails
    // dropped at a screen point over the mat; the favourite fonts (the
    // index in the list, -1 when nothing changed); a font for the selected
    // texts (flag 8: one undo step); the Load Font command; a finished
    // download handed to the library window (false when it takes none).
    virtual bool InsertLibraryEntries(void* selection, int screenX, int screenY);
    virtual std::int32_t AddFavoriteFont(const FONT_INFO* font);
    virtual std::int32_t RemoveFavoriteFont(const FONT_INFO* font);
    virtual void ApplyFontToSelection(const FONT_INFO* font, std::int32_t row, std::uint32_t flags);
    virtual void LoadFontFile();
    virtual bool OnFileDownloaded(const CQZ_FilePath& path, std::uint32_t flags);

    // --- Online content (online_content.cpp) -------------------------------------
    // The library index lists its rows of each selected type (LIBRARY_TYPE
    // bits 0x10, 0x01, 0x02, 0x04, 0x08); false at the first failure.
    virtual bool ListLibraryFiles(std::uint32_t typeFlags);
    virtual bool ListProjectLibraryFiles();
    // Empties the list, then appends the positive file ids of each selected
    // type; false at the first failure.
    virtual bool CollectLibraryFileIds(std::vector<std::int32_t>& ids, std::uint32_t typeFlags);
    virtual bool CollectProjectLibraryFileIds(std::vector<std::int32_t>& ids,
                                              std::uint32_t typeFlags);
    // Asks the store account which library designs are owned; false when the
    // request was not taken.
    virtual bool RefreshOwnedDesigns();
    // Runs the missing-designs dialog modally and deletes it; false without
    // one.
    virtual bool RunMissingDesignsDialog(std::unique_ptr<CQZ_Dialog> dialog);
    // Bring a download window forward: the store account's and the online
    // account's (flags: 2 refresh the rows, 1 start the queue).
    virtual bool ShowDownloadWindow(std::uint32_t flags);
    virtual bool ShowDownloadWindow2(std::uint32_t flags);
    virtual bool PublishContent();
    // Login...: the online account's sign-in window, unless it is signed in.
    void ShowSignIn(std::int32_t flag) override;
    // Who is signed in to the online account; empty when nobody is.
    std::u16string SignedInUser();
    // Sync Purchases...: the Sync Library window of the online account.
    void SyncPurchases(std::int32_t value) override;
    // A store order file opened by the user or handed over by another
    // instance.
    virtual bool OpenOrderFile(const CQZ_FilePath& file);
    // The types the owned-designs request covers.
    std::uint32_t libraryTypeFlags = 0x1F;

    std::int32_t pendingAction = 0;
    CQZ_FilePath pendingFilePath;
    std::int32_t pendingOpenFlags = 0;
    std::atomic<std::int32_t> actionOutcome{kActionUnset};
    CQZ_MivoDataList* documents = nullptr;
    // Later subsystems; empty until they are installed.
    std::unique_ptr<CQZ_WorkspacePanels> panels;
    std::unique_ptr<CQZ_OnlineServices> online;
    // The cut UI's host (it owns the cut UI); shared so that this header
    // needs only its name.
    std::shared_ptr<CQZ_WorkspaceCutHost> cutHost;
    // The custom mat size items of the Page Size list at its last rebuild.
    std::int32_t matSizeMenuItemCount = 0;
    // Wrappers of the menu bar's sub-menus (BuildMenus fills them).
    CQZ_Menu fileMenu, editMenu, objectMenu, pathMenu, layerMenu, pageMenu, effectsMenu, textMenu,
        viewMenu, cutterMenu, windowMenu, helpMenu;
    CQZ_Menu transformMenu, arrangeMenu, alignmentMenu, distributeMenu, clipPathMenu, clipMaskMenu;
    CQZ_Menu cutterPageSizeMenu, cutterOrientationMenu, myCutterMenu, workspaceLayoutMenu;
    CQZ_Menu snapMenu, rulerUnitsMenu, viewSeparatorMenu, textSizeMenu, languageMenu;
    CQZ_MivoFontMenu fontMenu;
    // The Recent Projects sub-menu put in place of its File item.
    CQZ_Menu recentSubMenu;
    CQZ_RecentProjectMenu recentMenu{&recentSubMenu};
    // The items of "My Cutter" when it was captured (its fixed items).
    std::int32_t myCutterBaseCount = 0;
    // The page menu's fixed items (before its page items).
    std::int32_t pageMenuBaseCount = 0;
    // The cutter items of "My Cutter" and the page items of the page menu, as
    // their last rebuilds made them: the ends of the ranges 6600 + n, 6500 + n.
    std::int32_t cutterMenuItemCount = 0;
    std::int32_t pageMenuItemCount = 0;
    // Sub-menus taken off the bar and kept as pop-ups ("Page", "My Cutter"):
    // destroyed with the window object.
    std::vector<platform::HMENU> detachedMenus;
    CQZ_String undoText, redoText;
    std::int32_t recoveredCount = 0;
    bool endedInstanceAssetsDue = false;

    // Start-up: user folders and resource libraries (user_folders.cpp,
    // startup_resources.cpp, font_install.cpp, local_network.cpp).
    virtual bool CreateUserFolders(CQZ_LogFile* log);
    virtual bool EnsureUserFolder(CQZ_FilePath& folder);
    virtual bool LoadStartupResources(CQZ_LogFile* log);
    virtual bool ReloadFontList();
    // The font-file command: a ".opf" file joins the loaded files, another
    // becomes an installed font of the process, and the user is told. False,
    // after the error box, when the file cannot be read or the system refuses it.
    virtual bool InstallFontFile(const CQZ_FilePath& path);
    virtual bool ReloadUserData();
    virtual bool StartLocalNetworkService(bool announce);
    virtual void OnLocalNetworkCommand(const LOCAL_NETWORK_COMMAND& command);
    // Start-up completion, the welcome screen and the recovered projects
    // (startup_finish.cpp, welcome_screen.cpp, recovery_check.cpp).
    virtual bool FinishStartup();
    virtual bool ShowWelcomeScreen(bool show);
    // The part of the client area the welcome screen covers: here all of it.
    virtual platform::RECT WelcomeArea();
    // Fits the welcome screen's overlay and page to WelcomeArea; nothing
    // while they are not there.
    void LayoutWelcomeScreen();
    virtual bool GetMenus();
    virtual bool LoadMenuTexts();
    virtual bool ApplyWorkspaceMode();
    virtual bool CheckRecovery();
    virtual void OnRecoveryAnswer(int answer, CQZ_FilePathList& found);
    // The asset folders of ended instances that left no snapshot, which a
    // recovery check found nothing to offer for, go once the window shows
    // (their removal waits for the disk): InitCallback calls this then.
    void RemoveEndedInstanceAssetsWhenDue();
    // Runs the recovered projects dialog modally over the window.
    virtual void ShowRecoveredProjects();
    // The end of a recovery dialog: 1 a project opens, 2 closed without one.
    virtual void OnRecoveryEnded(std::int32_t how);

    // --- View switches, mat and material sizes, orientation and units -----------
    // (view_switches.cpp, mat_sizes.cpp, mat_orientation.cpp). Sizes in
    // thousandths of an inch unless said; each needs a current document.
    // Each switch inverts its preference and its menu item's check mark.
    virtual void ToggleRulers();
    virtual void ToggleOutlinesOnly();
    virtual void ToggleGrid();
    virtual void ToggleMatCakeCircles();
    virtual void TogglePrintOutlinesOnly();
    // 33244 inches, 33245 centimetres, 33246 millimetres; other ids nothing.
    virtual void SetUnitsCommand(std::uint32_t commandId);
    // The document's units to the rulers, then the unit and snap checks.
    virtual void ApplyUnits();
    virtual void UpdateUnitChecks(CQZ_Menu* menu);
    virtual void UpdateSnapChecks();
    // Print Setup on the window's printer, then the mat redrawn in full.
    virtual void PrintSetupCommand();
    // The mat and material presets of the Cutter menu and the mat's menus.
    virtual void SetMatPresetCommand(std::uint32_t commandId);
    virtual void SetMaterialPresetCommand(std::uint32_t commandId);
    // The mat size in inches to the mat view; flags: bit 0 redraw now, bit 1
    // fit the zoom to the new mat. The scroll bars go back to 0.
    virtual void ApplyMatSize(double width, double height, std::uint32_t flags);
    // The material size in inches to the mat view as its cutting area.
    virtual void ApplyMaterialSize(double width, double height, bool redraw);
    virtual void UpdateMatSizeChecks(CQZ_Menu* menu);
    virtual void UpdateMaterialSizeChecks(CQZ_Menu* menu);
    // 33195 landscape, 33196 portrait; a page with objects asks first
    // whether they turn with the mat.
    virtual void SetOrientationCommand(std::uint32_t commandId);
    // Cancel (IDCANCEL) keeps everything; Yes (IDYES) turns the content.
    virtual void OnOrientationAnswer(int answer, std::int32_t orientation);
    // The document's orientation to the menu checks, the mat view and the
    // scroll bars.
    virtual void ApplyOrientation();
    // Cutter > Orientation marks the current document's orientation.
    void UpdateOrientationChecks();
    // The mat scroll bars' positions (0 for a bar that cannot be read), and
    // both set (clamped into their ranges) with the mat view following.
    virtual void GetScrollPositions(std::int32_t& x, std::int32_t& y);
    virtual void SetScrollPositions(std::int32_t x, std::int32_t y);
    // The scroll bars' ranges from the mat view's scroll range.
    virtual void SyncScrollBars();
    // Dialogs other parts of the program provide (pending_documents.cpp until
    // then): each answers IDOK or IDCANCEL. The mat size dialog applies the
    // size itself; the material one edits the two values (thousandths).
    virtual int RunCustomMatSizeDialog();
    virtual int RunCustomMaterialSizeDialog(std::int32_t& width, std::int32_t& height);
    virtual int RunPrintSetup();

    // --- Printing (print_commands.cpp) ------------------------------------------
    // The shared printer of the list of open documents, set to the spooler's
    // default queue on first use; null without one.
    CQZ_Printer* GetPrinter();
    // Whether the spooler's library is there; if not, says which file is
    // missing in an error box.
    bool SpoolerReady();
    // The print flags of a print of the document (PRINT_FLAG_*).
    virtual std::uint32_t GetPrintFlags(PROJECT_DOCUMENT* document, const PRINT_JOB& job);

    // --- Cutter and mat size menus (cutter_menu.cpp) -------------------------------
    // The cutter items of "My Cutter" (6600 + n) after its fixed items, the
    // current cutter's checked.
    virtual void RebuildCutterMenu();
    // The document, the Cutter menu and the mat view follow the current
    // cutter; false while no properties panel answers the change.
    virtual bool RefreshCurrentCutter();
    // Bundle 5's two page sizes by the current cutter.
    virtual void UpdatePageSizeMenuForCutter();
    // A new mat size for the current document (refused outside the limits).
    virtual void SetMatSize(std::int32_t height, std::int32_t width);

    // --- Cutter commands and the cut (cutter_commands.cpp) ---------------------------
    // Without a primary cutter the cut, cutter settings and mat commands open
    // the cutter manager instead.
    virtual bool StartCut();
    virtual bool StartCutMode1();
    virtual bool StartCutMode2();
    virtual bool StartDirectCut();
    virtual bool StartCutWithOptions(bool option);
    virtual bool CalibrateOrigin();
    virtual bool ShowCutterManager();
    virtual bool ShowCutterSettings();
    virtual bool ToggleLoadMat();
    virtual bool CutWithCutter(CQZ_MivoCutter* cutter);
    // The message of a failed cut's error code.
    virtual void ShowCutError(std::int32_t modelId, std::int32_t code, platform::HWND owner);
    virtual void ShowCutterNotFound(std::int32_t modelId, platform::HWND owner);
    virtual void ShowCutterNotFoundDefault(platform::HWND owner);
    // The Page Size list: the custom mat sizes (6900 + n), then "Custom Size...".
    virtual void RebuildMatSizeMenu();
    // The cut UI and its host, made on first use.
    CQZ_WorkspaceCutHost& CutHost();
    // The primary cutter to the cut UI with the flags.
    bool StartCutWithFlags(std::uint32_t flags);
    // Opens and closes the cutter's connection on a worker behind the
    // please-wait window; `onlyOne` refuses while one runs.
    bool RunMatCommand(bool onlyOne);
    bool matCommandRunning = false;

    // --- Font menu and page pop-up (font_menu.cpp, page_popup.cpp) -----------------
    // The font menu again from the font cache: items 7000 + n.
    virtual void RebuildFontMenu();
    // The pop-up of the menu button beside the page bar: Add Page, Delete
    // Page and the pages (6500 + n).
    virtual void ShowPageMenu();
    // Empties the menu and fills it with the pop-up's items.
    void FillPageMenu(CQZ_Menu& menu);

    // Tool switching and the status bar texts (tool_switching.cpp); the main
    // window class gives the forms that run, these base forms change nothing.
    virtual void SetCurrentTool(std::int32_t toolId, bool fit);
    virtual void SetStatusText(const char16_t* text);
    // The reaction to a changed selection of the current page
    // (selection_reaction.cpp); the same holds.
    virtual void OnSelectionChanged();
    // The properties side bar's sections update their controls (nothing
    // without a side bar).
    virtual void UpdatePropertySections();
    // The side bar's document section updates its controls.
    virtual void RefreshPropertiesPanel();
    // Selects the next (direction 1) or previous (-1) object of the current
    // page; false without a document or page (selection_reaction.cpp).
    virtual bool SelectNextObject(std::int32_t direction);

    // View commands: snapping, guidelines and zoom (view_commands.cpp). A
    // zoom is taken when 0.01 < zoom < 100; otherwise the document keeps its
    // own and the view zooms with that.
    virtual void SnapToObjectCenter();
    virtual void SnapToSubLayers();
    virtual void SnapToGuidelines();
    virtual void ShowGuidelines(bool show);
    virtual void LockGuidelines(bool lock);
    virtual void ClearGuidelines();
    // The document display switches invert their preference; each redraws
    // the mat in full.
    virtual void ToggleShowRegMarks();
    virtual void ToggleShowPrintMargins();
    virtual void RedrawMatFull();
    // The properties side bar's split bar moved `distance` pixels to the
    // left (negative: to the right); the main window gives the side bar as
    // much room more.
    virtual void ResizePropertiesPanel(int /*distance*/) {}
    void ZoomIn() override;
    void ZoomOut() override;
    virtual void ZoomActualSize();
    // Flag bit 1: fit the width only.
    virtual void FitToWindow(std::int32_t flags);
    virtual void ZoomToSelection();
    // (x, y): the document point in inches brought to the window centre.
    virtual void ApplyZoom(double zoom, double x, double y);
    virtual void ShowZoom(double zoom, double x, double y);
    // The guidelines dialog of the current page, run modally (none without
    // a page).
    virtual void EditGuidelines();
    // The mat background changed: the mat is redrawn in full.
    virtual void OnMatBackgroundChanged();
    // The answer to the rotate-content question of an orientation change:
    // Cancel (2) changes nothing; otherwise the document takes the
    // orientation, with its content turned on Yes (6).
    virtual void OnRotateContentAnswer(int answer, std::int32_t orientation);

    // Preview mode (preview_mode.cpp): the main window class gives the forms
    // that run; these base forms change nothing. ClosePreview is the mat
    // view's request (a tool chosen during the preview).
    virtual void ShowPreview(bool showNodes);
    virtual void EnterPreviewMode();
    virtual void LeavePreviewMode(bool destroyWindowFirst);
    virtual void ClosePreview();

    // --- Page and document commands (page_commands.cpp) --------------------------
    // The page dialog for a new page, or for the current page.
    virtual void AddPage();
    virtual void ShowPageProperties();
    // The Project Info dialog on the current project (dialog_commands.cpp).
    void ShowProjectInfo() override;
    void ShowPathDetails() override;
    // File > Trace Image: the trace dialog over the current page
    // (dialog_commands.cpp).
    void RunTraceImage() override;
    void RunScanCut() override;
    // Effects > Weeding: the Weeding dialog on the selection; its weeding
    // box becomes one shape on the page, one undo step "Weeding"
    // (weeding_command.cpp).
    void RunWeeding() override;
    // Cutter > Tablet Server...: the Tablet Server dialog (dialog_commands.cpp).
    void OpenTabletServerWindow() override;
    virtual void ShowTraceDialog();
    // Asks whether to delete the current page; the answer goes to
    // OnDeletePageAnswer, where Yes deletes it as one undo step.
    virtual void DeletePage();
    virtual void OnDeletePageAnswer(int answer);
    // Appends a copy of the current page, named "<name> (Copy)", and makes
    // it current; no undo step.
    virtual void DuplicatePage();
    // An index outside the pages keeps the current page; the panels and the
    // page menu are refreshed either way.
    virtual void SelectPage(std::int32_t index);
    // Moves the page at `from` before the page at `to` (moving forward: to
    // `to` - 1); false when the indexes are equal. A move writes the
    // document's auto-save.
    virtual bool MovePage(std::int32_t from, std::int32_t to);
    // The page items after the page menu's fixed items: 6500 + i, the
    // current page checked.
    virtual void RebuildPageMenu();
    virtual void ActivateDocumentAt(std::int32_t index);
    virtual bool MoveDocument(std::int32_t from, std::int32_t to);
    // The mat view's centre (document units) into the current document.
    virtual void SaveViewCentre();
    // The page dialog (none when no dialogs are installed), and its modal run.
    virtual std::unique_ptr<CQZ_Dialog> CreatePageDialog(PAGE_DATA* page);
    virtual void RunPageDialog(std::unique_ptr<CQZ_Dialog> dialog);

    // --- Dialogs of the Object and Layer menus (dialog_commands.cpp) -----------
    // Each opens its dialog of the installed factory over the current page
    // (Send Layer To Page needs a second page); nothing without a page.
    virtual void OnObjectMove();
    virtual void OnObjectRotate();
    virtual void OnObjectScale();
    virtual void OnObjectDuplicate();
    virtual void OnObjectDuplicateRotated();
    virtual void OnLayerSendToPage();
    // The Effects and Text menus' dialogs on the current page's selection;
    // nothing without a page.
    void OnEffectShadowLayer() override;
    void OnEffectLattice() override;
    void OnEffectRhinestones() override;
    void OnEffectLineFill() override;
    void OnEffectPierce() override;
    void OnEffectObjectOnPath() override;
    void OnEffectKnockout() override;
    void OnEffectTiling() override;
    void OnTextFontPreview() override;
    // The layer panels' Layer Properties: the layer given, or without one
    // the selection (nothing when it is empty).
    virtual void OnLayerProperties(CQZ_MivoObject* layer);
    // The Layer menu's commands go to the side bar's Layers section
    // (layers_commands.cpp); the section shows the page again after edits.
    void ForwardToLayersList(std::uint32_t commandId) override;
    virtual void RefreshLayersSection(bool full);
    // What the transform dialogs keep between runs.
    TRANSFORM_DIALOG_MEMORY transformDialogMemory;

    // --- The Effects menu's warp dialogs (effect_commands.cpp) ----------------
    // Each runs the factory's dialog of its kind over the current page's
    // selection (effect_dialogs.h); nothing without a page.
    void EffectPerspective() override;
    void EffectWave() override;
    void EffectSphericalMap() override;
    void EffectCanned() override;
    void EffectTitleCrawl() override;
    void EffectWrapper() override;
    void EffectRandomEdge() override;
    void Effect3DRotate() override;
    void EffectBulge() override;
    void EffectArch() override;
    void EffectBarrelDistortion() override;
    void EffectBridgeWarp() override;
    void EffectDropShadow() override;
    void EffectCastShadow() override;
    // Symmetrical Mirror on the selection and the generators
    // (generator_commands.cpp); nothing without a page.
    void RunSymmetricalMirror() override;
    void RunPuzzleGenerator() override;
    void RunBarcode() override;
    void RunQrCode() override;

    // --- The Image menu's effect dialogs (image_effect_commands.cpp) ---------
    // Each runs the factory's image-effect dialog of its kind over the
    // current page's selection (image_effect_dialogs.h); nothing without a
    // page.
    void ImageBlackAndWhite() override;
    void ImageBrightnessContrast() override;
    void ImageGrayscale() override;
    void ImageHalftone() override;

    // The page, guidelines and Preview Options dialogs, once installed.
    std::unique_ptr<CQZ_PageViewDialogs> pageViewDialogs;

    // The folders and libraries of the start-up.
    std::unique_ptr<CQZ_StartupLibraries> startupLibraries;
    std::unique_ptr<CQZ_TabletServerHost> localNetworkService;
    CUSTOM_MAT_SIZE_STORE* customMatSizes = nullptr;
    // The font files the user loaded one by one (offered beside the fonts of
    // the folders); the fonts offered are the open documents' font cache's.
    CQZ_FilePathList fontFiles;
    FONT_CACHE& FontCache();
    // The welcome screen: the overlay, the page on it, the panels' visibility
    // before it hid them.
    CQZ_MivoTransparentBgUI* welcomeBackground = nullptr;
    CQZ_MivoWelcomeUI* welcomeWindow = nullptr;
    std::vector<std::pair<platform::HWND, bool>> savedPanelVisibility;
    // The one job record of the worker thread (JOB_KIND).
    CQZ_DialogWorkerThreadParams workerParams;
    // The window's recent projects are the ones its Recent Projects sub-menu
    // shows, newest first; the preferences keep a copy for the file.
    CQZ_RecentProjectList& recentProjects = recentMenu.list;
    // The copied objects; they outlive document switches.
    COPY_BUFFER copyBuffer;
    // The file whose already-open question is asked, and the file and the
    // new document of an open between its read and its finishing step.
    CQZ_FilePath alreadyOpenPath;
    CQZ_FilePath openedFilePath;
    std::unique_ptr<PROJECT_DOCUMENT> pendingOpenDocument;
};
