// The thumbnail pane's activations reaching a real main window: designs go
// onto the current page, a new one each time, and the entry keeps its own.
#include "library/browser/library_workspace.h"

#include <gtest/gtest.h>

#include "library/browser/thumb_pane.h"
#include "library/entries/file_entry.h"
#include "model/object/object.h"
#include "tests/workspace/window/page_commands_fixture.h"

namespace {

struct WindowPaneHost : CQZ_MivoThumbPaneHost {
    explicit WindowPaneHost(CQZ_MivoLibraryWorkspace* workspace) : workspace(workspace) {}
    CQZ_MivoFileEntrySelection& GetSelection() override { return selection; }
    CQZ_MivoLibraryWorkspace* GetWorkspace() override { return workspace; }
    CQZ_MivoFileEntrySelection selection;
    CQZ_MivoLibraryWorkspace* workspace;
};

struct StarEntry : CQZ_MivoFileEntry {
    StarEntry() { kind = MIVO_ENTRY_SVG; }
    CQZ_MivoObject* GetContent(void*) override { return &design; }
    CQZ_MivoObject design;
};

using LibraryWorkspaceTest = PageCommandsTest;

TEST_F(LibraryWorkspaceTest, ActivatedDesignsLandOnTheCurrentPage) {
    CQZ_MivoWorkspaceLibraryTarget target(window_.get());
    EXPECT_EQ(target.GetContentContext(), window_.get());
    WindowPaneHost host(&target);
    CQZ_MivoMyLibraryThumbView_MyLibrary pane(&host);
    ASSERT_TRUE(pane.CreateIn(window_->GetHwnd()));
    StarEntry entry;
    entry.design.name.Assign(u"Star");
    const std::size_t before = Page().root->children.size();
    pane.ActivateEntry(&entry);
    pane.ActivateEntry(&entry);
    ASSERT_EQ(Page().root->children.size(), before + 2);
    for (CQZ_MivoObject* placed : Page().root->children) {
        EXPECT_NE(placed, &entry.design);
        EXPECT_EQ(placed->cutDrawType, 3);
    }
    // A part handed over as an object becomes the page's.
    pane.InsertObject(new CQZ_MivoObject);
    EXPECT_EQ(Page().root->children.size(), before + 3);
    // A project that does not exist opens nothing; the window says so.
    int boxes = 0;
    platform::headless::SetModalHandler([&](platform::HWND box) {
        ++boxes;
        platform::SendMessageW(box, platform::WM_COMMAND, platform::IDOK, 0);
    });
    EXPECT_FALSE(target.OpenProjectFile(CQZ_FilePath(u"/nonexistent/card.mesk")));
    EXPECT_EQ(boxes, 1);
}

}  // namespace
