#pragma once
// CQZ_MivoWorkspaceUI: the command logic of the main window and most of its
// members: the open documents, the save-changes state, the menus of the menu
// bar and the services the commands share.
#include <atomic>
#include <cstdint>
#include <memory>

#include "foundation/files/file_path.h"
#include "foundation/prefs/recent_projects.h"
#include "foundation/text/wide_string.h"
#include "matview/view/mat_view_host.h"
#include "ui/dialogs/dialog.h"
#include "ui/menus/menu.h"
#include "workspace/window/later_subsystems.h"

class CQZ_MivoDataList;
class CQZ_MivoMeskReader;
class CQZ_MivoObject;
class CQZ_UndoAction_Mivo;
class SELECTION_SET;
struct FILE_DIALOG_REQUEST;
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

class CQZ_MivoWorkspaceUI : public CQZ_Dialog, public CQZ_MatViewHost {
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
    // Changed since it was last saved or opened.
    static bool IsDocumentUnsaved(const PROJECT_DOCUMENT* document);

    // --- Background jobs (background_jobs.cpp) ------------------------------------
    void DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) override;
    std::intptr_t OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* params) override;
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
    virtual void EnableUndoItems(bool enable);
    virtual void EnableRedoItems(bool enable);
    virtual bool OnEditUndo();
    virtual bool OnEditRedo();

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
    virtual bool RunOpenProjectDialog();
    virtual void RedrawMat(std::uint32_t flags);
    virtual void UpdatePropertiesBar(bool full);
    virtual void RedrawPageBar();
    virtual void RebuildPageMenu();
    virtual void RebuildDocumentMenu();
    virtual void RebuildRecentProjectsMenu();
    virtual void RefreshDocumentPanels(bool full);
    virtual void AdjustObjectMenus(bool enable, SELECTION_SET* selection);
    virtual void AdjustPathMenu(bool enable, SELECTION_SET* selection);
    virtual void AdjustLayerMenu();
    virtual void EnablePasteItems(bool enable);
    virtual void EnableCopyItems(bool enable);
    virtual void EnableCutItems(bool enable);
    virtual void SetCurrentTool(std::int32_t tool, std::int32_t fit);
    virtual void ApplyMatSize(double width, double height, std::uint32_t flags);
    virtual void ApplyMaterialSize(double width, double height, bool fit);
    virtual void SetScrollPositions(std::int32_t x, std::int32_t y);
    virtual void FitToWindow(std::int32_t flags);
    virtual void SaveViewCentre();
    virtual void ShowWelcomeScreen(bool show);
    virtual void EndToolOperation();
    // Puts an object on the current page (placement flags); false when it
    // was not taken, and the caller keeps it.
    virtual bool AddObjectToPage(CQZ_MivoObject* object, std::uint32_t flags, double x, double y);

    std::int32_t pendingAction = 0;
    CQZ_FilePath pendingFilePath;
    std::int32_t pendingOpenFlags = 0;
    std::atomic<std::int32_t> actionOutcome{kActionUnset};
    CQZ_MivoDataList* documents = nullptr;
    // Later subsystems; empty until they are installed.
    std::unique_ptr<CQZ_WorkspacePanels> panels;
    // Wrappers of the menu bar's sub-menus (BuildMenus fills them).
    CQZ_Menu fileMenu, editMenu, objectMenu, pathMenu, layerMenu, pageMenu, effectsMenu, textMenu,
        viewMenu, cutterMenu, windowMenu, helpMenu;
    CQZ_Menu transformMenu, arrangeMenu, alignmentMenu, distributeMenu, clipPathMenu, clipMaskMenu;
    CQZ_Menu cutterPageSizeMenu, cutterOrientationMenu, myCutterMenu, workspaceLayoutMenu;
    CQZ_Menu snapMenu, rulerUnitsMenu, viewSeparatorMenu, textSizeMenu, languageMenu;
    CQZ_String undoText, redoText;
    std::int32_t recoveredCount = 0;
    // The one job record of the worker thread (JOB_KIND).
    CQZ_DialogWorkerThreadParams workerParams;
    CQZ_RecentProjectList recentProjects;
    // The file whose already-open question is asked, and the file and the
    // new document of an open between its read and its finishing step.
    CQZ_FilePath alreadyOpenPath;
    CQZ_FilePath openedFilePath;
    std::unique_ptr<PROJECT_DOCUMENT> pendingOpenDocument;
};
