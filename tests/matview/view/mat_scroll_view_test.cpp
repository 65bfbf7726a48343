// The mat view's scroll view asks the main window for the view's content
// size, and the view forwards command ids to the main window unchanged.
#include "mat_input_fixture.h"
#include "matview/view/mat_scroll_view.h"

namespace {

TEST_F(MatInputFixture, ScrollViewReportsTheMatViewsContentSize) {
    CQZ_MivoControlMatScrollView scrollView(&host);
    struct Case {
        double inches;
    } cases[] = {{3}, {12}, {24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inches);
        view.SetMatSize(c.inches, c.inches, MAT_SIZE_LANDSCAPE);
        std::int32_t w = 0, h = 0;
        view.GetContentSize(w, h);
        int sw = -1, sh = -1;
        scrollView.GetContentSize(sw, sh);
        EXPECT_EQ(sw, w);
        EXPECT_EQ(sh, h);
        EXPECT_GT(sw, static_cast<int>(c.inches * 96 * view.zoom));
    }
    // Without a view the size is empty.
    host.view = nullptr;
    int sw = -1, sh = -1;
    scrollView.GetContentSize(sw, sh);
    EXPECT_EQ(sw, 0);
    EXPECT_EQ(sh, 0);
    host.view = &view;
}

TEST_F(MatInputFixture, ForwardCommandReachesTheMainWindowUnchanged) {
    EXPECT_TRUE(view.ForwardCommand(32828));
    EXPECT_FALSE(view.ForwardCommand(0));
    EXPECT_EQ(commands.commandIds, (std::vector<std::uint32_t>{32828, 0}));
    view.commands = nullptr;
    EXPECT_FALSE(view.ForwardCommand(32945));
    view.commands = &commands;
}

}  // namespace
