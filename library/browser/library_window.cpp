/*
 * Runs the library window: a tab strip above the designs, fonts and projects panes, with a menu
 * button for the pane on show. The CQZ_MivoMyLibraryUI methods pass the window layer's requests to
 * the pane concerned, while CQZ_MivoMyLibraryDialog creates, sizes and switches the panes.
 * OnInitDialog calls CreatePanes before anything that needs the pane list, then SelectPane, which
 * keeps currentPane (menu commands) and shownPane (display, mouse, options menu) on the same pane.
 * Closing hides the window, so the panes last until the destructor.
 */
#include "library/browser/library_window.h"

#include <algorithm>

#include "foundation/text/wide_string.h"
#include "library/browser/library_workspace.h"
#include "model/text/font_info.h"
#include "platform/winsys/controls/tree_view_messages.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

// The smallest window the user can size: the three tabs side by side, and
// under the strip the pane's buttons and a row of thumbnails. The layout
// gives the window half the main window's width, narrower than its first
// width on a small screen.
constexpr int kSmallestWidth = 320;
constexpr int kSmallestPaneHeight = 150;

// The dialog numbers of the window and its panes.
constexpr std::uint32_t kLibraryWindowNumber = 2165;
constexpr std::uint32_t kShapesContentPaneNumber = 2181;
constexpr std::uint32_t kFontsContentPaneNumber = 2184;
constexpr std::uint32_t kProjectsContentPaneNumber = 2187;

// The text is copied into a string of its own because the view points into a local that ends with
// this call.
std::u16string LibraryTabTitle(std::uint32_t id) {
    CQZ_String text;
    text.LoadResource(id);
    return std::u16string(text.view());
}

// The text after the file name's last dot, in lower case; empty without one.
std::u16string LowerExtension(const CQZ_FilePath& file) {
    // The name is cut at the last dot, so "Cat.v2.MIVO" gives "mivo" and "Cat." gives an empty
    // string. Only A to Z are lowered, which is enough for the ASCII extensions compared below.
    const std::u16string name = file.GetFileName();
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos) return {};
    std::u16string extension = name.substr(dot + 1);
    for (char16_t& c : extension)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return extension;
}

// The window with the main window as its panes' workspace.
class WorkspaceLibraryWindow : public CQZ_MivoMyLibraryDialog {
public:
    // The base takes the raw pointer first, while target still owns the workspace. Moving the
    // unique_ptr afterwards changes the owner but not the object's address, so the base's pointer
    // stays valid.
    explicit WorkspaceLibraryWindow(std::unique_ptr<CQZ_MivoLibraryWorkspace> target)
        : CQZ_MivoMyLibraryDialog(target.get()) {
        ownedWorkspace = std::move(target);
    }
};

// The returned window owns the workspace adapter made here; the adapter gets the main window as a
// plain pointer.
std::unique_ptr<CQZ_LibraryWindow> MakeWindowFor(CQZ_MivoWorkspaceUI& window) {
    return std::make_unique<WorkspaceLibraryWindow>(
        std::make_unique<CQZ_MivoWorkspaceLibraryTarget>(&window));
}

}  // namespace

// The window layer's requests.

bool CQZ_MivoMyLibraryUI::RunPaneMenuCommand(std::uint32_t commandId) {
    return currentPane != nullptr && currentPane->RunMenuCommand(commandId);
}

// The extension picks the pane: "mivo" and "mivo2" go to the designs, "mesk3" to "mesk6" to the
// projects. Any other file, fonts included, gives false, as does a pane that does not exist yet.
bool CQZ_MivoMyLibraryUI::OnDownloadFinished(const CQZ_FilePath& file, std::uint32_t flags) {
    const std::u16string extension = LowerExtension(file);
    CQZ_MivoMyLibraryViewUI* pane = nullptr;
    if (extension == u"mivo" || extension == u"mivo2") {
        pane = shapesPane;
    } else if (extension == u"mesk3" || extension == u"mesk4" || extension == u"mesk5" ||
               extension == u"mesk6") {
        pane = projectsPane;
    } else {
        return false;
    }
    return pane != nullptr && pane->OnDownloadFinished(file, flags);
}

bool CQZ_MivoMyLibraryUI::ReloadTestFolder() {
    return shapesPane != nullptr && shapesPane->ReloadTestFolder();
}

// Records the pane without touching any window; the dialog's override adds the switch on screen.
// An index outside the list leaves the current pane as it was.
bool CQZ_MivoMyLibraryUI::SelectPane(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= panes.size()) return false;
    currentPane = panes[static_cast<std::size_t>(index)];
    return true;
}

bool CQZ_MivoMyLibraryUI::ReloadPanes(std::uint32_t flags) {
    for (CQZ_MivoMyLibraryViewUI* pane : panes) {
        // Bit 0 of the flags holds automatic refresh off around the pane's own reload. Refresh is
        // switched on again pane by pane, before the next pane's turn.
        if ((flags & 1) != 0) pane->SetAutoRefresh(false);
        pane->Reload();
        if ((flags & 1) != 0) pane->SetAutoRefresh(true);
    }
    return true;
}

bool CQZ_MivoMyLibraryUI::ClearPaneResults() {
    for (CQZ_MivoMyLibraryViewUI* pane : panes) pane->ClearResults();
    return true;
}

// The panes' own results are dropped here, so this is true even for an empty list; ResetFontsPane
// hands its pane's result back.
bool CQZ_MivoMyLibraryUI::ResetPanes() {
    for (CQZ_MivoMyLibraryViewUI* pane : panes) pane->Reset();
    return true;
}

bool CQZ_MivoMyLibraryUI::ResetFontsPane() {
    return fontsPane != nullptr && fontsPane->Reset();
}

bool CQZ_MivoMyLibraryUI::ReloadFontsPane() {
    if (fontsPane == nullptr) return false;
    fontsPane->Reload();
    // The current font is selected after the reload so that it is looked up in the new list.
    // Whether it was found does not change the result.
    if (workspace != nullptr) fontsPane->SelectFont(workspace->CurrentFont());
    return true;
}

bool CQZ_MivoMyLibraryUI::ListDesignFileIds(std::vector<std::int32_t>& ids) {
    return shapesPane != nullptr && shapesPane->ListFileIds(ids);
}

bool CQZ_MivoMyLibraryUI::ListFontFileIds(std::vector<std::int32_t>& ids) {
    return fontsPane != nullptr && fontsPane->ListFileIds(ids);
}

bool CQZ_MivoMyLibraryUI::ReloadProjectsPane() {
    if (projectsPane == nullptr) return false;
    projectsPane->Reload();
    return true;
}

bool CQZ_MivoMyLibraryUI::SelectFont(const FONT_INFO* font) {
    return fontsPane != nullptr && fontsPane->SelectFont(font);
}

// The window.

CQZ_MivoMyLibraryDialog::CQZ_MivoMyLibraryDialog(CQZ_MivoLibraryWorkspace* workspace)
    : CQZ_MivoMyLibraryUI(workspace) {}

// The plain pointers are cleared before the unique_ptrs that own the panes, so none of them is
// left pointing at a pane already destroyed.
CQZ_MivoMyLibraryDialog::~CQZ_MivoMyLibraryDialog() {
    // The panes' windows go before the window that holds them.
    panes.clear();
    currentPane = shownPane = nullptr;
    shapesPane = nullptr;
    fontsPane = nullptr;
    projectsPane = nullptr;
    shapes.reset();
    fonts.reset();
    projects.reset();
}

// A pane that exists is kept and the list is assigned afresh, so a second call adds no duplicates.
// The list order is the tab order, and Reveal relies on it: 0 designs, 1 fonts, 2 projects.
bool CQZ_MivoMyLibraryDialog::CreatePanes() {
    if (!shapes) shapes = std::make_unique<CQZ_MivoMyLibraryView_MyLibrary>(this, workspace, LibraryTabTitle(res::IDS_LIBRARY_TAB_SHAPES));
    if (!fonts) fonts = std::make_unique<CQZ_MivoMyLibraryView_Fonts>(this, workspace, LibraryTabTitle(res::IDS_PROJECT_INFO_FONTS));
    if (!projects) projects = std::make_unique<CQZ_MivoMyLibraryView_Projects>(this, workspace, LibraryTabTitle(res::IDS_LIBRARY_TAB_PROJECTS));
    shapesPane = shapes.get();
    fontsPane = fonts.get();
    projectsPane = projects.get();
    panes = {shapesPane, fontsPane, projectsPane};
    shownPane = shapesPane;
    return true;
}

bool CQZ_MivoMyLibraryDialog::Create(CQZ_Dialog& owner) {
    return CreateModeless(MAKEINTRESOURCEW(res::IDD_MY_LIBRARY), owner.GetHwnd(), kLibraryWindowNumber);
}

bool CQZ_MivoMyLibraryDialog::OnInitDialog() {
    tabBar.AttachToDlgItem(res::IDC_LIBRARY_TABS, window, dialogNumber);
    menuButton.AttachToDlgItem(res::IDC_LIBRARY_MENU_BUTTON, window, dialogNumber);
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    CreatePanes();
    struct PANE {
        CQZ_MivoMyLibraryViewUI* pane;
        std::uint32_t templateId, number;
    };
    const PANE made[] = {{shapesPane, res::IDD_LIBRARY_PANE_SHAPES, kShapesContentPaneNumber},
                         {fontsPane, res::IDD_LIBRARY_PANE_FONTS, kFontsContentPaneNumber},
                         {projectsPane, res::IDD_LIBRARY_PANE_PROJECTS, kProjectsContentPaneNumber}};
    for (const PANE& p : made) {
        const RECT rect{0, kLibraryTabsHeight, width, kLibraryTabsHeight + height};
        // A pane without a window stays listed; it shows nothing.
        p.pane->CreateIn(this, p.templateId, rect, p.number);
        if (p.pane->window != nullptr) ShowWindow(p.pane->window, SW_HIDE);
    }
    menuButton.prepareCallback = &CQZ_MivoMyLibraryDialog::OnMenuButton;
    menuButton.prepareUser = this;
    // OnSize measures growth against this first client area.
    initialClient = client;
    // A drag or a window manager stops at the tabs and a row of thumbnails
    // under them instead of folding the window to a line.
    RECT frame{};
    GetWindowRect(window, &frame);
    // A window that starts narrower than the limit keeps its own width as the minimum: a first
    // width of 300 gives 300, one of 500 gives 320.
    minimumWidth = std::min<int>(frame.right - frame.left, kSmallestWidth);
    // The frame's height less the client height is what the border and caption take. With a frame
    // of 440 and a client of 400 that is 40, so the minimum is 40 + 150 plus the tab strip.
    minimumHeight = (frame.bottom - frame.top) - height + kLibraryTabsHeight + kSmallestPaneHeight;
    AddControlLayoutEntry(layout, &tabBar, false, false, true, false);
    AddControlLayoutEntry(layout, &menuButton, true, false, false, false);
    SelectPane(0);
    // SelectPane leaves visibility alone while keepVisible is set, so the first pane is shown here
    // in either case.
    if (shownPane != nullptr && shownPane->window != nullptr) ShowWindow(shownPane->window, SW_SHOW);
    return true;
}

// The result is ShowWindow's, which tells whether the window was visible before the call: showing
// a hidden window gives false. With keepVisible set nothing changes and the result is true.
bool CQZ_MivoMyLibraryDialog::Show(bool show) {
    if (keepVisible) return true;
    if (window == nullptr) return false;
    return ShowWindow(window, show ? SW_SHOW : SW_HIDE) != 0;
}

bool CQZ_MivoMyLibraryDialog::IsShown() {
    return window != nullptr && IsWindowVisible(window) != 0;
}

void CQZ_MivoMyLibraryDialog::FitShownPane(int width, int height) {
    if (shownPane == nullptr || shownPane->window == nullptr) return;
    const int paneHeight = std::max(height - kLibraryTabsHeight, 0);
    // Only the size changes: the pane keeps the place under the tabs that it was created at. The
    // height was held at 0 or more for a window shorter than the tab strip.
    SetWindowPos(shownPane->window, nullptr, 0, 0, width, paneHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    shownPane->OnSize(width, paneHeight);
}

bool CQZ_MivoMyLibraryDialog::SelectPane(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= panes.size()) return false;
    CQZ_MivoMyLibraryViewUI* pane = panes[static_cast<std::size_t>(index)];
    currentPane = pane;
    // Picking the pane already on show skips the hiding, so it does not flicker.
    if (shownPane != nullptr && shownPane != pane && shownPane->window != nullptr && !keepVisible)
        ShowWindow(shownPane->window, SW_HIDE);
    shownPane = pane;
    RECT client{};
    GetClientRect(window, &client);
    // The window may have been resized while this pane was hidden, and OnSize fits the shown pane
    // alone, so the pane is fitted now, before it appears.
    FitShownPane(client.right - client.left, client.bottom - client.top);
    if (pane->window != nullptr && !keepVisible) ShowWindow(pane->window, SW_SHOW);
    if (tabBar.window != nullptr) tabBar.Present();
    return true;
}

bool CQZ_MivoMyLibraryDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    if (message.message == WM_DRAWITEM && message.wParam == res::IDC_LIBRARY_MENU_BUTTON &&
        message.lParam != 0)
        menuButton.DrawButton(*reinterpret_cast<DRAWITEMSTRUCT*>(message.lParam));
    return CQZ_Dialog::PreTranslateMessage(message);
}

bool CQZ_MivoMyLibraryDialog::OnDrawItem(WPARAM controlId, DRAWITEMSTRUCT* item) {
    // Drawn on its way through PreTranslateMessage.
    if (controlId == res::IDC_LIBRARY_MENU_BUTTON) return true;
    return CQZ_Dialog::OnDrawItem(controlId, item);
}

// Hides instead of destroying, and does not call the base class; the panes stay ready for the next
// Show.
bool CQZ_MivoMyLibraryDialog::OnClose() {
    if (!keepVisible && window != nullptr) ShowWindow(window, SW_HIDE);
    return true;
}

bool CQZ_MivoMyLibraryDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // Enter and Escape hide the window as its close box does: the main
    // window keeps it for the Library command, its layout and the downloads.
    const std::uint32_t id = commandId & 0xFFFF;
    if (id == IDOK || id == IDCANCEL) return OnClose();
    return CQZ_Dialog::OnCommand(commandId, message);
}

bool CQZ_MivoMyLibraryDialog::OnSize(int width, int height) {
    // Growth since the first layout: a client 600 wide at first and now 700 gives 100. Below the
    // first size the result is negative and is held at 0, so the controls stay at their first
    // layout.
    const int dx = initialClient.left + width - initialClient.right;
    const int dy = initialClient.top + height - initialClient.bottom;
    ApplyControlLayout(layout, std::max(dx, 0), std::max(dy, 0));
    FitShownPane(width, height);
    if (tabBar.window != nullptr) tabBar.Present();
    return false;
}

bool CQZ_MivoMyLibraryDialog::OnMouseMove(int x, int y, WPARAM keys) {
    return shownPane != nullptr && shownPane->OnMouseMove(x, y, keys);
}

bool CQZ_MivoMyLibraryDialog::ShowPaneMenu(CQZ_MivoMenuButton* button) {
    if (shownPane == nullptr) return false;
    shownPane->ShowOptionsMenu(button != nullptr ? button->window : nullptr);
    return true;
}

// The pointer is the prepareUser set in OnInitDialog, stored from this same class, which is what
// makes the cast back valid.
bool CQZ_MivoMyLibraryDialog::OnMenuButton(CQZ_MivoMenuButton* button, void* window) {
    static_cast<CQZ_MivoMyLibraryDialog*>(window)->ShowPaneMenu(button);
    return true;
}

bool CQZ_MivoMyLibraryDialog::Reveal(const CQZ_FilePath& file, std::uint32_t) {
    CQZ_FilePath folder = file;
    // A file is looked for by the folder that holds it, since the trees list folders; a folder is
    // looked for itself.
    if (!file.IsFolder()) file.GetFolderPath(folder);
    const std::pair<int, CQZ_MivoMyLibraryViewUI_Folders*> kinds[] = {{0, shapesPane},
                                                                       {2, projectsPane}};
    for (const auto& [index, pane] : kinds) {
        if (pane == nullptr || pane->treePane.tree.window == nullptr) continue;
        CQZ_MivoFileEntry* found = nullptr;
        HTREEITEM item = pane->treePane.tree.FindItemOfPath(folder, nullptr, &found);
        if (item == nullptr) continue;
        SelectPane(index);
        // The selection is cleared first because a tree view sends no selection change when the
        // item is already selected, and the pane would then not react.
        SendMessageW(pane->treePane.tree.window, TVM_SELECTITEM, TVGN_CARET, 0);
        SendMessageW(pane->treePane.tree.window, TVM_SELECTITEM, TVGN_CARET,
                     reinterpret_cast<LPARAM>(item));
        return true;
    }
    return false;
}

// Leaves the tabs as they are. The no-apply mark has to come off whether or not the font is found,
// so no return may be put between the two SetNoApply calls.
bool CQZ_MivoMyLibraryDialog::ShowFont(const FONT_INFO* font, std::int32_t) {
    if (fontsPane == nullptr || font == nullptr) return false;
    // Showing the font is not choosing it again for the selection.
    fontsPane->SetNoApply(true);
    const bool shown = fontsPane->SelectFont(font);
    fontsPane->SetNoApply(false);
    return shown;
}

int CQZ_MivoMyLibraryDialog::Tabs::GetPaneCount() { return static_cast<int>(window->GetPanes().size()); }

std::u16string CQZ_MivoMyLibraryDialog::Tabs::GetPaneTitle(int index) {
    const auto& panes = window->GetPanes();
    if (index < 0 || static_cast<std::size_t>(index) >= panes.size()) return {};
    return panes[static_cast<std::size_t>(index)]->GetTitle();
}

// The position in the pane list, or -1 while no pane has been selected.
int CQZ_MivoMyLibraryDialog::Tabs::GetCurrentPane() {
    const auto& panes = window->GetPanes();
    const auto at = std::find(panes.begin(), panes.end(), window->GetCurrentPane());
    return at == panes.end() ? -1 : static_cast<int>(at - panes.begin());
}

// Registers the function alone; a window is made when the factory is called.
void InstallLibraryWindow() { SetLibraryWindowFactory(&MakeWindowFor); }
