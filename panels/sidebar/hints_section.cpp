/*
 * Shows local HTML hint pages in an embedded browser, with home, back and forward buttons.
 * Initialisation builds two tables of file names by page number, one for the user's language and
 * one without a language suffix. ShowHintPage looks in the first and falls back to the second. The
 * browser can be null, so it is tested before use.
 */
#include "panels/sidebar/hints_section.h"

#include <algorithm>

#include "foundation/files/program_folders.h"
#include "foundation/prefs/preferences.h"
#include "panels/sidebar/prop_groups.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

// The page names, by page number.
constexpr const char16_t* kHintPageNames[] = {
    u"index", u"select_objects", u"edit_shapes",       u"drawing",
    u"add_text", u"zoom_in",     u"zoom_out",          u"hand_tool",
    u"transform_objects", u"weld", u"import",          u"trace_image"};

}  // namespace

CQZ_MivoPropertiesSectionUI4Hints::CQZ_MivoPropertiesSectionUI4Hints(CQZ_MivoPropertiesUI4* owner)
    : CQZ_MivoPropertiesSectionUI4(owner, PROP_ENTRY_HINTS), browser(CreateWebBrowserControl()) {
    preferredHeight = 100;
}

CQZ_MivoPropertiesSectionUI4Hints::~CQZ_MivoPropertiesSectionUI4Hints() {
    ClearControlLayout(layout);
}

std::uint32_t CQZ_MivoPropertiesSectionUI4Hints::TemplateId() const {
    return res::IDD_PROP_HINTS;
}

bool CQZ_MivoPropertiesSectionUI4Hints::OnInitDialog() {
    // Measured before any resizing, as OnSize works out its differences from this size.
    GetClientRect(window, &referenceClient);
    CreateSectionControls();
    // The browser's window is looked up after CreateSectionControls, which attaches it to the
    // dialog.
    if (browser && browser->GetWindow() != nullptr) {
        // Keeps its left and top, grows with the section.
        CreateControlPlaceholder(layout, browser->GetWindow(), false, true, true);
    }
    InitSectionControls();
    return true;
}

bool CQZ_MivoPropertiesSectionUI4Hints::CreateSectionControls() {
    RECT client{};
    // Replaces the constructor's 100 with the height of the dialog as created; a client area
    // starts at 0, so bottom is the height.
    if (window != nullptr && GetClientRect(window, &client)) preferredHeight = client.bottom;
    homeButton.AttachToDlgItem(res::IDC_HINTS_HOME, window, DialogNumber());
    backButton.AttachToDlgItem(res::IDC_HINTS_BACK, window, DialogNumber());
    forwardButton.AttachToDlgItem(res::IDC_HINTS_FORWARD, window, DialogNumber());
    if (browser) browser->AttachToDlgItem(res::IDC_HINTS_BROWSER, window);
    return true;
}

bool CQZ_MivoPropertiesSectionUI4Hints::InitSectionControls() {
    homeButton.SetIconById(res::IDI_HINTS_HOME);
    backButton.SetIconById(res::IDI_HINTS_BACK);
    forwardButton.SetIconById(res::IDI_HINTS_FORWARD);
    hintsFolder = GetHintPagesFolder({u"Hints"});
    BuildPageTables(CQZ_Preferences::Global().lang_code);
    // Just records the page; no file is opened until ShowHintPage is called.
    currentPage = HINT_PAGE_INDEX;
    return true;
}

// The page number is the position in kHintPageNames, so reordering the names changes what each
// number opens. With language "DE", page 4 becomes "add_text_DE.html" in one table and
// "add_text.html" in the other. With "EN" or no language, both tables hold the same names.
void CQZ_MivoPropertiesSectionUI4Hints::BuildPageTables(const CQZ_String& languageCode) {
    localizedPages.clear();
    plainPages.clear();
    const bool translated = !languageCode.IsEmpty() && languageCode.view() != u"EN";
    for (std::int32_t page = 0; page < static_cast<std::int32_t>(std::size(kHintPageNames));
         ++page) {
        const std::u16string name = kHintPageNames[page];
        const std::u16string localized =
            translated ? name + u"_" + std::u16string(languageCode.view()) + u".html"
                       : name + u".html";
        localizedPages[page] = std::make_unique<CQZ_String>(localized.c_str());
        plainPages[page] = std::make_unique<CQZ_String>((name + u".html").c_str());
    }
}

bool CQZ_MivoPropertiesSectionUI4Hints::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId & 0xFFFF) {
    case res::IDC_HINTS_BACK:
        if (browser) browser->GoBack();
        return true;
    case res::IDC_HINTS_FORWARD:
        if (browser) browser->GoForward();
        return true;
    case res::IDC_HINTS_HOME: ShowHintPage(HINT_PAGE_INDEX, true); return true;
    default: return false;
    }
}

bool CQZ_MivoPropertiesSectionUI4Hints::OnSize(int width, int height) {
    // Passes the change since the dialog was created, not since the last resize: 260 wide against
    // an original 200 gives 60.
    ApplyControlLayout(layout, width - (referenceClient.right - referenceClient.left),
                       height - (referenceClient.bottom - referenceClient.top));
    return false;
}

void CQZ_MivoPropertiesSectionUI4Hints::FitToContainer() {
    if (window == nullptr) return;
    HWND container = GetParent(window);
    RECT area{};
    if (container == nullptr || !GetClientRect(container, &area)) return;
    MoveWindow(window, 0, 0, area.right - area.left, area.bottom - area.top, true);
}

bool CQZ_MivoPropertiesSectionUI4Hints::OpenPageFile(
    const std::map<std::int32_t, std::unique_ptr<CQZ_String>>& table, std::int32_t page) {
    const auto found = table.find(page);
    if (found == table.end() || found->second == nullptr) return false;
    CQZ_FilePath path;
    BuildFilePathInFolder(path, found->second->c_str(), hintsFolder);
    // A missing file returns false, which lets ShowHintPage try its other table.
    if (path.IsEmpty() || !path.Exists()) return false;
    if (browser) browser->OpenLocalFileInBrowser(path);
    return true;
}

bool CQZ_MivoPropertiesSectionUI4Hints::ShowHintPage(std::int32_t page, bool force) {
    if (localizedPages.find(page) == localizedPages.end()) return false;
    // Stored before the enabled test, so a disabled section still remembers the page asked for. It
    // then returns true without opening anything, unless force is set, as the home button does.
    currentPage = page;
    if (!force && !IsSectionEnabled()) return true;
    if (OpenPageFile(localizedPages, page)) return true;
    return OpenPageFile(plainPages, page);
}
