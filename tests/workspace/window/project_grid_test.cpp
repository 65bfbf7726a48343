// The project grids of the welcome page and the recovered projects: columns
// for a width (none under 132 pixels, with nothing drawn and nothing hit),
// the cell under a point with the gaps counted to the cell before them, the
// newest recent project first, the fitting of previews, and a missing
// recovery folder.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/prefs/preferences.h"
#include "foundation/prefs/recent_projects.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/panels/sidebar/section_pictures.h"
#include "foundation/files/cloud_drive_file_data.h"
#include "workspace/window/cloud_drive_services.h"
#include "workspace/window/project_thumbs.h"
#include "workspace/window/recovered_docs.h"
#include "workspace/window/welcome_page.h"

namespace {

using namespace platform;

// A width gives (width - 16) / 116 whole columns: 16 pixels of left margin, then 116 for each cell
// with its gap. The cases sit on both sides of each step: 131 is one short of 16 + 116 and gives
// none, 247 still gives one, 248 gives two.
TEST(ProjectGridTest, ColumnsNeedSixteenPixelsAndACellOf116) {
    const std::pair<int, int> cases[] = {{0, 0},   {131, 0}, {132, 1},
                                         {247, 1}, {248, 2}, {16 + 3 * 116, 3}};
    for (const auto& [width, columns] : cases) EXPECT_EQ(ProjectGridColumns(width), columns) << width;
}

// Each axis drops the 16 pixel margin and divides by 116, so x = 131 is still column 0 and x = 132
// is column 1. The index is row * columns + column, as for (20, 137) with 3 columns: row 1, column
// 0, cell 3. A result at or past count gives -1, and so does a column past the last, which would
// otherwise run on into the next row. A negative x needs a check of its own, because -17 / 116
// truncates to 0 in C++.
TEST(ProjectGridTest, APointPicksTheCellWhoseCornerOrGapItIsIn) {
    struct CASE {
        int x, y, columns, count, cell;
    };
    const CASE cases[] = {
        {0, 0, 3, 5, 0},                // the margin belongs to the first cell
        {15, 15, 3, 5, 0},              //
        {16 + 100 + 15, 20, 3, 5, 0},   // the gap right of the first cell
        {16 + 116, 20, 3, 5, 1},        // the second cell's corner
        {20, 16 + 116 + 5, 3, 5, 3},    // second row
        {16 + 2 * 116, 16 + 116, 3, 5, -1},  // past the items
        {16 + 3 * 116, 20, 3, 5, -1},   // past the columns
        {-1, 20, 3, 5, -1},             // outside
        {20, 20, 0, 5, -1},             // no column: no cell
    };
    for (const CASE& c : cases)
        EXPECT_EQ(ProjectGridCellAt(c.x, c.y, c.columns, c.count), c.cell) << c.x << "," << c.y;
}

// The longer side is brought down to 100 and the other follows in proportion: 200x50 is halved to
// 100x25. Smaller previews are not enlarged. 1000x1 would scale to a height of 0.1, and the result
// must still be 1, so that a thin preview keeps a row to draw.
TEST(ProjectGridTest, WideOrTallPreviewsAreReducedToTheCellOthersKeepTheirSize) {
    struct CASE {
        std::uint32_t width, height, fitWidth, fitHeight;
    };
    const CASE cases[] = {
        {200, 50, 100, 25}, {80, 60, 80, 60}, {50, 200, 25, 100}, {100, 100, 100, 100},
        {300, 300, 100, 100}, {1000, 1, 100, 1},
    };
    for (const CASE& c : cases) {
        std::uint32_t width = c.width, height = c.height;
        // Both arguments are read and overwritten in place, hence the local copies of the const
        // case.
        FitProjectPreview(width, height);
        EXPECT_EQ(width, c.fitWidth) << c.width << "x" << c.height;
        EXPECT_EQ(height, c.fitHeight) << c.width << "x" << c.height;
    }
}

// Gives each test a visible host window with one grid child in it, and files on disk for the grid
// to name. A test attaches its grid object to the child through the host and the control id 77.
class ProjectGridWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The child below is created by its class name, so the class has to be registered first.
        RegisterProjectThumbsClasses();
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = u"ProjectGridHost";
        RegisterClassExW(&wc);
        host = CreateWindowExW(0, u"ProjectGridHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(host, nullptr);
        // 120 pixels is under the 132 that one column needs, so a grid starts with no columns;
        // tests that want cells widen the child with MoveWindow first. The id goes in the menu
        // parameter, as Win32 has it for child windows.
        item = CreateWindowExW(0, kWelcomeThumbsClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, 120, 300,
                               host, reinterpret_cast<HMENU>(std::uintptr_t{77}),
                               GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(item, nullptr);
    }
    void TearDown() override {
        // Destroying the host destroys the grid child with it. The host is null if SetUp stopped
        // before creating it.
        if (host != nullptr) DestroyWindow(host);
        // The recent list is global to the process; entries left in it would name files of a
        // deleted temporary folder in the next test.
        CQZ_Preferences::Global().recentProjects.Destroy();
    }
    // Empty files the recent list can name.
    std::vector<CQZ_FilePath> MakeFiles(int count) {
        std::vector<CQZ_FilePath> paths;
        for (int i = 0; i < count; ++i) {
            const std::filesystem::path file = temp_.path() / ("p" + std::to_string(i) + ".mesk5");
            // The temporary stream closes at the end of the statement, so the file is complete on
            // disk before its path is handed out.
            std::ofstream(file) << "x";
            paths.push_back(testing_support::PathOf(file));
        }
        return paths;
    }

    testing_support::TempDir temp_;
    HWND host = nullptr;
    HWND item = nullptr;
};

TEST_F(ProjectGridWindowTest, UnderOneColumnNothingIsDrawnAndNothingIsHit) {
    CQZ_ProjectThumbs grid;
    ASSERT_TRUE(grid.Attach(host, 77));
    CQZ_FilePathList paths;
    for (const CQZ_FilePath& path : MakeFiles(3)) paths.push_back(new CQZ_FilePath(path));
    grid.SetFiles(paths);
    // The caller's paths go away before the grid is hit or drawn, so the test relies on SetFiles
    // not keeping these pointers.
    DeleteFilePathList(paths);
    EXPECT_EQ(grid.HitTest(20, 20), -1);
    // Without columns there are no rows to add up, and only the 16 pixel margin is left.
    EXPECT_EQ(grid.ContentHeight(), 16);
    // RDW_UPDATENOW paints before the call returns, so the capture below doesn't show a stale
    // window.
    RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    headless::PumpMessages();
    cairo_surface_t* picture = headless::CaptureWindow(host);
    ASSERT_NE(picture, nullptr);
    // Cairo wants pending drawing flushed before the pixels are read directly.
    cairo_surface_flush(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    int other = 0;
    // Only the child's 120x300 area is counted; the rest of the capture belongs to the host.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 120; ++x) {
            // The stride is in bytes, so the row is added before the cast, and x then steps in
            // whole pixels.
            const auto* p = reinterpret_cast<const std::uint32_t*>(data + y * stride) + x;
            // The mask drops the top byte, which holds alpha or nothing, and compares the colour
            // alone.
            if ((*p & 0xFFFFFF) != 0xFFFFFF) ++other;
        }
    cairo_surface_destroy(picture);
    EXPECT_EQ(other, 0) << "the grid drew more than its white background";
    // Widened to one column, the first cell is there.
    MoveWindow(item, 0, 0, 140, 300, true);
    // Nothing is attached or set again: the hit test has to follow the child's present width, 140.
    EXPECT_EQ(grid.HitTest(20, 20), 0);
}

TEST_F(ProjectGridWindowTest, TheNewestRecentProjectTakesTheFirstCellAndAClickOpensIt) {
    CQZ_RecentProjectList& recent = CQZ_Preferences::Global().recentProjects;
    recent.Destroy();
    const std::vector<CQZ_FilePath> files = MakeFiles(5);
    // The preferences' list keeps the newest last.
    for (const CQZ_FilePath& file : files)
        recent.entries.push_back(std::make_unique<CQZ_FilePath>(file));
    // One that is gone leaves the list.
    recent.entries.push_back(
        std::make_unique<CQZ_FilePath>(testing_support::PathOf(temp_.path() / "gone.mesk5")));
    MoveWindow(item, 0, 0, 16 + 3 * 116, 300, true);
    CQZ_MivoControlWelcomeRecentThumbs grid(nullptr);
    std::vector<int> opened;
    grid.onOpen = [&](int index) { opened.push_back(index); };
    ASSERT_TRUE(grid.Attach(host, 77));
    // Rebuild drops the missing file from the preferences' list as well as from the grid, so both
    // counts below are 5 out of 6 entries.
    grid.Rebuild();
    ASSERT_EQ(grid.files.size(), 5u);
    EXPECT_EQ(recent.Count(), 5);
    EXPECT_EQ(grid.files[0]->GetPath(), files[4].GetPath());
    // The list's first entry: the second cell of the second row.
    EXPECT_EQ(grid.HitTest(16 + 116 + 50, 16 + 116 + 50), 4);
    EXPECT_EQ(grid.files[4]->GetPath(), files[0].GetPath());
    // One click opens; the gap right of the first cell is the first cell.
    SendMessageW(item, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(16 + 100 + 10, 20));
    SendMessageW(item, WM_LBUTTONUP, 0, MAKELPARAM(16 + 100 + 10, 20));
    // Exactly one opening for the press and release together. x = 126 is past the 100 pixel
    // picture but before 132, where the second cell starts.
    EXPECT_EQ(opened, std::vector<int>{0});
    // The pointed project's path goes to the text line.
    std::u16string shown = u"none";
    grid.onHover = [&](const std::u16string& text) { shown = text; };
    // y = 152 is in row 1 and x = 20 in column 0, so this is cell 3; in newest-first order that is
    // files[4 - 3].
    SendMessageW(item, WM_MOUSEMOVE, 0, MAKELPARAM(20, 16 + 116 + 20));
    EXPECT_EQ(shown, files[1].GetPath());
    // Column 2 of row 1 would be cell 5, past the five items, so the text is cleared rather than
    // left on the last path.
    SendMessageW(item, WM_MOUSEMOVE, 0, MAKELPARAM(16 + 2 * 116 + 20, 16 + 116 + 20));
    EXPECT_EQ(shown, u"");
}

TEST_F(ProjectGridWindowTest, PicturesWithThePointedCellInBlue) {
    // The 20 pixels beyond three columns are too few for a fourth.
    MoveWindow(item, 0, 0, 16 + 3 * 116 + 20, 300, true);
    CQZ_ProjectThumbs grid;
    ASSERT_TRUE(grid.Attach(host, 77));
    CQZ_FilePathList paths;
    for (const CQZ_FilePath& path : MakeFiles(5)) paths.push_back(new CQZ_FilePath(path));
    grid.SetFiles(paths);
    DeleteFilePathList(paths);
    // Points at cell 1 before the picture is taken: (162 - 16) / 116 is 1, in row 0.
    SendMessageW(item, WM_MOUSEMOVE, 0, MAKELPARAM(16 + 116 + 30, 30));
    section_pictures::ExpectPictures(host, "project_grid");
}

// A cloud drive's service that records what it was asked and answers as set.
class FakeCloudService : public CQZ_CloudDriveService, public CQZ_CloudDriveServices {
public:
    CQZ_CloudDriveService* ServiceFor(const CQZ_FilePath&) override { return this; }
    bool CanFetchNow() override { return connected; }
    void StartDownload(const CQZ_FilePath& entry, HWND,
                       std::function<void(bool, const CQZ_FilePath&)> done) override {
        calls.push_back("download " + entry.GetPathUtf8());
        // Answers before StartDownload returns, so the test can check results without waiting. The
        // local path is passed on failure too; the receiver must go by the flag.
        done(fetches, local);
    }
    void SetPendingAction(int action) override {
        calls.push_back("pending " + std::to_string(action));
    }
    void StartConnect(HWND) override { calls.push_back("connect"); }
    bool connected = true;
    bool fetches = true;
    CQZ_FilePath local;
    std::vector<std::string> calls;
};

// Records the path and flags of each opening instead of loading a project.
class OpeningWelcome : public CQZ_MivoWelcomeUI {
public:
    OpeningWelcome() : CQZ_MivoWelcomeUI(nullptr) {}
    bool OpenProject(const CQZ_FilePath& path, std::int32_t flags) override {
        opened.push_back(path.GetPathUtf8() + " " + std::to_string(flags));
        return true;
    }
    std::vector<std::string> opened;
};

TEST_F(ProjectGridWindowTest, ACloudEntryIsFetchedByItsServiceOrWaitsForItToConnect) {
    const std::vector<CQZ_FilePath> files = MakeFiles(2);
    CQZ_FilePath cloud(files[0]);
    cloud.dropBox = new CQZ_DropBoxFileData;
    FakeCloudService service;
    service.local = files[1];
    OpeningWelcome welcome;
    std::vector<std::u16string> boxes;
    // Answers message boxes by noting their text and clicking OK, since the failed fetch shows one
    // in the middle of OpenEntry.
    headless::SetModalHandler([&](HWND modal) {
        char16_t text[256] = {};
        GetWindowTextW(GetDlgItem(modal, 0xFFFF), text, 256);
        boxes.push_back(text);
        SendMessageW(GetDlgItem(modal, IDOK), BM_CLICK, 0, 0);
    });
    // No services: nothing happens.
    welcome.recentThumbs.OpenEntry(cloud);
    EXPECT_TRUE(welcome.opened.empty());
    SetCloudDriveServices(&service);
    // A local entry opens as it is.
    welcome.recentThumbs.OpenEntry(files[1]);
    // Fetched: the local copy opens; a failed fetch says so.
    welcome.recentThumbs.OpenEntry(cloud);
    service.fetches = false;
    welcome.recentThumbs.OpenEntry(cloud);
    // Not connected: remembered while the service connects.
    service.connected = false;
    welcome.recentThumbs.OpenEntry(cloud);
    // The service and the handler's captures are locals of this test, so both global hooks are
    // cleared before the checks, where an ASSERT could return early.
    SetCloudDriveServices(nullptr);
    headless::SetModalHandler(nullptr);
    const std::string local = files[1].GetPathUtf8();
    // One opening for the local entry and one for the successful fetch; the failed and the
    // unconnected attempts add none.
    EXPECT_EQ(welcome.opened, (std::vector<std::string>{local + " 0", local + " 0"}));
    // The local entry asks the service nothing. Without a connection no download is tried, and the
    // pending action is set before connecting starts.
    EXPECT_EQ(service.calls,
              (std::vector<std::string>{"download " + files[0].GetPathUtf8(),
                                        "download " + files[0].GetPathUtf8(), "pending 3",
                                        "connect"}));
    EXPECT_EQ(boxes, std::vector<std::u16string>{u"Failed to download file"});
    ASSERT_NE(welcome.recentThumbs.waitingEntry, nullptr);
    // What waits is the cloud entry itself, not the local copy from the earlier fetch.
    EXPECT_EQ(welcome.recentThumbs.waitingEntry->GetPathUtf8(), files[0].GetPathUtf8());
}

TEST_F(ProjectGridWindowTest, AMissingRecoveryFolderGivesAnEmptyGrid) {
    CQZ_MivoControlRecoveredDocsThumbs grid(nullptr);
    // The folder is never created, and this grid is never attached to a window, so the hit test
    // must also cope with having neither files nor a control.
    grid.FindRecoveredFiles(testing_support::PathOf(temp_.path() / "Recovery"));
    EXPECT_TRUE(grid.files.empty());
    EXPECT_EQ(grid.HitTest(20, 20), -1);
}

}  // namespace
