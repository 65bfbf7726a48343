// The initialisation sequence of the main window and the attachment of its
// controls.
#include "workspace/window/workspace_dialog5.h"

#include <sys/utsname.h>
#include <unistd.h>

#include "cutter/models/cutter.h"
#include "cutter/models/cutter_list.h"
#include "foundation/files/program_folders.h"
#include "foundation/prefs/preferences.h"
#include "foundation/text/log_file.h"
#include "model/document/data_list.h"
#include "model/document/page_data.h"
#include "platform/winsys/controls/scroll_bar_messages.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "resources/resource_ids.h"
#include "workspace/bars/quick_bar.h"
#include "workspace/bars/status_bar.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

// The header of the init log: version, system, machine, user, program.
void WriteInitLogHeader(CQZ_LogFile& log) {
    log.Printf("MIVO %d;%d\n", 1, 31);
    utsname system{};
    if (uname(&system) == 0) log.Printf("System: %s %s; %d;%d\n", system.sysname, system.release, 0, 0);
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    const long long megabytes = pages > 0 && pageSize > 0
                                    ? (static_cast<long long>(pages) * pageSize) >> 20
                                    : 0;
    log.Printf("HW: %f, %lld\n", 0.0, megabytes);
    char user[257] = {};
    if (getlogin_r(user, sizeof user - 1) != 0) user[0] = 0;
    log.Printf("User: %s\n", user);
    CQZ_FilePath program;
    GetProgramFolder(program);
    log.Printf("App: %s/zevadezode\n", program.GetPathUtf8().c_str());
    log.Printf("Dir: %s\n", program.GetPathUtf8().c_str());
    log.Printf("---------------------\n");
}

}  // namespace

bool CQZ_MivoWorkspaceDialog5::OnInitDialog() {
    // The library's databases and folder scans wait until this window is
    // drawn (kOpenLibrariesMessage), or until their first use before that.
    if (!startupLibraries) startupLibraries = MakeStartupLibraries();
    if (startupLibraries) startupLibraries->PutOffDatabases();
    CreateUserFolders(ActiveInitLog());
    ApplyMarkerFiles();
    GetDesktopFilePath(initLogPath, u"MIVOLog.txt");
    if (CQZ_LogFile* log = ActiveInitLog()) {
        log->file.Assign(initLogPath);
        if (log->file.PrepareWrite(nullptr, true)) WriteInitLogHeader(*log);
    }
    if (HICON icon = LoadIconW(ProgramInstance(), MAKEINTRESOURCEW(128)))
        SetClassLongPtrW(window, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
    InitLogStep("Set Title");
    CQZ_String title;
    title.LoadResource(res::IDS_PRODUCT_TITLE_PREFIX);
    SetTitleText(title.c_str());
    LoadStartupResources(ActiveInitLog());
    InitLogStep("Get Menus");
    GetMenus();
    InitLogStep("Prop init");
    CreateControls();
    InitUpdateFramework();
    // The printer's default queue is asked on its first use (GetPrinter): the
    // spooler's library is not loaded at start-up.
    InitLogStep("Printer");
    InitLogStep("InitDone");
    // Tablets find the program from its start when the user asked for that.
    StartLocalNetworkService(CQZ_Preferences::Global().autostart_server);
    // A second start while the recovery question is up hands its file over
    // instead of starting another instance; the file waits for start-up.
    if (holdHandOvers) StartHandOverListener();
    FinishStartup();
    return true;
}

bool CQZ_MivoWorkspaceDialog5::CreateControls() {
    HWND mat = GetDlgItem(window, res::IDC_WORKSPACE_MAT);
    GetWindowRect(window, &initialWindowRect);
    for (int id : {res::IDC_WORKSPACE_HSCROLL, res::IDC_WORKSPACE_VSCROLL}) {
        if (HWND bar = GetDlgItem(window, id)) SetScrollRange(bar, SB_CTL, 0, 100, 1);
    }
    GetClientRect(window, &initialClientRect);
    clientWidth = initialClientRect.right - initialClientRect.left;
    clientHeight = initialClientRect.bottom - initialClientRect.top;
    if (mat != nullptr) {
        RECT r{};
        GetWindowRect(mat, &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ScreenToClient(window, &corners[0]);
        ScreenToClient(window, &corners[1]);
        initialMatRect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        // Laid out hidden through several sizes: the mat's surfaces are made
        // once, when the window shows.
        matView.HoldSurfaces();
        matView.AttachToDlgItem(res::IDC_WORKSPACE_MAT, window, dialogNumber);
    }
    InitLogStep("QuickBar");
    quickBar = std::make_unique<CQZ_MivoQuickbarUI>(this);
    quickBar->Create();
    InitLogStep("StatusBar");
    statusBar = std::make_unique<CQZ_MivoStatusBarUI>(this);
    statusBar->Create();
    InitLogStep("Tools");
    CreateToolBars();
    // The side bar and the panels of the library that provides them.
    if (!panels) panels = MakeWorkspacePanels(*this);
    if (panels) panels->CreatePanels();
    // The online accounts with their download managers and windows.
    if (!online) online = MakeOnlineServices(*this);
    // The library window (the largest part of start-up) waits until this
    // window is on the screen whole, or until its first use before that.
    InitLogStep("LibraryUI");
    PostMessageWhenDrawn(window, kOpenLibrariesMessage, 0, 0);
    if (LibraryWindowInstalled()) PostMessageWhenDrawn(window, kMakeLibraryWindowMessage, 0, 0);
    RecordControlLayout();
    ShowPageBar(false);
    return true;
}

void CQZ_MivoWorkspaceDialog5::OpenStartupFiles(const STARTUP_OPEN_REQUEST& request) {
    if (documents == nullptr || !documents->documents.empty()) return;
    // A project named alone opens as the first document; one that cannot be
    // read has said so, and the empty project stands in for it.
    const bool opened = request.kind == STARTUP_OPEN_REQUEST::OpenProject &&
                        OpenProjectFile(request.path, 0) && GetCurrentDocument() != nullptr;
    if (!opened) {
        OpenEmptyProject();
        // "/ii" reads the project into that empty one.
        if (request.kind == STARTUP_OPEN_REQUEST::OpenIntoCurrent)
            OpenProjectFile(request.path, OPEN_INTO_CURRENT);
        // "/i" and "/ii" name an SVG design: it comes onto that project's page.
        if (request.kind == STARTUP_OPEN_REQUEST::ImportSvg) ImportFile(request.path, 0);
    }
    // A project is open: the working panels come back.
    ShowWelcomeScreen(false);
    // The mat of the current cutter, drawn afresh.
    matView.cutterName.Assign(u"");
    if (CUTTER_LIST* users = FindCutterListById(0); users != nullptr && users->current != nullptr)
        users->current->GetDisplayName(matView.cutterName);
    // Laid out again in the project's own orientation: flags without one
    // would turn a landscape mat upright under the zoom fitted to it.
    ApplyOrientation();
    matView.RedrawView(MAT_REDRAW_BACKGROUND);
    // A store order queues its downloads once start-up has ended (its
    // sign-in window would come under the library window made after it).
    if (request.kind == STARTUP_OPEN_REQUEST::OpenStoreOrder) {
        if (holdHandOvers) {
            startupOrder = request.path;
        } else {
            OpenOrderFile(request.path);
        }
    }
}

void CQZ_MivoWorkspaceDialog5::OpenEmptyProject() {
    auto document = std::make_unique<PROJECT_DOCUMENT>();
    // An empty project has one empty page.
    document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
    document->currentPage = document->pages.back().get();
    if (document->currentPage->root == nullptr) document->currentPage->CreateRoot();
    documents->NextUntitledName(document->name);
    documents->AddDocument(std::move(document));
    // Activated as any other: the title, the menus, the selection tool with
    // its options section, the mat's size.
    OnDocumentActivated(1);
}
