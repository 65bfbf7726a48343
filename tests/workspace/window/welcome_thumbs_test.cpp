// The welcome screen as the user sees it: the page between the quick bar and
// the status bar at every window size; the project cells show the preview a
// saved project carries; the recovered projects' cells find the recovery
// folder's files themselves.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "foundation/files/app_folders.h"
#include "foundation/prefs/recent_projects.h"
#include "geometry/units.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "platform/winsys/dialog.h"
#include "projectfile/choice/mesk_choice.h"
#include "support/file_path_of.h"
#include "tests/workspace/window/workspace_fixture.h"
#include "workspace/bars/quick_bar.h"
#include "workspace/bars/status_bar.h"
#include "workspace/startup/document_services.h"
#include "workspace/window/recovered_docs.h"
#include "workspace/window/welcome_page.h"

namespace fs = std::filesystem;
using namespace platform;
using testing_support::PathOf;

namespace {

// SetUp's modal handler looks for a control with this id to tell a save's progress box from other
// boxes.
constexpr int kPleaseWaitProgress = 2214;

// Whether the window's own visibility flag is set.
bool Shown(HWND window) {
    // Reading the style bit leaves the parents out of the answer, where IsWindowVisible would also
    // ask them. A null handle counts as not shown.
    return window != nullptr && (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// A closed rectangle, inches.
CQZ_MivoObjectShape* Rectangle(double x0, double y0, double x1, double y1) {
    constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
    // The shape is returned as a raw pointer. SaveNewProject passes it straight to the page's
    // AddObject and does not delete it.
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x0 * kUnits, y0 * kUnits, x1 * kUnits, y1 * kUnits});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// Pixels of the rectangle that are not white (B, G, R, A rows).
int NonWhitePixels(const CQZ_Image& picture) {
    int count = 0;
    // Stopping at at + 3 keeps every read inside a whole pixel, so an empty picture counts 0. One
    // colour byte below 250 is enough: 249, 255, 255 counts, 250, 250, 250 does not. Alpha is not
    // looked at.
    for (std::size_t at = 0; at + 3 < picture.pixels.size(); at += 4)
        if (picture.pixels[at] < 250 || picture.pixels[at + 1] < 250 ||
            picture.pixels[at + 2] < 250)
            ++count;
    return count;
}

// The same on the window as the headless display draws it, inside `box`.
int NonWhitePixels(HWND window, const RECT& box) {
    cairo_surface_t* shot = headless::CaptureWindow(window);
    // A failed capture gives -1 rather than 0, so it fails both the "more than 20" check and the
    // "exactly 0" check of the cells.
    if (shot == nullptr) return -1;
    // Cairo wants pending drawing flushed before the pixel memory is read directly.
    cairo_surface_flush(shot);
    const int width = cairo_image_surface_get_width(shot);
    const int height = cairo_image_surface_get_height(shot);
    // Rows can be padded, so a row is reached by the stride and not by width * 4.
    const int stride = cairo_image_surface_get_stride(shot);
    const unsigned char* data = cairo_image_surface_get_data(shot);
    int count = 0;
    // The box is clipped to the captured picture, which keeps the reads in bounds. A box wholly
    // outside it counts 0.
    for (int y = std::max(0, static_cast<int>(box.top));
         y < std::min(height, static_cast<int>(box.bottom)); ++y)
        for (int x = std::max(0, static_cast<int>(box.left));
             x < std::min(width, static_cast<int>(box.right)); ++x) {
            const unsigned char* p = data + y * stride + x * 4;
            if (p[0] < 250 || p[1] < 250 || p[2] < 250) ++count;
        }
    // The data pointer belongs to the surface, so the surface is released only after counting.
    cairo_surface_destroy(shot);
    return count;
}

// The picture area of cell `index` of a grid whose window is `columns`
// cells wide, inside the cell's outline.
RECT PictureArea(int index, int columns) {
    // Cells fill row by row: with 3 columns, index 4 is column 1 of row 1, one cell size right and
    // one down from the margin. The 2 added here and the 4 taken off the size below leave 2 pixels
    // free on each side, so the outline is not counted as picture.
    const int left = kProjectGridMargin + (index % columns) * kProjectCellSize + 2;
    const int top = kProjectGridMargin + (index / columns) * kProjectCellSize + 2;
    return RECT{left, top, left + kProjectPreviewWidth - 4, top + kProjectPreviewHeight - 4};
}

// Adds project saving and the welcome page's surroundings to the main window fixture. A test calls
// Start first, because the helpers work through window_, which is null until then. SaveNewProject
// leaves its document open and current, SaveWithoutPreview writes that same document again, and
// CloseAll empties the window before the welcome page is examined.
class WelcomeScreenTest : public WorkspaceWindowTest {
protected:
    void SetUp() override {
        WorkspaceWindowTest::SetUp();
        // Static, so one runtime folder serves all tests of the process and outlives each fixture
        // object.
        static testing_support::TempDir runtime;
        fs::permissions(runtime.path(), fs::perms::all);
        env_.Set("XDG_RUNTIME_DIR", runtime.path().string());
        InstallDocumentServices();
        // The progress display of a save is left to its job; any other box
        // is a failure, closed so that the test goes on.
        headless::SetModalHandler([](HWND box) {
            // Returning without a click leaves the progress box open for the save that raised it.
            if (GetDlgItem(box, kPleaseWaitProgress) != nullptr) return;
            ADD_FAILURE() << "unexpected box";
            // The first of OK, No and Cancel that the box has is clicked, and only that one.
            for (int button : {IDOK, IDNO, IDCANCEL})
                if (HWND item = GetDlgItem(box, button)) {
                    SendMessageW(item, BM_CLICK, 0, 0);
                    return;
                }
        });
        // Both save helpers write into this folder.
        fs::create_directories(temp_ / "projects");
    }
    void TearDown() override {
        // The list sits in the global preferences, so the files a test adds would otherwise
        // outlast it.
        CQZ_Preferences::Global().recentProjects.Reset();
        WorkspaceWindowTest::TearDown();
    }

    RecordingWorkspace& Start() {
        RecordingWorkspace& window = Create();
        // Set after Create has returned, so it applies to what the test does and not to the
        // window's initialisation. Create also hides the welcome screen, and a test that wants it
        // must show it again.
        window.workerParams.settleDelay = std::chrono::milliseconds(0);
        return window;
    }

    // A new project with a rectangle saved by the window as File > Save As
    // does; its path.
    fs::path SaveNewProject(const char* name) {
        window_->NewProject();
        PROJECT_DOCUMENT* document = window_->GetCurrentDocument();
        EXPECT_NE(document, nullptr);
        // gtest's ASSERT macros need a void function, so the null case is reported by EXPECT and
        // left with an empty path.
        if (document == nullptr) return {};
        document->currentPage->AddObject(Rectangle(0.5, 0.5, 2.5, 2), ADD_OBJECT_NONE, nullptr);
        const fs::path path = temp_ / "projects" / (std::string(name) + ".mesk5");
        // A failed save is reported, yet the path is still returned and the test goes on.
        EXPECT_TRUE(window_->SaveProjectToFile(PathOf(path), 0)) << name;
        return path;
    }

    // The same project written without a preview.
    fs::path SaveWithoutPreview(const char* name) {
        const fs::path path = temp_ / "projects" / (std::string(name) + ".mesk5");
        EXPECT_EQ(SaveProjectFile(PathOf(path), window_->GetCurrentDocument(),
                                  MESK_WRITE_PROJECT_PICTURE | MESK_WRITE_NO_PREVIEW),
                  MESK_ERROR_NONE)
            << name;
        return path;
    }

    void CloseAll() {
        // The current document is asked for afresh on each pass, since closing one changes which
        // is current.
        while (window_->GetCurrentDocument() != nullptr)
            window_->documents->CloseDocument(window_->GetCurrentDocument()->number);
    }
};

TEST_F(WelcomeScreenTest, ThePageLiesBetweenTheQuickBarAndTheStatusBarAtEverySize) {
    RecordingWorkspace& window = Start();
    window.ShowWelcomeScreen(true);
    ASSERT_NE(window.welcomeWindow, nullptr);
    HWND main = window.GetHwnd();
    HWND page = window.welcomeWindow->GetHwnd();
    HWND quick = window.quickBar->GetHwnd();
    HWND status = window.statusBar->GetHwnd();
    ASSERT_NE(page, nullptr);
    // Both bars must start visible, because the cases below toggle them rather than set a state.
    ASSERT_TRUE(Shown(quick));
    ASSERT_TRUE(Shown(status));
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    auto size = [main](int width, int height) {
        // The flags make SetWindowPos ignore the zero position and the null order handle, so only
        // the size changes. Pumping lets the resize be handled before anything is measured.
        SetWindowPos(main, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        headless::PumpMessages();
    };
    // The cases build on one another and their order matters: each starts from the size and bars
    // the previous one left. The last toggles both bars a second time, which brings them back.
    const Case cases[] = {
        {"as shown first", [] {}},
        {"larger", [&] { size(1500, 1100); }},
        {"smaller", [&] { size(900, 640); }},
        {"without the status bar", [&] { window.ToggleStatusBar(); }},
        {"without the quick bar either", [&] { window.ToggleToolbar(); }},
        {"both bars back, larger again",
         [&] {
             window.ToggleStatusBar();
             window.ToggleToolbar();
             size(1300, 900);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        RECT client{};
        GetClientRect(main, &client);
        // ChildRect gives main window client coordinates, the same as the client rectangle it is
        // compared with.
        const RECT placed = ChildRect(page);
        EXPECT_EQ(placed.left, 0);
        EXPECT_EQ(placed.right, client.right);
        // A hidden bar gives up its strip: the page then reaches the client area's own edge.
        EXPECT_EQ(placed.top, Shown(quick) ? ChildRect(quick).bottom : 0);
        EXPECT_EQ(placed.bottom, Shown(status) ? ChildRect(status).top : client.bottom);
        // Keeps a page squeezed to almost nothing from passing on matching edges alone.
        EXPECT_GT(placed.bottom - placed.top, 200);
    }
}

TEST_F(WelcomeScreenTest, AProjectSavedByTheProgramShowsItsPreviewInItsCell) {
    RecordingWorkspace& window = Start();
    const fs::path saved = SaveNewProject("card");
    const fs::path bare = SaveWithoutPreview("bare");
    // Has the project extension but not the content, so a file is not taken for a project by name.
    const fs::path text = temp_.write("projects/notes.mesk5", "not a project");

    // The preview as the cells take it: the rectangle is in it, reduced to
    // the picture area.
    CQZ_Image preview;
    ASSERT_TRUE(CQZ_ProjectThumbs::LoadPreview(PathOf(saved), preview));
    EXPECT_LE(preview.width, static_cast<std::uint32_t>(kProjectPreviewWidth));
    EXPECT_LE(preview.height, static_cast<std::uint32_t>(kProjectPreviewHeight));
    EXPECT_GT(NonWhitePixels(preview), 20);
    // The same picture object is passed on. It still holds the rectangle when the first of these
    // files is tried, so the check shows that a failed load empties it.
    for (const fs::path& none : {bare, text, temp_ / "projects" / "missing.mesk5"}) {
        SCOPED_TRACE(none.filename().string());
        EXPECT_FALSE(CQZ_ProjectThumbs::LoadPreview(PathOf(none), preview));
        EXPECT_FALSE(preview.HasPixels());
    }

    // On the welcome page: the saved project's cell shows its picture, the
    // others stay white.
    CloseAll();
    window.ShowWelcomeScreen(true);
    ASSERT_NE(window.welcomeWindow, nullptr);
    // Cleared after the saves and the page's showing, so the list holds exactly the three files
    // added next.
    CQZ_Preferences::Global().recentProjects.Reset();
    for (const fs::path& file : {saved, bare, text})
        CQZ_Preferences::Global().recentProjects.Add(PathOf(file));
    CQZ_MivoControlWelcomeRecentThumbs& thumbs = window.welcomeWindow->recentThumbs;
    thumbs.Rebuild();
    ASSERT_EQ(thumbs.files.size(), 3u);
    thumbs.Present();
    headless::PumpMessages();
    RECT client{};
    GetClientRect(thumbs.window, &client);
    const int columns = ProjectGridColumns(static_cast<int>(client.right));
    // With at least three columns all three cells lie in the first row.
    ASSERT_GE(columns, 3);
    for (std::size_t i = 0; i < thumbs.files.size(); ++i) {
        // The cells are told apart by file name, so the test does not depend on the order in which
        // the list returns them.
        const std::string name = fs::path(thumbs.files[i]->GetPathUtf8()).filename().string();
        SCOPED_TRACE(name);
        const int drawn = NonWhitePixels(thumbs.window, PictureArea(static_cast<int>(i), columns));
        if (name == "card.mesk5")
            EXPECT_GT(drawn, 20);
        else
            EXPECT_EQ(drawn, 0);
    }
}

TEST_F(WelcomeScreenTest, TheRecoveredCellsFindTheRecoveryFolderFilesWhenAttached) {
    RecordingWorkspace& window = Start();
    const fs::path saved = SaveNewProject("card");
    const fs::path recovery = GetAppFolders().folders[APP_FOLDER_RECOVERY].GetPathUtf8();
    ASSERT_FALSE(recovery.empty());
    // A folder with the project extension, and the text file below, must both be left out of the
    // strip.
    fs::create_directories(recovery / "folder.mesk5");
    // The later date is copied first, so the expected ascending order cannot come from the order
    // of creation.
    fs::copy_file(saved, recovery / "2026_01_02_10_00_00.mesk5");
    fs::copy_file(saved, recovery / "2025_12_31_23_59_59.mesk5");
    std::ofstream(recovery / "readme.txt") << "x";

    // A strip window of the dialog's class, as its template makes it.
    HWND parent = CreateWindowExW(0, u"STATIC", u"", WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    CQZ_MivoControlRecoveredDocsThumbs thumbs(nullptr);
    // For a child window the menu argument carries the control id, the same 2396 that Attach is
    // given with the parent.
    HWND strip = CreateWindowExW(0, kRecoveryThumbsClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, 400,
                                 300, parent, reinterpret_cast<HMENU>(2396), nullptr, nullptr);
    ASSERT_NE(strip, nullptr);
    // Empty until Attach runs, so the files found afterwards come from that call.
    EXPECT_TRUE(thumbs.files.empty());
    ASSERT_TRUE(thumbs.Attach(parent, 2396));
    std::vector<std::string> names;
    for (const CQZ_FilePath* file : thumbs.files)
        names.push_back(fs::path(file->GetPathUtf8()).filename().string());
    EXPECT_EQ(names,
              (std::vector<std::string>{"2025_12_31_23_59_59.mesk5", "2026_01_02_10_00_00.mesk5"}));
    ASSERT_EQ(thumbs.previews.size(), 2u);
    // Both files are copies of the saved card, so each preview must contain the rectangle.
    for (const CQZ_Image& preview : thumbs.previews) EXPECT_GT(NonWhitePixels(preview), 20);
    (void)window;
    // Destroying the parent also destroys the strip, while thumbs is still alive.
    DestroyWindow(parent);
}

}  // namespace
