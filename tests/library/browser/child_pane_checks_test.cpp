// The library window's folder panes are child dialogs inside its content
// panes: they get the checks that make sense for a pane, laid out at the
// folder pane's width and a tall and a short height: inside the parent,
// their items inside them, and Tab walking their items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/browser/folder_pane.h"
#include "library/browser/font_pane.h"
#include "model/text/font_info.h"
#include "library/entries/folder_entries.h"
#include "platform/winsys/controls/tree_view_messages.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "tests/dialogs/support/dialog_harness.h"

using namespace platform;

namespace {

struct FolderOwner : CQZ_MivoFolderPaneOwner {
    void ShowFolder(CQZ_MivoFileEntry*) override {}
    void Reload() override {}
    CQZ_MivoFileEntrySelection& GetSelection() override { return selection; }
    void AddToFavorites(CQZ_MivoFileEntry*, bool) override {}
    void ForgetFolder(CQZ_MivoFileEntry*) override {}
    bool ImportFileIntoFolder(const CQZ_FilePath&, CQZ_MivoFileEntry*) override { return false; }
    CQZ_MivoFileEntrySelection selection;
};

struct FontOwner : CQZ_MivoFontPaneOwner {
    void ShowFolder(CQZ_MivoFileEntry*) override {}
    void Reload() override {}
    std::vector<FONT_INFO*> FontsOfSet(int) override { return fonts; }
    void AddFavoriteFont(FONT_INFO*) override {}
    void RemoveFavoriteFont(FONT_INFO*) override {}
    void ApplyFontToSelection(FONT_INFO*, int, std::uint32_t) override {}
    std::vector<FONT_INFO*> fonts;
};

// The content pane gives its folder pane this width, and the height it has.
constexpr int kFolderPaneWidth = 200;
constexpr int kHeights[] = {520, 240};

class LibraryChildPanes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"LibraryChildPanesFrame";
        RegisterClassExW(&wc);
    }
    HWND Frame(int height) {
        frame = CreateWindowExW(0, u"LibraryChildPanesFrame", u"", WS_POPUP | WS_VISIBLE, 0, 0, 600,
                                height, nullptr, nullptr, nullptr, nullptr);
        return frame;
    }
    // Lays the pane out as its content pane does, shows it, then checks it.
    void Check(HWND pane, int height) {
        ASSERT_NE(pane, nullptr);
        MoveWindow(pane, 0, 0, kFolderPaneWidth, height, TRUE);
        ShowWindow(pane, SW_SHOW);
        headless::PumpMessages();
        dialog_harness::ChildPaneChecks(pane);
    }
    void TearDown() override {
        if (frame != nullptr) DestroyWindow(frame);
    }
    HWND frame = nullptr;
};

TEST_F(LibraryChildPanes, DesignsAndProjectsFolderPanes) {
    for (bool projects : {false, true}) {
        for (int height : kHeights) {
            SCOPED_TRACE(std::string(projects ? "projects" : "designs") + " at height " +
                         std::to_string(height));
            FolderOwner owner;
            std::unique_ptr<CQZ_MivoMyLibraryTreeView> pane;
            if (projects)
                pane = std::make_unique<CQZ_MivoMyLibraryTreeView_Projects>(&owner);
            else
                pane = std::make_unique<CQZ_MivoMyLibraryTreeView_MyLibrary>(&owner);
            ASSERT_TRUE(pane->CreateIn(Frame(height)));
            // A plain folder selected: every button that takes the focus is on.
            CQZ_MivoFileEntryFolder folder(u"Cards");
            HTREEITEM item = pane->AddFolderItem(&folder, nullptr);
            SendMessageW(pane->tree.window, TVM_SELECTITEM, TVGN_CARET,
                         reinterpret_cast<LPARAM>(item));
            Check(pane->window, height);
            pane->folders.clear();
            pane.reset();
            DestroyWindow(frame);
            frame = nullptr;
        }
    }
}

TEST_F(LibraryChildPanes, FontListPane) {
    std::vector<std::unique_ptr<FONT_INFO>> fonts;
    FontOwner owner;
    for (const char16_t* name : {u"Alpha", u"Beta", u"Gamma"}) {
        fonts.push_back(std::make_unique<FONT_INFO>());
        fonts.back()->CreateByName(u"DejaVu Sans");
        fonts.back()->name.Assign(name);
        fonts.back()->kind = FONT_KIND_SYSTEM;
        owner.fonts.push_back(fonts.back().get());
    }
    for (int height : kHeights) {
        SCOPED_TRACE("height " + std::to_string(height));
        CQZ_MivoMyLibraryTreeView_Fonts pane(&owner);
        ASSERT_TRUE(pane.CreateIn(Frame(height)));
        pane.Fill(owner.fonts);
        Check(pane.window, height);
        pane.ClearTree();
        DestroyWindow(frame);
        frame = nullptr;
    }
}

}  // namespace
