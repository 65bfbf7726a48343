// Files handed over by other programs: the message identifier says what to
// do with the file it names.
#include <string>

#include "foundation/files/program_folders.h"
#include "platform/resources/startup_reading.h"
#include "platform/text/utf.h"
#include "platform/winsys/copy_data_socket.h"
#include "workspace/window/workspace_ui.h"

using platform::AsciiEqualNoCase;

namespace {

enum : std::uint32_t {
    kHandOverImportName = 1000,  // a name in the import folder, UTF-16 without terminator
    kHandOverOpenProject = 1002,
    kHandOverIgnored = 1011,
    kHandOverOpenOrImport = 1012,
};

// Import flags of a handed-over file that is not a current project.
constexpr std::uint32_t kHandOverImportFlags = 520;

// A name that stays inside the import folder: no folder part, no way up.
bool IsPlainImportName(const std::u16string& name) {
    return !name.empty() && name.find(u'/') == std::u16string::npos &&
           name.find(u'\\') == std::u16string::npos && name.find(u"..") == std::u16string::npos &&
           name.find(u'\0') == std::u16string::npos && name != u".";
}

std::u16string TextOf(const std::vector<std::uint8_t>& data) {
    std::u16string text(data.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    // A sender may include the terminator.
    while (!text.empty() && text.back() == u'\0') text.pop_back();
    return text;
}

}  // namespace

bool CQZ_MivoWorkspaceUI::HandleHandOver(std::uint32_t identifier,
                                         const std::vector<std::uint8_t>& data) {
    if (holdHandOvers) {
        // A modal question of start-up may be up: nothing opens over it.
        heldHandOvers.emplace_back(identifier, data);
        return true;
    }
    const std::u16string text = TextOf(data);
    switch (identifier) {
    case kHandOverImportName: {
        if (!IsPlainImportName(text)) return false;
        CQZ_FilePath file;
        if (!BuildFilePathInFolder(file, (text + u".svg").c_str(), handOverImportFolder))
            return false;
        ImportFile(file, 0);
        if (window != nullptr) SetForegroundWindow(window);
        return true;
    }
    case kHandOverOpenProject: {
        const CQZ_FilePath file(text);
        if (text.empty() || !file.Exists()) return false;
        pendingFilePath = file;
        OpenFile(file, 0x4, 0);
        return true;
    }
    case kHandOverOpenOrImport: {
        const CQZ_FilePath file(text);
        if (text.empty() || !file.Exists()) return false;
        const std::u16string extension = file.GetExtension();
        if (AsciiEqualNoCase(extension, u"mesk5") || AsciiEqualNoCase(extension, u"mesk6")) {
            OpenFile(file, OPEN_INTO_CURRENT, 0);
        } else {
            ImportFile(file, kHandOverImportFlags);
        }
        if (window != nullptr) SetForegroundWindow(window);
        return true;
    }
    case kHandOverStoreOrder: {
        const CQZ_FilePath file(text);
        if (text.empty() || !IsStoreOrderFile(file) || !file.Exists()) return false;
        if (window != nullptr) SetForegroundWindow(window);
        return OpenOrderFile(file);
    }
    case kHandOverIgnored:
    default: return false;
    }
}

void CQZ_MivoWorkspaceUI::ReleaseHeldHandOvers() {
    holdHandOvers = false;
    // Taken first: a handed-over file may run a modal window, whose loop
    // takes more hand-overs meanwhile.
    const auto held = std::move(heldHandOvers);
    heldHandOvers.clear();
    for (const auto& [identifier, data] : held) HandleHandOver(identifier, data);
}

void CQZ_MivoWorkspaceUI::OnStartupFinished() {
    // The main window is drawn: what it asked for of the built-in resources
    // is what the next start reads ahead.
    if (keepsStartupReading) platform::WriteStartupReadingList(platform::StartupReadingFile());
    if (!startupOrder.IsEmpty()) {
        const CQZ_FilePath order = startupOrder;
        startupOrder = CQZ_FilePath();
        // Later hand-overs still wait: the order's sign-in may run modally.
        OpenOrderFile(order);
    }
    ReleaseHeldHandOvers();
}

bool CQZ_MivoWorkspaceUI::StartHandOverListener(const std::string& path) {
    if (!handOverListener) handOverListener = std::make_unique<platform::CopyDataListener>();
    const std::string where = path.empty() ? platform::CopyDataSocketPath() : path;
    return handOverListener->Start(where, window, kHandOverSocketMessage);
}
