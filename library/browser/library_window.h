#pragma once
// The library window beside the main window: a modeless tool window with
// the tabs "Shapes", "Fonts" and "Projects", each showing one content pane
// under the 28-pixel strip of tabs and the menu button. The main window
// makes it once and shows or hides it; closing it (its close box, Enter or
// Escape) only hides it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "appcontrols/menu_button/menu_button.h"
#include "library/browser/content_pane.h"
#include "library/browser/library_tabs.h"
#include "ui/controls/control_layout.h"
#include "ui/dialogs/dialog.h"
#include "workspace/window/later_subsystems.h"

// The strip of tabs and the menu button take the top of the window.
inline constexpr int kLibraryTabsHeight = 28;

class CQZ_MivoMyLibraryUI : public CQZ_Dialog {
public:
    explicit CQZ_MivoMyLibraryUI(CQZ_MivoLibraryWorkspace* workspace) : workspace(workspace) {}

    virtual bool CreatePanes() { return true; }
    virtual bool Show(bool /*show*/) { return false; }
    virtual bool IsShown() { return false; }
    virtual bool RunPaneMenuCommand(std::uint32_t commandId);
    // Hands a finished download to the pane of its extension.
    virtual bool OnDownloadFinished(const CQZ_FilePath& file, std::uint32_t flags);
    virtual bool ReloadTestFolder();
    const std::vector<CQZ_MivoMyLibraryViewUI*>& GetPanes() const { return panes; }
    CQZ_MivoMyLibraryViewUI* GetCurrentPane() const { return currentPane; }
    virtual bool SelectPane(int index);
    // Bit 0: no automatic refresh while the panes reload.
    virtual bool ReloadPanes(std::uint32_t flags);
    virtual bool ClearPaneResults();
    virtual bool ResetPanes();
    virtual bool ResetFontsPane();
    virtual bool ReloadFontsPane();
    virtual bool ListDesignFileIds(std::vector<std::int32_t>& ids);
    virtual bool ListFontFileIds(std::vector<std::int32_t>& ids);
    virtual bool ReloadProjectsPane();
    virtual bool SelectFont(const FONT_INFO* font);
    CQZ_MivoMyLibraryViewUI_MyLibrary* GetShapesPane() const { return shapesPane; }
    CQZ_MivoMyLibraryViewUI_Fonts* GetFontsPane() const { return fontsPane; }
    CQZ_MivoMyLibraryViewUI_Projects* GetProjectsPane() const { return projectsPane; }
    CQZ_MivoLibraryWorkspace* GetWorkspace() const { return workspace; }

protected:
    std::vector<CQZ_MivoMyLibraryViewUI*> panes;
    CQZ_MivoMyLibraryViewUI* currentPane = nullptr;
    CQZ_MivoLibraryWorkspace* workspace;
    CQZ_MivoMyLibraryViewUI_MyLibrary* shapesPane = nullptr;
    CQZ_MivoMyLibraryViewUI_Projects* projectsPane = nullptr;
    CQZ_MivoMyLibraryViewUI_Fonts* fontsPane = nullptr;
};

class CQZ_MivoMyLibraryDialog : public CQZ_MivoMyLibraryUI, public CQZ_LibraryWindow {
public:
    explicit CQZ_MivoMyLibraryDialog(CQZ_MivoLibraryWorkspace* workspace);
    ~CQZ_MivoMyLibraryDialog() override;

    bool CreatePanes() override;
    bool Show(bool show) override;
    bool IsShown() override;
    bool SelectPane(int index) override;
    // The shown pane's options menu under the button.
    bool ShowPaneMenu(CQZ_MivoMenuButton* button);
    CQZ_MivoMyLibraryViewUI* GetShownPane() const { return shownPane; }

    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnInitDialog() override;
    bool OnClose() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnMouseMove(int x, int y, platform::WPARAM keys) override;
    bool OnDrawItem(platform::WPARAM controlId, platform::DRAWITEMSTRUCT* item) override;

    // The main window's side.
    bool Create(CQZ_Dialog& owner) override;
    CQZ_Dialog* Dialog() override { return this; }
    bool DownloadFinished(const CQZ_FilePath& file, std::uint32_t flags) override {
        return OnDownloadFinished(file, flags);
    }
    bool Reveal(const CQZ_FilePath& file, std::uint32_t flags) override;
    bool ShowFont(const FONT_INFO* font, std::int32_t index) override;
    bool ReloadFonts() override { return ReloadFontsPane(); }

    // The strip asks the window for its panes.
    class Tabs : public CQZ_MivoLibraryTabsOwner {
    public:
        explicit Tabs(CQZ_MivoMyLibraryDialog* window) : window(window) {}
        int GetPaneCount() override;
        std::u16string GetPaneTitle(int index) override;
        int GetCurrentPane() override;
        void SelectPane(int index) override { window->SelectPane(index); }

    private:
        CQZ_MivoMyLibraryDialog* window;
    };

    // The workspace the window made for itself, if any; it outlives the panes.
    std::unique_ptr<CQZ_MivoLibraryWorkspace> ownedWorkspace;
    Tabs tabsOwner{this};
    CQZ_MivoControlMyLibraryTabs tabBar{&tabsOwner};
    CQZ_MivoMenuButton menuButton;
    CONTROL_LAYOUT layout;
    CQZ_MivoMyLibraryViewUI* shownPane = nullptr;
    std::unique_ptr<CQZ_MivoMyLibraryView_MyLibrary> shapes;
    std::unique_ptr<CQZ_MivoMyLibraryView_Projects> projects;
    std::unique_ptr<CQZ_MivoMyLibraryView_Fonts> fonts;
    platform::RECT initialClient{};
    // Hides instead of showing or hiding (while the main window keeps it up).
    bool keepVisible = false;

private:
    static bool OnMenuButton(CQZ_MivoMenuButton* button, void* window);
    // Sizes the shown pane to the client area under the strip.
    void FitShownPane(int width, int height);
};

// Installs the factory that gives the main window its library window.
void InstallLibraryWindow();
