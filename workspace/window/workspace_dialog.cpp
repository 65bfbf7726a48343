// The main window with the mat view: init log, marker files, update
// framework callbacks, scrolling of the mat.
#include "workspace/window/workspace_dialog.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "foundation/prefs/installer_config.h"
#include "foundation/prefs/preferences.h"
#include "foundation/system/clipboard.h"
#include "foundation/text/log_file.h"
#include "cutter/paths/cut_path_processor.h"
#include "matview/matsizes/custom_mat_sizes.h"
#include "matview/view/mat_scroll_bars.h"
#include "platform/winsys/controls/scroll_bar_messages.h"
#include "platform/winsys/input.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "tools/options/footer.h"
#include "tools/palette/tools_palette.h"
#include "tools/shapeops/shape_services.h"
#include "tools/tool_set.h"
#include "ui/dialogs/message_box.h"
#include "workspace/bars/quick_bar.h"
#include "workspace/bars/status_bar.h"
#include "workspace/startup/startup_callbacks.h"
#include "workspace/window/built_in_page_view_dialogs.h"
#include "workspace/window/workspace_tool_host.h"

using namespace platform;

CQZ_MivoWorkspaceDialog* MainWorkspace = nullptr;

namespace {

// Owned here: ApplyMarkerFiles makes it, EndInitLog deletes it, and null means that no log is
// being written.
CQZ_LogFile* g_initLog = nullptr;

// The answer of one save-changes question asked for another thread.
struct SAVE_CHANGES_REQUEST {
    // Guards done and canShutdown, which the main thread writes and the asking thread reads.
    std::mutex lock;
    std::condition_variable answered;
    // Tells a real answer from a spurious wake-up, and from a refusal, which leaves canShutdown
    // false as well.
    bool done = false;
    bool canShutdown = false;
};

bool AnyKeyHeld(int first, int second) {
    // The top bit of the returned SHORT means the key is down now, which makes the value negative.
    // The low bit alone, a press in the past, gives 1 and does not count.
    return GetAsyncKeyState(first) < 0 || GetAsyncKeyState(second) < 0;
}

// Asks the question on the main thread (the window's) and answers the request.
void AnswerSaveChanges(CQZ_MivoWorkspaceDialog* workspace,
                       const std::shared_ptr<SAVE_CHANGES_REQUEST>& request) {
    // Cleared first, so an outcome left by an earlier question cannot pass for this one's answer.
    workspace->actionOutcome = kActionUnset;
    workspace->AskSaveChanges(5, nullptr, 0);
    // Locked only once the question is answered. Held during the question, the lock would keep the
    // waiting thread from returning at its timeout, since wait_for must take it again first.
    std::lock_guard<std::mutex> guard(request->lock);
    request->done = true;
    // Anything but kActionProceed counts as a refusal, an outcome still unset included.
    request->canShutdown = workspace->actionOutcome.load() == kActionProceed;
    request->answered.notify_all();
}

}  // namespace

CQZ_LogFile* ActiveInitLog() { return g_initLog; }

void InitLogStep(const char* step) {
    // The step goes through "%s", so a percent sign in it is printed as it stands. Without a log
    // the call does nothing, and callers need not test for one.
    if (g_initLog != nullptr) g_initLog->Printf("%s\n", step);
}

void EndInitLog() {
    delete g_initLog;
    // Steps reported after this are dropped instead of reaching the deleted log.
    g_initLog = nullptr;
}

const char* UpdateFeedAddress(std::int32_t bundle) {
    return bundle == 1 ? "https://www.tornwell.example/download/appcast_brantle_win.xml"
                       : "https://updates.lumeza.example/downloads/Updates/Lumeza/"
                         "appcast_lumezapro_win64.xml";
}

// The initialiser order follows the member order in the class: the tool set takes the raw pointer
// of toolHost, so toolHost must stay declared before toolSet.
CQZ_MivoWorkspaceDialog::CQZ_MivoWorkspaceDialog()
    : matView(this),
      toolHost(std::make_unique<CQZ_MivoWorkspaceToolHost>(*this)),
      toolSet(std::make_unique<CQZ_MivoToolSet>(&matView, toolHost.get())),
      previewObjects(std::make_unique<CUT_PATH_PROCESSOR>()),
      previewCutObjects(std::make_unique<CUT_PATH_PROCESSOR>()) {
    matView.commands = this;
    toolSet->Install();
    // The preview mode needs its options window to be left again.
    pageViewDialogs = MakeBuiltInPageViewDialogs();
    // Set last, when the rest of the constructor has run, because the update callbacks reach the
    // window through this pointer.
    MainWorkspace = this;
}

CQZ_MivoWorkspaceDialog::~CQZ_MivoWorkspaceDialog() {
    if (updateChecker) updateChecker->Stop();
    toolSet->Uninstall();
    // Null when the tool bars were never created.
    if (shapeServices) shapeServices->Uninstall();
    ClearMatSizeList();
    // Cleared only when it still points here, so the end of one window does not wipe the pointer
    // to another.
    if (MainWorkspace == this) MainWorkspace = nullptr;
}

// Messages that return here, with true or false, do not reach the base class; the rest end in its
// PreTranslateMessage. The window's own posted messages return true, as their work is done here.
bool CQZ_MivoWorkspaceDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    switch (message.message) {
    case WM_MEASUREITEM:
        // Every owner-drawn menu item is 300 by 20 pixels.
        if (message.wParam == 0 && message.lParam != 0) {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
            item->itemWidth = 300;
            item->itemHeight = 20;
        }
        return false;
    // False whether or not the mat scrolled; the result of ScrollMatByWheel is not used.
    case WM_MOUSEWHEEL: ScrollMatByWheel(message); return false;
    case WM_CLIPBOARDUPDATE: {
        // Text or the program's own objects make Paste possible; nothing
        // disables it here.
        CQZ_Clipboard clipboard;
        UINT format = 0;
        if (clipboard.QueryFormats(CLIPBOARD_WANT_TEXT | CLIPBOARD_WANT_PRIVATE, format, window) !=
            CLIPBOARD_NONE)
            EnablePasteItems(true);
        return false;
    }
    default: break;
    }
    // Files handed over by other programs of this user.
    if (message.message == WM_COPYDATA && message.lParam != 0) {
        const auto* sent = reinterpret_cast<const COPYDATASTRUCT*>(message.lParam);
        const auto* bytes = static_cast<const std::uint8_t*>(sent->lpData);
        // Copied because the sender's block is valid only while this message is handled. A null
        // pointer gives an empty vector, and the hand-over still runs.
        const std::vector<std::uint8_t> data =
            bytes != nullptr ? std::vector<std::uint8_t>(bytes, bytes + sent->cbData)
                             : std::vector<std::uint8_t>();
        HandleHandOver(static_cast<std::uint32_t>(sent->dwData), data);
        return false;
    }
    // A message the listener does not claim goes on to the tests below.
    if (message.message == kHandOverSocketMessage && handOverListener &&
        handOverListener->OnSocketMessage(message.wParam, message.lParam))
        return true;
    // The tablet server's socket events.
    if (message.message >= 0x600 && message.message <= 0x602 && localNetworkService &&
        localNetworkService->OnSocketMessage(message.message, message.wParam, message.lParam))
        return true;
    if (message.message == kUpdateShutdownMessage) {
        // The shutdown work comes before the quit message, which ends the message loop.
        Shutdown(false);
        PostQuitMessage(0);
        return true;
    }
    if (message.message == kOpenLibrariesMessage) {
        if (startupLibraries) startupLibraries->LoadPutOff();
        return true;
    }
    if (message.message == kMakeLibraryWindowMessage) {
        CreateLibraryWindow();
        return true;
    }
    if (message.message == kStartupFinishedMessage) {
        OnStartupFinished();
        return true;
    }
    if (message.message == kAskSaveChangesMessage) {
        // The posted lParam is a heap-made shared_ptr from CanShutdownWithin, and this handler
        // owns it. Its share keeps the request alive even when the asking thread has timed out and
        // gone.
        auto* request = reinterpret_cast<std::shared_ptr<SAVE_CHANGES_REQUEST>*>(message.lParam);
        AnswerSaveChanges(this, *request);
        delete request;
        return true;
    }
    return CQZ_MivoWorkspaceUI::PreTranslateMessage(message);
}

bool CQZ_MivoWorkspaceDialog::ApplyMarkerFiles() {
    CQZ_FilePath logMarker, resetMarker;
    GetDesktopFilePath(logMarker, u"DoMivoLog.txt");
    GetDesktopFilePath(resetMarker, u"DoMivoReset.txt");
    // Both files are looked up before any message box, and only those found here are deleted at
    // the end.
    const bool logMarkerFound = logMarker.Exists();
    const bool resetMarkerFound = resetMarker.Exists();
    if (AnyKeyHeld(VK_F7, 'L') || logMarkerFound) {
        ShowMessageText(InitMessageBox(new MESSAGE_BOX, nullptr, MB_OK | MB_ICONINFORMATION,
                                       nullptr, nullptr),
                        u"Init Log", u"A file called MIVOLog.txt will be created on your Desktop");
        if (g_initLog == nullptr) g_initLog = new CQZ_LogFile;
    }
    if (AnyKeyHeld(VK_F8, 'D') || resetMarkerFound) {
        // Stays 0 unless the box writes an answer, and only IDYES resets the preferences; the
        // default button is No.
        int answer = 0;
        ShowMessageText(InitMessageBox(new MESSAGE_BOX, nullptr,
                                       MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING, nullptr, &answer),
                        u"Load Defaults", u"Are you sure you want to load the default settings");
        if (answer == IDYES) ResetPreferences(CQZ_Preferences::Global());
    }
    // The marker works once, as it is deleted after use. A failed deletion only records the error
    // code: start-up goes on, and the file is found again next time.
    if (logMarkerFound && !logMarker.DeleteFile()) SetLastError(LastFileError);
    if (resetMarkerFound && !resetMarker.DeleteFile()) SetLastError(LastFileError);
    return true;
}

void CQZ_MivoWorkspaceDialog::InitUpdateFramework() {
    InitLogStep("Spark");
    // The callbacks are plain functions without a window argument; they find the window through
    // MainWorkspace.
    if (updateChecker)
        updateChecker->Start(UpdateFeedAddress(InstallerBundleNumber), CanShutdownCallback,
                             ShutdownRequestCallback);
}

void CQZ_MivoWorkspaceDialog::SetLanguage(std::uint32_t commandId) {
    ::SetLanguage(commandId, window);
}

void CQZ_MivoWorkspaceDialog::SetScrollRanges(std::int32_t x, std::int32_t y) {
    if (window == nullptr) return;
    // Each thumb as long as the part of the mat the view shows.
    SetMatScrollBar(GetDlgItem(window, res::IDC_WORKSPACE_HSCROLL), x, matView.clientWidth);
    SetMatScrollBar(GetDlgItem(window, res::IDC_WORKSPACE_VSCROLL), y, matView.clientHeight);
}

void CQZ_MivoWorkspaceDialog::SetScrollPosition(std::int32_t x, std::int32_t y) {
    // The bars follow the view (a zoom, the hand tool, the wheel), and the
    // view keeps within the positions they allow.
    if (window != nullptr) {
        // The bar's answer replaces the wanted position, so the view scrolls to where the bar
        // ended up.
        x = MoveMatScrollBar(GetDlgItem(window, res::IDC_WORKSPACE_HSCROLL), x);
        y = MoveMatScrollBar(GetDlgItem(window, res::IDC_WORKSPACE_VSCROLL), y);
    }
    // Negative positions become 0: the wheel asking for 4 - 10 = -6 without a window scrolls to 0.
    ScrollMatTo(x < 0 ? 0 : x, y < 0 ? 0 : y);
}

void CQZ_MivoWorkspaceDialog::ScrollMatTo(std::int32_t x, std::int32_t y) {
    // Both positions are stored before OnScroll, so the view reacts once to the finished pair.
    matView.scrollX = x;
    matView.scrollY = y;
    matView.OnScroll();
}

bool CanShutdownWithin(int timeoutMs) {
    CQZ_MivoWorkspaceDialog* workspace = MainWorkspace;
    // Without a window there is nobody to ask, and closing is allowed. The call must come from
    // another thread than the window's, whose message loop has to run to give the answer.
    if (workspace == nullptr || workspace->GetHwnd() == nullptr) return true;
    auto request = std::make_shared<SAVE_CHANGES_REQUEST>();
    // A message carries only a pointer-sized value, so the shared_ptr itself goes on the heap and
    // passes to the main thread with the post.
    auto* message = new std::shared_ptr<SAVE_CHANGES_REQUEST>(request);
    if (!PostMessageW(workspace->GetHwnd(), kAskSaveChangesMessage, 0,
                      reinterpret_cast<LPARAM>(message))) {
        // Nobody received the message, so the pointer is still owned here, and the program stays
        // open.
        delete message;
        return false;
    }
    // The answer may already be there: wait_for tests done before it sleeps, so an early notify is
    // not missed.
    std::unique_lock<std::mutex> guard(request->lock);
    // No answer in time (the window busy or gone): the program stays.
    if (!request->answered.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                    [&] { return request->done; }))
        return false;
    return request->canShutdown;
}

// 10 * 60 * 1000 = 600,000 ms, ten minutes for the user to answer.
bool CanShutdownCallback() { return CanShutdownWithin(10 * 60 * 1000); }

void ShutdownRequestCallback() {
    // Only posts, so the shutdown itself runs on the window's thread; without a main window the
    // request is dropped.
    if (CQZ_MivoWorkspaceDialog* workspace = MainWorkspace)
        PostMessageW(workspace->GetHwnd(), kUpdateShutdownMessage, 0, 0);
}
