// The bodies of the support commands of the main window.
#include "workspace/support/support_commands.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "foundation/files/file_path.h"
#include "foundation/files/program_folders.h"
#include "platform/files/file_manager.h"
#include "platform/text/utf.h"
#include "platform/winsys/desktop.h"
#include "platform/winsys/message_box.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/support/system_report.h"
#include "workspace/window/workspace_commands.h"
#include "workspace/window/workspace_ui.h"

// POSIX leaves it to the program to declare this. It is handed on below so that the helper runs
// with the program's own environment.
extern char** environ;

namespace {

constexpr char kSystemPrivilegeHelper[] = "/usr/bin/pkexec";

// One string for the whole program, without a lock. PrivilegeHelper returns a reference to it, so
// a later SetPrivilegeHelper changes what that reference shows.
std::string& HelperPath() {
    static std::string path = kSystemPrivilegeHelper;
    return path;
}

}  // namespace

void SetPrivilegeHelper(const std::string& path) {
    HelperPath() = path.empty() ? std::string(kSystemPrivilegeHelper) : path;
}

const std::string& PrivilegeHelper() { return HelperPath(); }

bool StartDriverInstaller(const std::string& installerPath) {
    struct stat info {};
    // Checked here because the spawn below only tells whether the helper started: a missing
    // installer would otherwise count as success. stat follows links, so a link to a regular file
    // passes, while a folder does not.
    if (stat(installerPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // argv takes pointers to writable characters, so the texts are copied into local strings. The
    // copies have to last only until posix_spawn returns.
    std::string helper = PrivilegeHelper();
    std::string installer = installerPath;
    char* argv[] = {helper.data(), installer.data(), nullptr};
    pid_t child = 0;
    // posix_spawn returns an error number, not -1, and takes the helper's path as given, without a
    // search in PATH. True below means that the helper was started, not that the drivers were
    // installed.
    if (posix_spawn(&child, helper.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The installer runs on its own; only its end is collected.
    std::thread([child] {
        int status = 0;
        // Blocks only its own thread. Without this wait the ended child would stay in the process
        // table until the program ends. The id is captured by value because the function has
        // returned by then.
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

bool OpenSupportPage(platform::HWND owner, const char16_t* caption, const char* address) {
    if (platform::OpenAddressOnDesktop(address)) return true;
    // Without a browser the command would otherwise do nothing at all.
    const std::u16string text = u"The page could not be opened: no web browser took the "
                                u"address. Open it in a web browser by hand:\n\n" +
                                platform::Utf8ToUtf16(address);
    ShowMessageText(InitMessageBox(new MESSAGE_BOX, owner, platform::MB_OK | platform::MB_ICONWARNING,
                                   nullptr, nullptr),
                    caption, text.c_str());
    return false;
}

namespace {

// The commands object is asked whether it is also the workspace window. If not, the result is null
// and the boxes have no owner.
platform::HWND MainWindowOf(CQZ_MivoWorkspaceCommands* commands) {
    auto* ui = dynamic_cast<CQZ_MivoWorkspaceUI*>(commands);
    return ui != nullptr ? ui->GetHwnd() : nullptr;
}

}  // namespace

void CQZ_MivoWorkspaceCommands::OpenHelp() {
    OpenSupportPage(MainWindowOf(this), u"Help", kHelpAddress);
}

void CQZ_MivoWorkspaceCommands::OpenForumPage() {
    OpenSupportPage(MainWindowOf(this), u"Online Forums", kForumAddress);
}

void CQZ_MivoWorkspaceCommands::OpenVideoTutorialsPage() {
    OpenSupportPage(MainWindowOf(this), u"Online Video Tutorials", kVideoTutorialsAddress);
}

void CQZ_MivoWorkspaceCommands::OpenTechnicalSupportPage() {
    OpenSupportPage(MainWindowOf(this), u"Technical Support", kTechnicalSupportAddress);
}

void CQZ_MivoWorkspaceCommands::WriteSystemInformation() {
    auto* ui = dynamic_cast<CQZ_MivoWorkspaceUI*>(this);
    const platform::HWND mainWindow = ui != nullptr ? ui->GetHwnd() : nullptr;
    const PROJECT_DOCUMENT* document = ui != nullptr ? ui->GetCurrentDocument() : nullptr;
    CQZ_FilePath target;
    // The report is built only once there is a path on the desktop. A missing path and a failed
    // write lead to the same error box.
    if (!GetDesktopFilePath(target, kSystemReportFileName) ||
        !WriteSystemReportFile(target, mainWindow, document)) {
        ShowErrorBoxById(mainWindow, res::IDS_ERROR, res::IDS_SYSTEM_INFO_WRITE_FAILED);
        return;
    }
    // A success is news, not an error. The box belongs to the main window,
    // which gets the keyboard back when it closes.
    auto* request = new MESSAGE_BOX;
    InitMessageBox(request, mainWindow, platform::MB_OK | platform::MB_ICONINFORMATION, nullptr,
                   nullptr);
    ShowMessageBoxById(request, res::IDS_SYSTEM_INFO_TITLE, res::IDS_SYSTEM_INFO_WRITTEN);
    // Reached only after a successful write, so there is a file to show.
    platform::ShowFileInFileManager(target.GetPathUtf8());
}

void CQZ_MivoWorkspaceCommands::RunDriverInstaller() {
    // The path is built in two steps, the "Drivers" folder beside the program and then the
    // installer in it. If either cannot be built, nothing is started.
    CQZ_FilePath drivers;
    if (!GetProgramFilePath(drivers, kDriversFolderName)) return;
    CQZ_FilePath installer;
    if (!BuildFilePathInFolder(installer, kDriverInstallerName, drivers)) return;
    StartDriverInstaller(installer.GetPathUtf8());
}
