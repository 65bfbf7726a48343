#pragma once
// CQZ_MivoWorkspaceDialog: the main window with the mat view and its own
// controls, the init log and the update framework's callbacks; and
// MainWorkspace, the process-wide pointer to the one main window.
#include <memory>

#include "matview/view/mat_view.h"
#include "workspace/window/workspace_ui.h"

class CQZ_LogFile;

class CQZ_MivoWorkspaceDialog : public CQZ_MivoWorkspaceUI {
public:
    CQZ_MivoWorkspaceDialog();
    ~CQZ_MivoWorkspaceDialog() override;

    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;

    // Marker files and held keys at start-up: the init log and the offer
    // to load the default settings.
    virtual bool ApplyMarkerFiles();
    virtual void CreateUserFolders();
    virtual void GetMenus();
    // Registers the update callbacks and starts the checker (none installed:
    // nothing happens).
    virtual void InitUpdateFramework();
    // The end of the initialisation: menus, title, the init log closed.
    virtual void FinishStartup();

    // The Help > Language commands.
    virtual void SetLanguage(std::uint32_t commandId);

    CQZ_MivoControlMat* GetMatView() override { return &matView; }
    void ZoomIn() override;
    void ZoomOut() override;
    void SetScrollRanges(std::int32_t x, std::int32_t y) override;
    void SetScrollPosition(std::int32_t x, std::int32_t y) override;
    virtual void ScrollMatTo(std::int32_t x, std::int32_t y);

    CQZ_MivoControlMat matView;
    // Installed by whoever provides an update checker; null: no checks.
    std::unique_ptr<CQZ_UpdateChecker> updateChecker;
    CQZ_FilePath initLogPath;
    platform::RECT initialWindowRect{}, initialClientRect{}, initialMatRect{};
    int clientWidth = 0, clientHeight = 0;
};

// The one main window, set by its constructor; null outside its life.
extern CQZ_MivoWorkspaceDialog* MainWorkspace;

// Posted to the main window by the update framework's shutdown request.
constexpr platform::UINT kUpdateShutdownMessage = platform::WM_APP + 55;
// Posted to the main window to ask the save-changes question on its thread.
constexpr platform::UINT kAskSaveChangesMessage = platform::WM_APP + 56;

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
