// The mat view in the main window: a project named at start-up is laid out
// in its own orientation with nothing over the mat's scroll bars, and the
// bars show the shown part of the mat and follow the view however it moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "matview/view/mat_scroll_bars.h"
#include "model/document/data_list.h"
#include "model/document/page_data.h"
#include "platform/winsys/controls/scroll_bar_messages.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "tests/workspace/window/workspace_fixture.h"
#include "workspace/startup/document_services.h"
#include "workspace/startup/startup_callbacks.h"

using namespace platform;

namespace {

// An empty project on a mat of 8 x 4.25 inches, laid out as asked.
bool WriteProject(const std::filesystem::path& file, std::int32_t orientation) {
    PROJECT_DOCUMENT document;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    document.currentPage = document.pages[0].get();
    document.matWidth = 8000;
    document.matHeight = 4250;
    document.orientation = orientation;
    CQZ_MivoMeskV5 writer;
    return writer.Write(testing_support::PathOf(file), &document, MESK_WRITE_NO_PREVIEW);
}

bool Covers(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(WorkspaceWindowTest, AProjectNamedAtStartUpShowsItsOwnOrientation) {
    // The project file versions the reader needs.
    InstallDocumentServices();
    int boxes = 0;
    headless::SetModalHandler([&](HWND box) {
        ++boxes;
        SendMessageW(box, WM_COMMAND, IDOK, 0);
    });
    RecordingWorkspace& w = Create();
    struct Case {
        const char* name;
        std::int32_t orientation;
        bool landscape;
        std::int32_t inchesX, inchesY;  // the mat's whole inches across and down
    };
    const Case cases[] = {
        {"landscape", MAT_HORIZONTAL, true, 8, 5},
        {"portrait", MAT_VERTICAL, false, 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = temp_.path() / (std::string(c.name) + ".mesk5");
        ASSERT_TRUE(WriteProject(file, c.orientation));
        STARTUP_OPEN_REQUEST request;
        request.kind = STARTUP_OPEN_REQUEST::OpenProject;
        request.path = testing_support::PathOf(file);
        w.OpenStartupFiles(request);
        headless::PumpMessages();
        ASSERT_EQ(boxes, 0) << "the project was not read";
        PROJECT_DOCUMENT* document = w.GetCurrentDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(document->orientation, c.orientation);
        EXPECT_EQ(w.matView.landscape, c.landscape);
        EXPECT_EQ(w.matView.matInchesX, c.inchesX);
        EXPECT_EQ(w.matView.matInchesY, c.inchesY);
        // The scroll bars are in sight: the page bar stays hidden.
        HWND pageBar = GetDlgItem(w.GetHwnd(), res::IDC_WORKSPACE_PAGE_BAR);
        EXPECT_FALSE(IsWindowVisible(pageBar) &&
                     Covers(ChildRect(pageBar), ItemRect(res::IDC_WORKSPACE_HSCROLL)));
        w.documents->CloseDocument(document->number);
    }
}

TEST_F(WorkspaceWindowTest, TheMatScrollBarsShowTheShownPartAndFollowTheView) {
    RecordingWorkspace& w = Create();
    ASSERT_NE(OpenDocument(12000, 12000, 0), nullptr);
    CQZ_MivoControlMatUI& view = w.matView;
    HWND across = GetDlgItem(w.GetHwnd(), res::IDC_WORKSPACE_HSCROLL);
    HWND down = GetDlgItem(w.GetHwnd(), res::IDC_WORKSPACE_VSCROLL);
    ASSERT_TRUE(across != nullptr && down != nullptr);
    auto page = [](HWND bar) {
        SCROLLINFO info;
        info.fMask = SIF_PAGE;
        GetScrollInfo(bar, SB_CTL, &info);
        return static_cast<std::int32_t>(info.nPage);
    };
    // Zoomed in about the mat's middle: the mat is larger than the view.
    w.ShowZoom(5.0, 2.0, 1.5);
    std::int32_t rangeX = 0, rangeY = 0;
    view.GetScrollRange(rangeX, rangeY);
    ASSERT_GT(rangeX, 100);
    ASSERT_GT(rangeY, 100);
    EXPECT_EQ(page(across), view.clientWidth);
    EXPECT_EQ(page(down), view.clientHeight);
    EXPECT_EQ(MatScrollBarLimit(across), rangeX);
    EXPECT_EQ(MatScrollBarLimit(down), rangeY);

    struct Case {
        const char* name;
        std::function<void()> move;
        std::int32_t x, y;  // where the view is afterwards
    };
    RECT mat{};
    GetWindowRect(view.GetHwnd(), &mat);
    const POINT centre{(mat.left + mat.right) / 2, (mat.top + mat.bottom) / 2};
    const Case cases[] = {
        {"set by a tool", [&] { w.SetScrollPosition(60, 40); }, 60, 40},
        {"past the end", [&] { w.SetScrollPosition(rangeX + 500, rangeY + 500); }, rangeX, rangeY},
        {"a wheel notch up",
         [&] {
             DIALOG_MESSAGE message{
                 w.GetHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120),
                 MAKELPARAM(static_cast<WORD>(centre.x), static_cast<WORD>(centre.y))};
             w.PreTranslateMessage(message);
         },
         rangeX, rangeY - 10},
        {"a wheel tilted left",
         [&] {
             headless::MouseMove(centre);
             headless::MouseHWheel(-120, centre);
             headless::PumpMessages();
         },
         rangeX - 10, rangeY - 10},
        {"the bar's start",
         [&] { SendMessageW(w.GetHwnd(), WM_HSCROLL, SB_TOP, reinterpret_cast<LPARAM>(across)); },
         0, rangeY - 10},
        {"the bar's end",
         [&] { SendMessageW(w.GetHwnd(), WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(down)); },
         0, rangeY},
        {"a zoom at the start", [&] { w.ShowZoom(5.0, 0.0, 0.0); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.move();
        EXPECT_EQ(view.scrollX, c.x);
        EXPECT_EQ(view.scrollY, c.y);
        EXPECT_EQ(GetScrollPos(across, SB_CTL), c.x);
        EXPECT_EQ(GetScrollPos(down, SB_CTL), c.y);
    }
    // A zoom about the middle moves the bars with the view.
    w.ShowZoom(5.0, 2.0, 1.5);
    EXPECT_GT(view.scrollX, 0);
    EXPECT_EQ(GetScrollPos(across, SB_CTL), view.scrollX);
    EXPECT_EQ(GetScrollPos(down, SB_CTL), view.scrollY);
}



// The window appears without waiting for the mat's window-sized surfaces:
// the mat's first paint makes them at the final size and draws the mat.
TEST_F(WorkspaceWindowTest, TheMatsFirstPaintMakesItsSurfacesAfterTheWindowShows) {
    window_ = std::make_unique<RecordingWorkspace>();
    window_->CreateModeless(MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
    ASSERT_NE(window_->GetHwnd(), nullptr);
    ShowWindow(window_->GetHwnd(), SW_SHOW);
    // The welcome screen covers the mat at start-up; as after opening a
    // project, the mat shows.
    window_->ShowWelcomeScreen(false);
    CQZ_MivoControlMatUI& view = window_->matView;
    ASSERT_TRUE(IsWindowVisible(view.GetHwnd()));
    EXPECT_TRUE(view.SurfacesHeld());
    EXPECT_EQ(view.screenSurface.right, 1);

    UpdateWindow(view.GetHwnd());
    headless::PumpMessages();
    EXPECT_FALSE(view.SurfacesHeld());
    RECT client{};
    GetClientRect(view.GetHwnd(), &client);
    EXPECT_GT(client.right, 100);
    EXPECT_EQ(view.screenSurface.right, client.right);
    EXPECT_EQ(view.screenSurface.bottom, client.bottom);
    // The mat's background is drawn: the view is not left black.
    cairo_surface_t* shown = view.screenSurface.surface;
    ASSERT_NE(shown, nullptr);
    cairo_surface_flush(shown);
    const unsigned char* data = cairo_image_surface_get_data(shown);
    const int stride = cairo_image_surface_get_stride(shown);
    bool drawn = false;
    for (int y = 0; y < client.bottom && !drawn; y += 7) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < client.right && !drawn; x += 7) drawn = (row[x] & 0xFFFFFFu) != 0;
    }
    EXPECT_TRUE(drawn);
}

}  // namespace
