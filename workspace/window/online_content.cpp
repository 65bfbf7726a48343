// The main window's online content: the library listings the online dialogs
// ask for, the download windows, the sign-in and publish entry points and
// store order files. The online services installed at start-up do the work;
// without them each operation answers that nothing happened.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/winsys/copy_data_socket.h"
#include "platform/text/utf.h"
#include "platform/winsys/window.h"
#include "workspace/window/workspace_ui.h"

using platform::AsciiEqualNoCase;

namespace {

// The missing-designs dialog's template and log number.
constexpr std::uint16_t kMissingDesignsTemplate = 550;
constexpr std::uint32_t kMissingDesignsLogNumber = 2934;

// Holds the factory in a function-local static and returns a reference, so that the setter can
// assign through it. It is null until SetOnlineServicesFactory is called.
OnlineServicesFactory& InstalledOnlineServicesFactory() {
    static OnlineServicesFactory factory = nullptr;
    return factory;
}

}  // namespace

void SetOnlineServicesFactory(OnlineServicesFactory factory) {
    InstalledOnlineServicesFactory() = factory;
}

// Returns null when no factory is installed. The window's methods below therefore test `online`
// before using it.
std::unique_ptr<CQZ_OnlineServices> MakeOnlineServices(CQZ_MivoWorkspaceUI& window) {
    OnlineServicesFactory factory = InstalledOnlineServicesFactory();
    return factory != nullptr ? factory(window) : nullptr;
}

// Compares the extension without its dot and without regard to ASCII case, so "A.MIVOORDER" counts
// as an order file.
bool IsStoreOrderFile(const CQZ_FilePath& file) {
    const std::u16string extension = file.GetExtension();
    return AsciiEqualNoCase(extension, u"mivoorder") || AsciiEqualNoCase(extension, u"mivoorder2");
}

bool CQZ_MivoWorkspaceUI::ListLibraryFiles(std::uint32_t typeFlags) {
    return online && online->ListLibraryFiles(typeFlags);
}

bool CQZ_MivoWorkspaceUI::ListProjectLibraryFiles() {
    return online && online->ListProjectLibraryFiles();
}

bool CQZ_MivoWorkspaceUI::CollectLibraryFileIds(std::vector<std::int32_t>& ids,
                                                std::uint32_t typeFlags) {
    // Cleared before the services are tested, so the caller does not keep ids from an earlier call
    // when the answer is false.
    ids.clear();
    return online && online->CollectLibraryFileIds(ids, typeFlags);
}

bool CQZ_MivoWorkspaceUI::CollectProjectLibraryFileIds(std::vector<std::int32_t>& ids,
                                                       std::uint32_t typeFlags) {
    ids.clear();
    return online && online->CollectProjectLibraryFileIds(ids, typeFlags);
}

// Gathers both id lists with the window's current type flags and hands them over together. The
// results of the two collecting calls are ignored: a list that could not be filled is passed on as
// it is.
bool CQZ_MivoWorkspaceUI::RefreshOwnedDesigns() {
    if (!online) return false;
    std::vector<std::int32_t> fileIds, projectIds;
    CollectLibraryFileIds(fileIds, libraryTypeFlags);
    CollectProjectLibraryFileIds(projectIds, libraryTypeFlags);
    return online->RefreshOwnedDesigns(fileIds, projectIds);
}

// Takes ownership of the dialog, which is destroyed on return. True means that it was run,
// whatever the user answered.
bool CQZ_MivoWorkspaceUI::RunMissingDesignsDialog(std::unique_ptr<CQZ_Dialog> dialog) {
    if (!dialog) return false;
    dialog->DoModal(platform::MAKEINTRESOURCEW(kMissingDesignsTemplate), window,
                    kMissingDesignsLogNumber, nullptr);
    return true;
}

bool CQZ_MivoWorkspaceUI::ShowDownloadWindow(std::uint32_t flags) {
    // The first argument tells the two download windows apart: 0 here, 1 in ShowDownloadWindow2.
    return online && online->ShowDownloadWindow(0, flags);
}

bool CQZ_MivoWorkspaceUI::ShowDownloadWindow2(std::uint32_t flags) {
    return online && online->ShowDownloadWindow(1, flags);
}

// True means that the online services are present, not that something was published. A user who is
// not signed in gets the sign-in first.
bool CQZ_MivoWorkspaceUI::PublishContent() {
    if (!online) return false;
    // Publishing itself belongs to the library window; the main window has
    // nothing to publish once signed in.
    if (online->IsSignedIn()) return true;
    ShowSignIn(0);
    return true;
}

bool CQZ_MivoWorkspaceUI::OpenOrderFile(const CQZ_FilePath& file) {
    // An empty path is refused here, before it reaches the services.
    return online && !file.IsEmpty() && online->OpenOrderFile(file);
}

void CQZ_MivoWorkspaceUI::SyncPurchases(std::int32_t value) {
    if (online) online->SyncPurchases(value);
}

void CQZ_MivoWorkspaceUI::ShowSignIn(std::int32_t flag) {
    // Does nothing for a user already signed in, so callers may call it without checking.
    if (online && !online->IsSignedIn()) online->ShowSignIn(flag);
}

std::u16string CQZ_MivoWorkspaceUI::SignedInUser() {
    return online ? online->SignedInUser() : std::u16string();
}

// Passes an order file to a running program over its socket. It applies only to a command line of
// exactly two entries, the program and one existing order file. False means that nothing was
// handed over, whether the arguments did not fit, the path could not be made absolute or sending
// failed.
bool HandOverStoreOrder(const std::vector<std::u16string>& commandLine) {
    if (commandLine.size() != 2) return false;
    CQZ_FilePath file(commandLine[1]);
    if (!IsStoreOrderFile(file) || !file.Exists() || file.IsFolder()) return false;
    // The running program may have another working folder.
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(file.GetPathUtf8(), error);
    if (error) return false;
    file.SetPathUtf8(whole.string());
    const std::u16string& text = file.GetPath();
    std::vector<std::uint8_t> data;
    data.reserve(text.size() * 2);
    // Each UTF-16 unit is sent as two bytes, low byte first, whatever the machine's byte order:
    // U+20AC becomes AC 20. No terminator is added, so the receiver has to take the length from
    // the data size, 2 bytes per unit.
    for (char16_t c : text) {
        data.push_back(static_cast<std::uint8_t>(c & 0xFF));
        data.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    const std::string socket = platform::CopyDataSocketPath();
    return !socket.empty() &&
           platform::SendCopyData(socket, kHandOverStoreOrder, data.data(), data.size());
}
