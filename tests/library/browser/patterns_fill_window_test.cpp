// The Pattern Fill window run modally on the headless display over a page
// with a real selection and undo manager: the tab that follows the fill's
// source, the offset box that Row Offset shows and None hides (keeping the
// value), lengths in document units, Preview then Cancel leaving the
// objects' fills as they were, OK as one undo step, Escape and Enter,
// pictures that cannot be read, "mivopat" downloads and the options menu,
// the patterns library's folders listed one after another, and the
// window's picture.
#include <gtest/gtest.h>

#include <cairo.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editing/selection/selection_set.h"
#include "foundation/codecs/bit_stream.h"
#include "foundation/files/program_folders.h"
#include "library/browser/patterns_content_panes.h"
#include "library/browser/patterns_fill_window.h"
#include "library/entries/file_entry.h"
#include "library/entries/folder_entries.h"
#include "library/entries/pattern_container_entry.h"
#include "library/managers/library_manager_set.h"
#include "library/patterns/pattern_fill.h"
#include "library/resources/project_file_services.h"
#include "projectfile/v456/attribute_elements.h"
#include "model/object/style_record.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/menu.h"
#include "raster/media/media_importer_registry.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "resources/resource_ids.h"
#include "library/index/library_file_index.h"
#include "support/env_guard.h"
#include "support/image_compare.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/library/entries/entry_fixtures.h"

namespace {

using namespace platform;
using dialog_harness::DialogDriver;
using undo_test::Rect;

// The window with the main window's parts answered by the test.
class TestWindow : public CQZ_MivoMyPatternsDialog {
public:
    // The base class gets null for everything but the selection, so what it would ask of a main
    // window is answered by the overrides below. In the initialisers the inner make, add and unit
    // are the parameters, not the fields of the same name.
    TestWindow(SELECTION_SET* selection, std::function<std::unique_ptr<CQZ_UndoAction_Mivo>()> make,
               std::function<void(std::unique_ptr<CQZ_UndoAction_Mivo>)> add, std::int32_t unit)
        : CQZ_MivoMyPatternsDialog(nullptr, selection, nullptr, nullptr),
          make(std::move(make)),
          add(std::move(add)),
          unit(unit) {}
    std::unique_ptr<CQZ_UndoAction_Mivo> CreateUndoAction() override { return make(); }
    // Takes ownership of the finished action and hands it on; the caller's pointer is empty
    // afterwards.
    void AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action) override {
        add(std::move(action));
    }
    std::int32_t DocumentUnit() override { return unit; }
    // There is no main window to redraw, so the request is just counted.
    void RedrawMat() override { ++redraws; }

    std::function<std::unique_ptr<CQZ_UndoAction_Mivo>()> make;
    std::function<void(std::unique_ptr<CQZ_UndoAction_Mivo>)> add;
    // Code of the unit in which lengths are shown: 0 is inches, 1 millimetres and 2 centimetres,
    // as the unit test's cases spell out.
    std::int32_t unit;
    int redraws = 0;
};

// A square picture of one colour.
void WritePicture(const std::filesystem::path& file, double red, double green, double blue) {
    // With no clip set, the paint covers all 16 by 16 pixels. The drawing context is released
    // before the file is written, while the surface keeps its own reference until the last call.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, file.string().c_str());
    cairo_surface_destroy(surface);
}

// Fixture with a fresh document of one page, two one-colour pictures and a visible owner window.
// Tests add selected shapes, build a TestWindow over the page's selection and script it through
// Run; actions the window adds land in the fixture's undo manager, where Steps counts them.
class PatternFillWindowTest : public undo_test::UndoTest {
protected:
    void SetUp() override {
        // Installed once per process; later calls find the registry there.
        if (FindMediaImporterRegistry() == nullptr) {
            ASSERT_TRUE(InstallMediaImporters());
        }
        ASSERT_TRUE(CreateProgramTempFolder());
        // A document made now keeps its undo files inside the program's
        // temporary folder of this test (the one made before it ran lies in
        // a folder named while no such folder existed).
        document = std::make_unique<PROJECT_DOCUMENT>();
        document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
        // The page is owned by the vector and currentPage just points to it, so the page has to be
        // pushed first.
        document->currentPage = document->pages.back().get();
        ASSERT_FALSE(Folder().empty());
        // The undo records write pattern fills through the project files'
        // services, as in the program.
        InstallProjectFileServices();
        InitDefaultStyle();
        std::filesystem::create_directories(temp / "cache");
        SetPatternCacheFolder(CQZ_FilePath(std::u16string(u"") + Wide(temp / "cache")));
        red = temp / "red.png";
        blue = temp / "blue.png";
        WritePicture(red, 1, 0, 0);
        WritePicture(blue, 0, 0, 1);
        // The owner needs no behaviour of its own, so the default procedure will do. Registration
        // is repeated for every test under the same name and its result is not checked; what
        // counts is that the window below can be created.
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"PatternFillWindowOwner";
        RegisterClassExW(&wc);
        owner = CreateWindowExW(0, u"PatternFillWindowOwner", u"", WS_POPUP | WS_VISIBLE, 0, 0,
                                900, 800, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override {
        FreePatternImagesFolder();
        FreeDefaultStyle();
        SetMeskAttributeServices(nullptr);
        FreePatternCache();
        // TearDown runs even when an ASSERT stopped SetUp early, in which case the owner may never
        // have been created.
        if (owner != nullptr) DestroyWindow(owner);
    }

    // Turns each byte of the path into one UTF-16 unit. The result is the same path as long as its
    // text is ASCII, which holds for the file names used here.
    static std::u16string Wide(const std::filesystem::path& path) {
        const std::string text = path.string();
        return std::u16string(text.begin(), text.end());
    }
    static CQZ_FilePath PathOf(const std::filesystem::path& path) {
        return CQZ_FilePath(Wide(path));
    }

    // The shape joins the page first and the page's selection second, so a window made by
    // MakeWindow works over it. The checks are EXPECTs because ASSERT cannot be used in a function
    // that returns a value.
    CQZ_MivoObject* AddSelected(double x0, double y0, double x1, double y1) {
        CQZ_MivoObject* shape = Rect(x0, y0, x1, y1);
        EXPECT_TRUE(Page()->AddObject(shape, ADD_OBJECT_NONE, nullptr));
        GetPageSelection(Page())->Add(shape, false, false);
        return shape;
    }
    // A fill from the picture, as the window would have made it.
    static PATTERN_FILL FillFrom(const std::filesystem::path& picture) {
        PATTERN_FILL fill;
        EXPECT_TRUE(fill.SetFromFile(PathOf(picture)));
        // The source type decides the tab on which the window opens: 1 leads to Load Image, while
        // the library tests set 2 to reach My Patterns.
        fill.sourceType = 1;
        return fill;
    }
    // The object's fill as its records keep it: the kind, and the pattern
    // fill's picture and settings (its binary record carries fresh random
    // bytes at every writing).
    static std::string Record(CQZ_MivoObject* object) {
        // An object without a pattern yields its kind followed by "no pattern", so the text also
        // differs when a fill is added or removed, not just when its settings change.
        std::string text = "kind " + std::to_string(object->fillType);
        CQZ_PatternFillRecord* record = nullptr;
        object->QueryPatternFill(record);
        auto* fill = dynamic_cast<PATTERN_FILL*>(record);
        if (fill == nullptr) return text + " no pattern";
        CQZ_BitStreamLittleEndian stream;
        fill->WriteBinary(stream);
        // Flushing pushes out bits still waiting in an unfinished byte; read earlier, the data
        // could lack its end.
        stream.Flush();
        const std::vector<std::uint8_t> bytes = stream.Data();
        return text + " " + fill->sourcePath.GetPathUtf8() + " " + std::to_string(fill->sourceType) +
               " " + std::string(bytes.begin(), bytes.end());
    }
    // Gives null both for an object without a pattern fill and for a record of another type, so
    // callers assert on the result before reading it.
    static PATTERN_FILL* FillOf(CQZ_MivoObject* object) {
        CQZ_PatternFillRecord* record = nullptr;
        object->QueryPatternFill(record);
        return dynamic_cast<PATTERN_FILL*>(record);
    }

    // The lambdas stand for the main window's undo services: one makes an empty step named Fill
    // Pattern, the other passes the filled step to the manager. Both capture the fixture, so the
    // window must not outlive the test.
    std::unique_ptr<TestWindow> MakeWindow(std::int32_t unit = 0) {
        return std::make_unique<TestWindow>(
            GetPageSelection(Page()), [this] { return NewAction("Fill Pattern"); },
            [this](std::unique_ptr<CQZ_UndoAction_Mivo> action) {
                Manager().AddAction(std::move(action));
            },
            unit);
    }
    // Runs the window; the script ends it, else Cancel does. The answer is
    // the window's result.
    dialog_harness::DIALOG_RUN Run(TestWindow& window, const std::function<void(DialogDriver&)>& script,
                                   INT_PTR* result = nullptr) {
        INT_PTR ended = 0;
        // The modal call blocks inside the first lambda while the script runs in the second, so
        // ended is set once the window has closed. Scripts therefore cannot look at the result;
        // tests check it after Run returns.
        const dialog_harness::DIALOG_RUN run = dialog_harness::RunDialog(
            [&] { ended = window.Run(owner); },
            [&](DialogDriver& dialog) {
                script(dialog);
                // A script that clicked OK has already closed the window, and a second click must
                // not reach it. An ASSERT that fails in a script leaves just that lambda, so this
                // Cancel also keeps a failed test from waiting forever in the modal loop.
                if (IsWindow(dialog.window) && IsWindowVisible(dialog.window))
                    dialog.Click(res::IDC_PATTERN_CANCEL);
            });
        if (result != nullptr) *result = ended;
        return run;
    }
    // Handles the messages still queued for the window. Key presses and resizing need it before
    // their effects can be checked.
    static void Pump(DialogDriver& dialog) { dialog_harness::PumpDialog(dialog.window); }
    int Steps() { return Manager().GetActionCount(); }

    std::filesystem::path red, blue;
    HWND owner = nullptr;
};

TEST_F(PatternFillWindowTest, AFillFromAPictureOpensTheLoadImageTabWithThatPictureChosen) {
    CQZ_MivoObject* shape = AddSelected(1, 1, 2, 2);
    PATTERN_FILL fill = FillFrom(red);
    shape->SetPatternFill(&fill);
    auto window = MakeWindow();
    Run(*window, [&](DialogDriver& dialog) {
        // Source type 1 brings up the Load Image pane. The checks further down confirm that it is
        // the visible one and that the other pane is hidden.
        EXPECT_EQ(window->GetCurrentPane(), window->loadImagePane);
        ASSERT_NE(window->ChosenEntry(), nullptr);
        EXPECT_EQ(window->ChosenEntry()->path.GetPathUtf8(), red.string());
        // A plain picture is titled by its file name, whereas a pattern container shows the title
        // stored in it, such as "Red Tile" in the next test.
        EXPECT_EQ(dialog.Text(res::IDC_PATTERN_TITLE), u"red.png");
        EXPECT_TRUE(IsWindowVisible(window->loadImagePane->window));
        EXPECT_FALSE(IsWindowVisible(window->myPatternsPane->window));
    });
    // A selection without a pattern opens on My Patterns with none chosen.
    shape->SetPatternFill(nullptr);
    auto second = MakeWindow();
    Run(*second, [&](DialogDriver& dialog) {
        EXPECT_EQ(second->GetCurrentPane(), second->myPatternsPane);
        EXPECT_EQ(second->ChosenEntry(), nullptr);
        EXPECT_EQ(dialog.Text(res::IDC_PATTERN_TITLE), u"");
    });
}

TEST_F(PatternFillWindowTest, AFillFromTheLibraryOpensMyPatternsOnThePatternsFolder) {
    // The managers live on the stack of this test, so their registration has to be taken back
    // before the function ends.
    LIBRARY_MANAGER_SET managers(nullptr);
    SetLibraryManagers(&managers);
    std::filesystem::create_directories(temp / "library" / "tiles");
    const auto tile =
        entry_test::WritePatternContainer(temp / "library" / "tiles" / "tile.mivopat", red, "Red Tile");
    auto* user = new CQZ_MivoFileEntryFolderMyPatterns();
    user->SetPath(PathOf(temp / "library"), 255);
    // The folder is entered twice: as the manager's user folder and, below, as a child of the
    // root, which puts it in the tree the window shows.
    managers.patterns.userFolder = user;
    managers.patterns.root->AddChild(user, 0);
    auto* tiles = new CQZ_MivoFileEntryFolder();
    tiles->SetPath(PathOf(temp / "library" / "tiles"), 255);
    user->AddChild(tiles, 0);
    // Reads the files on disk into entries under tiles. This comes before the window opens, so
    // that the fill's path has an entry in the library to be matched with.
    ASSERT_TRUE(managers.patterns.LoadFolderFiles(tiles->path, tiles));
    ASSERT_EQ(tiles->Files().size(), 1U);
    CQZ_MivoObject* shape = AddSelected(1, 1, 2, 2);
    PATTERN_FILL fill;
    ASSERT_TRUE(fill.SetFromFile(PathOf(tile)));
    // Marks the fill as coming from the library. With 1 the same file would count as a loaded
    // picture.
    fill.sourceType = 2;
    shape->SetPatternFill(&fill);
    auto window = MakeWindow();
    Run(*window, [&](DialogDriver& dialog) {
        EXPECT_EQ(window->GetCurrentPane(), window->myPatternsPane);
        ASSERT_NE(window->ChosenEntry(), nullptr);
        EXPECT_EQ(window->ChosenEntry()->kind, MIVO_ENTRY_PATTERN_CONTAINER);
        // The parent shows that the chosen entry is the library's own and not one made separately
        // for the fill's path.
        EXPECT_EQ(window->ChosenEntry()->Parent(), tiles);
        EXPECT_EQ(dialog.Text(res::IDC_PATTERN_TITLE), u"Red Tile");
        // The pattern's folder is the one shown and selected.
        EXPECT_EQ(window->myPatternsPane->thumbPane.ShownFolder(), tiles);
        EXPECT_EQ(window->myPatternsPane->treePane.SelectedFolder(), tiles);
        // OK keeps the library as the pattern's source.
        dialog.Click(res::IDC_PATTERN_OK);
    });
    ASSERT_NE(FillOf(shape), nullptr);
    EXPECT_EQ(FillOf(shape)->sourceType, 2);
    // The window goes first, while the managers whose folders its panes show still exist. Then the
    // registration is cleared, before the local managers are destroyed.
    window.reset();
    SetLibraryManagers(nullptr);
}

TEST_F(PatternFillWindowTest, ADeletedPatternLeavesTheViewTheIndexAndTheFavouritesAtOnce) {
    testing_support::EnvGuard env;
    // The deleted file is expected in the trash below XDG_DATA_HOME, so that folder is moved into
    // the test's own temporary one. It has to be set before anything is deleted.
    env.Set("XDG_DATA_HOME", (temp / "data").string());
    LIBRARY_MANAGER_SET managers(nullptr);
    SetLibraryManagers(&managers);
    LIBRARY_FILE_INDEX index(u"Patterns");
    ASSERT_TRUE(index.OpenAt(PathOf(temp / "patterns.db")));
    // The index is attached before the folder is loaded, because loading is what enters the files'
    // rows; the check for one row of red.mivopat depends on it.
    managers.patterns.fileIndex = &index;
    std::filesystem::create_directories(temp / "library" / "tiles");
    const auto redTile = entry_test::WritePatternContainer(temp / "library" / "tiles" / "red.mivopat",
                                                           red, "Red Tile");
    entry_test::WritePatternContainer(temp / "library" / "tiles" / "blue.mivopat", blue, "Blue Tile");
    auto* favorites = new CQZ_MivoFileEntryFolderFavorites();
    // The favourites folder must exist before the script adds to it, and it is kept apart from
    // tiles so that the two lists can be checked separately.
    managers.patterns.favorites = favorites;
    managers.patterns.root->AddChild(favorites, 0);
    auto* tiles = new CQZ_MivoFileEntryFolder();
    tiles->SetPath(PathOf(temp / "library" / "tiles"), 255);
    managers.patterns.root->AddChild(tiles, 0);
    ASSERT_TRUE(managers.patterns.LoadFolderFiles(tiles->path, tiles));
    ASSERT_EQ(tiles->Files().size(), 2U);
    CQZ_MivoObject* shape = AddSelected(1, 1, 2, 2);
    PATTERN_FILL fill;
    ASSERT_TRUE(fill.SetFromFile(PathOf(redTile)));
    fill.sourceType = 2;
    shape->SetPatternFill(&fill);
    auto window = MakeWindow();
    Run(*window, [&](DialogDriver&) {
        CQZ_MivoMyPatternsView_MyLibrary* pane = window->myPatternsPane;
        CQZ_MivoFileEntry* doomed = window->ChosenEntry();
        ASSERT_NE(doomed, nullptr);
        ASSERT_EQ(pane->thumbPane.ShownFolder(), tiles);
        // The pattern now stands in the folder, the grid, the favourites, the index and the
        // window's choice. One deletion has to clear all five.
        ASSERT_TRUE(pane->AddToFavorites(doomed, false));
        // The index's rows of a file.
        auto rowsOf = [&](const char* fileName) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(index.database, "SELECT COUNT(*) FROM files WHERE fname=?", -1,
                               &statement, nullptr);
            sqlite3_bind_text(statement, 1, fileName, -1, SQLITE_TRANSIENT);
            // A count query yields one row even when nothing matches, so a missing file gives 0. A
            // query that fails gives -1 and cannot be mistaken for an empty result.
            const int rows = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
            sqlite3_finalize(statement);
            return rows;
        };
        ASSERT_EQ(rowsOf("red.mivopat"), 1);
        // From here on the script no longer reads doomed, since the entry may be gone; it checks
        // the lists and paths instead.
        pane->thumbPane.grid->DeleteFile(doomed);
        EXPECT_FALSE(std::filesystem::exists(redTile));
        // The file has been moved to the trash under its own name, not erased.
        EXPECT_TRUE(std::filesystem::exists(temp / "data" / "Trash" / "files" / "red.mivopat"));
        // Gone from the folder and the grid showing it, the favourites, the
        // index and the window's choice; the other pattern stays.
        ASSERT_EQ(tiles->Files().size(), 1U);
        EXPECT_EQ(tiles->Files()[0]->title.ToUtf8String(), "Blue Tile");
        // Entries count from 0, so with one pattern left the grid has nothing at index 1.
        EXPECT_EQ(pane->thumbPane.grid->GetEntry(1), nullptr);
        EXPECT_TRUE(favorites->Files().empty());
        EXPECT_EQ(rowsOf("red.mivopat"), 0);
        EXPECT_EQ(rowsOf("blue.mivopat"), 1);
        EXPECT_EQ(window->ChosenEntry(), nullptr);
    });
    window.reset();
    // The index is declared after the managers and is therefore destroyed before them. Clearing
    // the pointer keeps the managers from holding a dead index while they are torn down.
    managers.patterns.fileIndex = nullptr;
    SetLibraryManagers(nullptr);
}

TEST_F(PatternFillWindowTest, RowOffsetShowsItsBoxAndNoneHidesItKeepingTheValue) {
    CQZ_MivoObject* shape = AddSelected(1, 1, 2, 2);
    PATTERN_FILL fill = FillFrom(red);
    fill.offsetType = PATTERN_OFFSET_ROW;
    // A value other than zero, so that keeping it can be told from resetting it.
    fill.offset = 0.5;
    shape->SetPatternFill(&fill);
    auto window = MakeWindow();
    INT_PTR result = 0;
    Run(
        *window,
        [&](DialogDriver& dialog) {
            EXPECT_TRUE(dialog.Visible(res::IDC_PATTERN_OFFSET));
            EXPECT_TRUE(dialog.Visible(res::IDC_PATTERN_OFFSET_UNIT));
            dialog.Select(res::IDC_PATTERN_OFFSET_TYPE, PATTERN_OFFSET_NONE);
            EXPECT_FALSE(dialog.Visible(res::IDC_PATTERN_OFFSET));
            EXPECT_FALSE(dialog.Visible(res::IDC_PATTERN_OFFSET_UNIT));
            // Column uses the same offset box as Row, so leaving None has to bring it back.
            dialog.Select(res::IDC_PATTERN_OFFSET_TYPE, PATTERN_OFFSET_COLUMN);
            EXPECT_TRUE(dialog.Visible(res::IDC_PATTERN_OFFSET));
            // None is chosen once more, so that OK is clicked while the box is hidden.
            dialog.Select(res::IDC_PATTERN_OFFSET_TYPE, PATTERN_OFFSET_NONE);
            dialog.Click(res::IDC_PATTERN_OK);
        },
        &result);
    EXPECT_EQ(result, PATTERN_FILL_OK);
    PATTERN_FILL* applied = FillOf(shape);
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->offsetType, PATTERN_OFFSET_NONE);
    // The type is now None, yet the offset is still the 0.5 set before the window opened: hiding
    // the box neither clears nor skips the value.
    EXPECT_DOUBLE_EQ(applied->offset, 0.5);
}

TEST_F(PatternFillWindowTest, LengthsShowInTheDocumentUnitAndTypedOnesConvertBack) {
    // One round of the test: the unit code, how the starting size of one inch is shown, the unit's
    // label, the text typed as the new width and the inches it must become.
    struct CASE {
        std::int32_t unit;
        const char16_t* shown;
        const char16_t* label;
        const char16_t* typed;
        double inches;
    };
    // One inch shows as 25.400 mm or 2.540 cm. Back again, 50.8 mm / 25.4 is 2 inches and 7.62 cm
    // / 2.54 is 3 inches.
    const CASE cases[] = {
        {0, u"1.000 in", u"inch", u"2", 2.0},
        {1, u"25.400 mm", u"mm", u"50.8", 2.0},
        {2, u"2.540 cm", u"cm", u"7.62", 3.0},
    };
    CQZ_MivoObject* shape = AddSelected(1, 1, 2, 2);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.unit);
        PATTERN_FILL fill = FillFrom(red);
        // Every round sets a fresh fill. Without it the second window would open with the 2 inch
        // width applied by the first and not show 25.400 mm.
        shape->SetPatternFill(&fill);
        auto window = MakeWindow(c.unit);
        Run(*window, [&](DialogDriver& dialog) {
            EXPECT_EQ(dialog.Text(res::IDC_PATTERN_WIDTH), c.shown);
            EXPECT_EQ(dialog.Text(res::IDC_PATTERN_HEIGHT), c.shown);
            EXPECT_EQ(dialog.Text(res::IDC_PATTERN_WIDTH_UNIT), c.label);
            EXPECT_EQ(dialog.Text(res::IDC_PATTERN_OFFSET_UNIT), c.label);
            // The typed text carries no unit, so it has to be read in the document's unit.
            dialog.SetText(res::IDC_PATTERN_WIDTH, c.typed);
            dialog.Click(res::IDC_PATTERN_OK);
        });
        PATTERN_FILL* applied = FillOf(shape);
        ASSERT_NE(applied, nullptr);
        // Converting from millimetres or centimetres can leave a rounding error, hence the small
        // tolerance.
        EXPECT_NEAR(applied->tileWidth, c.inches, 1e-9);
        // The height stays at one inch: a new width does not scale it along.
        EXPECT_NEAR(applied->tileHeight, 1.0, 1e-9);
    }
}

TEST_F(PatternFillWindowTest, PreviewThenCancelLeavesTheObjectsAsTheyWere) {
    // One object without a fill and one with the red picture, because Cancel has to remove the
    // fill from the first and put the old one back on the second.
    CQZ_MivoObject* plain = AddSelected(1, 1, 2, 2);
    CQZ_MivoObject* filled = AddSelected(3, 1, 4, 2);
    PATTERN_FILL fill = FillFrom(red);
    filled->SetPatternFill(&fill);
    const std::string plainBefore = Record(plain);
    const std::string filledBefore = Record(filled);
    auto window = MakeWindow();
    INT_PTR result = 0;
    Run(
        *window,
        [&](DialogDriver& dialog) {
            // Loading a picture also makes it the chosen pattern, which Preview then applies.
            ASSERT_NE(window->loadImagePane->LoadImageFile(PathOf(blue)), nullptr);
            dialog.Click(res::IDC_PATTERN_PREVIEW);
            // Preview gives both objects the fill at once.
            ASSERT_NE(FillOf(plain), nullptr);
            EXPECT_EQ(FillOf(plain)->sourcePath.GetPathUtf8(), blue.string());
            EXPECT_NE(Record(filled), filledBefore);
            dialog.Click(res::IDC_PATTERN_CANCEL);
        },
        &result);
    EXPECT_EQ(result, PATTERN_FILL_CANCEL);
    // The records taken before the window opened are compared as whole texts, so a changed kind,
    // picture or setting would show.
    EXPECT_EQ(Record(plain), plainBefore);
    EXPECT_EQ(Record(filled), filledBefore);
    // Neither the preview nor taking it back is recorded as an undo step.
    EXPECT_EQ(Steps(), 0);
}

TEST_F(PatternFillWindowTest, OkRecordsOneUndoStepThatUndoReverts) {
    CQZ_MivoObject* first = AddSelected(1, 1, 2, 2);
    CQZ_MivoObject* second = AddSelected(3, 1, 4, 2);
    PATTERN_FILL fill = FillFrom(blue);
    first->SetPatternFill(&fill);
    second->SetPatternFill(&fill);
    // Two records of an untouched object must be equal. If they varied from one writing to the
    // next, the comparisons after Undo below would mean nothing.
    EXPECT_EQ(Record(first), Record(first));
    const std::string firstBefore = Record(first);
    const std::string secondBefore = Record(second);
    auto window = MakeWindow();
    Run(*window, [&](DialogDriver& dialog) {
        ASSERT_NE(window->loadImagePane->LoadImageFile(PathOf(red)), nullptr);
        // Mirroring is changed along with the picture, to show that settings and source travel in
        // the same step.
        dialog.Check(res::IDC_PATTERN_MIRROR_H, true);
        dialog.Click(res::IDC_PATTERN_OK);
    });
    // Two objects were changed, yet there is one step, so the single Undo below has to restore
    // both.
    ASSERT_EQ(Steps(), 1);
    ASSERT_NE(FillOf(first), nullptr);
    EXPECT_TRUE(FillOf(first)->mirrorH);
    EXPECT_EQ(FillOf(second)->sourcePath.GetPathUtf8(), red.string());
    EXPECT_NE(Record(second), secondBefore);
    EXPECT_NE(Record(first), firstBefore);
    EXPECT_TRUE(Manager().Undo());
    EXPECT_EQ(Record(first), firstBefore);
    EXPECT_EQ(Record(second), secondBefore);
}

TEST_F(PatternFillWindowTest, OkWithoutAPatternKeepsTheWindowOpen) {
    // The shape has no pattern and the script picks none, so the window has nothing to apply.
    AddSelected(1, 1, 2, 2);
    auto window = MakeWindow();
    Run(*window, [&](DialogDriver& dialog) {
        dialog.Click(res::IDC_PATTERN_OK);
        EXPECT_TRUE(IsWindowVisible(dialog.window));
        // Preview is held to the same rule as OK. Run's own Cancel closes the window afterwards.
        dialog.Click(res::IDC_PATTERN_PREVIEW);
        EXPECT_TRUE(IsWindowVisible(dialog.window));
    });
    EXPECT_EQ(Steps(), 0);
}

TEST_F(PatternFillWindowTest, EscapeKeepsTheWindowAndEnterIsOk) {
    CQZ_MivoObject* shape = AddSelected(1, 1, 2, 2);
    auto window = MakeWindow();
    INT_PTR result = 0;
    bool stayed = false;
    Run(
        *window,
        [&](DialogDriver& dialog) {
            // A pressed key waits in the queue until it is pumped, so the window's state is read
            // after Pump.
            headless::PressKey(VK_ESCAPE);
            Pump(dialog);
            // Kept in a variable of the test and checked after Run, when the window itself is
            // gone.
            stayed = IsWindow(dialog.window) && IsWindowVisible(dialog.window);
            ASSERT_NE(window->loadImagePane->LoadImageFile(PathOf(red)), nullptr);
            // The focus is put on a check box, so that Enter has to reach OK as the default button
            // and not through the focus.
            SetFocus(dialog.Item(res::IDC_PATTERN_MIRROR_V));
            headless::PressKey(VK_RETURN);
            Pump(dialog);
        },
        &result);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, PATTERN_FILL_OK);
    EXPECT_NE(FillOf(shape), nullptr);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(PatternFillWindowTest, AnUnreadablePictureIsRefusedWithItsMessage) {
    AddSelected(1, 1, 2, 2);
    // The name ends in .png but the content is plain text, so the refusal has to come from reading
    // the file and not from its extension.
    const std::filesystem::path bad = temp.write("bad.png", "not a picture at all");
    auto window = MakeWindow();
    // A marker that is not null and is never dereferenced. If the script did not get as far as the
    // load, it would remain and fail the null check below.
    CQZ_MivoFileEntry* loaded = reinterpret_cast<CQZ_MivoFileEntry*>(1);
    const dialog_harness::DIALOG_RUN run = Run(*window, [&](DialogDriver&) {
        loaded = window->loadImagePane->LoadImageFile(PathOf(bad));
        EXPECT_EQ(window->ChosenEntry(), nullptr);
    });
    EXPECT_EQ(loaded, nullptr);
    ASSERT_EQ(run.messages.size(), 1U);
    EXPECT_EQ(run.messages[0], u"The image type is not supported.");
    // The refused file leaves no entry behind among the loaded pictures.
    EXPECT_TRUE(PatternImagesFolder()->Files().empty());
}

TEST_F(PatternFillWindowTest, DownloadsAndFileIdsAnswerFalseAndTheOptionsMenuOffersNothing) {
    auto window = MakeWindow();
    Run(*window, [&](DialogDriver&) {
        // The extension in lower and upper case, a different one and none at all: the answer is
        // false for each.
        for (const char16_t* name : {u"/d/a.mivopat", u"/d/A.MIVOPAT", u"/d/a.mivo", u"/d/a"})
            EXPECT_FALSE(window->OnDownloadFinished(CQZ_FilePath(name)));
        std::vector<std::int32_t> ids;
        EXPECT_FALSE(window->ListPatternFileIds(ids));
        // The options menu keeps only its separator: no command is offered.
        for (CQZ_MivoMyPatternsViewUI* pane : window->GetPanes()) {
            // Pruning takes out the commands that are not offered, so it has to run before the
            // items are counted.
            pane->PruneOptionsMenu();
            ASSERT_NE(pane->optionsMenu.menu, nullptr);
            // The commands sit in the first submenu; the menu loaded around it is just its holder.
            HMENU popup = GetSubMenu(pane->optionsMenu.menu, 0);
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(GetMenuItemCount(popup), 1);
        }
        // This test registers no library managers itself, so a false answer is accepted provided
        // the pane has no manager.
        EXPECT_TRUE(window->ReloadTestFolder() || window->myPatternsPane->Manager() == nullptr);
    });
}

TEST_F(PatternFillWindowTest, ShowingFoldersOneAfterAnotherKeepsTheEntriesOfTheFolderBefore) {
    LIBRARY_MANAGER_SET managers(nullptr);
    SetLibraryManagers(&managers);
    std::filesystem::create_directories(temp / "one");
    std::filesystem::create_directories(temp / "two");
    auto* one = new CQZ_MivoFileEntryFolder();
    one->SetPath(PathOf(temp / "one"), 255);
    auto* two = new CQZ_MivoFileEntryFolder();
    two->SetPath(PathOf(temp / "two"), 255);
    managers.patterns.root->AddChild(one, 0);
    managers.patterns.root->AddChild(two, 0);
    auto window = MakeWindow();
    Run(*window, [&](DialogDriver&) {
        CQZ_MivoMyPatternsView_MyLibrary* pane = window->myPatternsPane;
        // Checked first, because a pane without this manager would not be showing the folders
        // added above.
        ASSERT_EQ(pane->Manager(), &managers.patterns);
        pane->ShowFolder(one);
        // An entry the folder listed (a selection may hold it).
        auto* kept = new CQZ_MivoFileEntry();
        kept->kind = MIVO_ENTRY_PATTERN_CONTAINER;
        one->AddChild(kept, 0);
        pane->ShowFolder(two);
        // Null is a valid folder and leaves the pane showing none, as the last check confirms.
        // This is the second switch that the entry of folder one has to survive.
        pane->ShowFolder(nullptr);
        ASSERT_EQ(one->Files().size(), 1U);
        EXPECT_EQ(one->Files()[0], kept);
        // The entry's content is read as well as its address, since a pointer left in the list
        // would compare equal even if the entry had been freed.
        EXPECT_EQ(kept->kind, MIVO_ENTRY_PATTERN_CONTAINER);
        EXPECT_EQ(pane->thumbPane.ShownFolder(), nullptr);
    });
    window.reset();
    SetLibraryManagers(nullptr);
}

TEST_F(PatternFillWindowTest, TheWindowLooksAsExpected) {
    CQZ_MivoObject* shape = AddSelected(1, 1, 2, 2);
    PATTERN_FILL fill = FillFrom(red);
    // Column makes the offset box visible, so it is part of the picture. Its 0.25 inch comes to
    // 6.35 mm in the unit chosen below.
    fill.offsetType = PATTERN_OFFSET_COLUMN;
    fill.offset = 0.25;
    shape->SetPatternFill(&fill);
    // Unit 1 shows the lengths in millimetres. The expected picture contains these texts, so
    // changing the unit or the fill here means a different picture.
    auto window = MakeWindow(1);
    Run(*window, [&](DialogDriver& dialog) {
        RECT box{};
        GetWindowRect(dialog.window, &box);
        // The window has to lie on the display, with neither its left nor its top edge cut off.
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        // The tab strip and the menu button above the panes.
        RECT tabs{}, pane{};
        GetWindowRect(dialog.Item(res::IDC_PATTERNS_TABS), &tabs);
        GetWindowRect(window->loadImagePane->window, &pane);
        // Touching is allowed, overlapping is not: the strip may end exactly where the pane
        // begins.
        EXPECT_LE(tabs.bottom, pane.top);
        cairo_surface_t* picture = headless::CaptureWindow(dialog.window);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "dialogs/pattern_fill.png"));
        // The captured surface belongs to the caller, so it is released here once it has been
        // compared.
        cairo_surface_destroy(picture);
    });
}

TEST_F(PatternFillWindowTest, AGrownWindowGrowsThePaneAndMovesTheSettingsDown) {
    auto window = MakeWindow();
    Run(*window, [&](DialogDriver& dialog) {
        RECT paneBefore{}, okBefore{}, paneAfter{}, okAfter{};
        // With no fill to follow, the window opens on My Patterns, so this is the pane on show.
        HWND pane = window->myPatternsPane->window;
        GetWindowRect(pane, &paneBefore);
        GetWindowRect(dialog.Item(res::IDC_PATTERN_OK), &okBefore);
        RECT frame{};
        GetWindowRect(dialog.window, &frame);
        // The frame grows by 60 in width and 40 in height. SWP_NOMOVE makes the two zeros for the
        // position count for nothing, so the differences below come from the size alone.
        SetWindowPos(dialog.window, nullptr, 0, 0, frame.right - frame.left + 60,
                     frame.bottom - frame.top + 40, SWP_NOMOVE | SWP_NOZORDER);
        Pump(dialog);
        GetWindowRect(pane, &paneAfter);
        GetWindowRect(dialog.Item(res::IDC_PATTERN_OK), &okAfter);
        // The pane takes up the whole growth in both directions, which leaves none for the
        // settings beneath it.
        EXPECT_EQ(paneAfter.right - paneAfter.left, paneBefore.right - paneBefore.left + 60);
        EXPECT_EQ(paneAfter.bottom - paneAfter.top, paneBefore.bottom - paneBefore.top + 40);
        // OK moves down by exactly the added height. Its left edge stays put, so the added width
        // does not shift it.
        EXPECT_EQ(okAfter.top, okBefore.top + 40);
        EXPECT_EQ(okAfter.left, okBefore.left);
    });
}

}  // namespace
