// The document file dialogs: the filter rows of every chooser, the Import
// and Open Project choosers' preview panel driven through the headless
// chooser, and Image Missing.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "importexport/svg/svg_importer.h"
#include "model/kinds/image.h"
#include "platform/text/utf.h"
#include "platform/winsys/file_chooser.h"
#include "support/file_path_of.h"
#include "support/image_compare.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/workspace/window/page_commands_fixture.h"
#include "ui/draw/draw_surface.h"
#include "workspace/window/file_choosers.h"
#include "workspace/window/image_missing_dialog.h"
#include "workspace/window/import_dialog.h"
#include "workspace/window/open_project_dialog.h"

using namespace platform;
using testing_support::PathOf;
using testing_support::Rgb;
using testing_support::RgbAt;

namespace {

// "description|pattern;pattern" per row.
std::vector<std::string> RowsOf(const FILE_FILTER_LIST& filters) {
    // Flattens the nesting of rows, entries and alternatives to one string a row, so a whole
    // filter list compares against a plain literal. Two patterns read the same whether they are
    // alternatives of one entry or two entries: both give "JPG (*.jpg)|*.jpg;*.jpeg".
    std::vector<std::string> rows;
    for (const auto& row : filters.rows) {
        std::string line = Utf16ToUtf8(row->description) + "|";
        // Lives outside both inner loops, so the separator also falls between the last alternative
        // of one entry and the first of the next, and none follows the bar directly.
        bool first = true;
        for (const FILE_FILTER_ENTRY& entry : row->entries) {
            for (const std::u16string& alternative : entry.alternatives) {
                if (!first) line += ";";
                line += Utf16ToUtf8(alternative);
                first = false;
            }
        }
        rows.push_back(line);
    }
    return rows;
}

// The same text for the flat filters a chooser request carries when it reaches the file dialog
// handler, so both forms are checked against the same kind of literal. A filter without patterns
// gives its description and a bare bar.
std::vector<std::string> RowsOf(const std::vector<FILE_CHOOSER_FILTER>& filters) {
    std::vector<std::string> rows;
    for (const FILE_CHOOSER_FILTER& filter : filters) {
        std::string line = Utf16ToUtf8(filter.description) + "|";
        for (size_t i = 0; i < filter.patterns.size(); ++i)
            line += (i > 0 ? ";" : "") + Utf16ToUtf8(filter.patterns[i]);
        rows.push_back(line);
    }
    return rows;
}

// Pixels that are neither white nor the grid's and panel's greys.
int Inked(cairo_surface_t* surface) {
    // One channel below 190 is enough to count. White (255) and the panel's grey (204) stay out,
    // while pure blue (0, 0, 255) counts because its red and green are 0.
    return testing_support::CountPixels(surface, testing_support::AreaOf(surface),
                                        [](std::uint32_t pixel) {
                                            const Rgb c = testing_support::RgbOf(pixel);
                                            return c.red < 190 || c.green < 190 || c.blue < 190;
                                        });
}

// Counts the pixels that differ and wants none, so one stray pixel fails it. Alpha plays no part,
// because the comparison is made on red, green and blue.
bool AllOf(cairo_surface_t* surface, Rgb colour) {
    return testing_support::CountPixels(surface, testing_support::AreaOf(surface),
                                        [&](std::uint32_t pixel) {
                                            return !(testing_support::RgbOf(pixel) == colour);
                                        }) == 0;
}

// Stops at the first difference. Only the area of a is walked, so b has to be at least as large;
// the tests pass two PANELs, which share one size.
bool SamePixels(cairo_surface_t* a, cairo_surface_t* b) {
    const testing_support::PixelArea area = testing_support::AreaOf(a);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            if (testing_support::PixelAt(a, x, y) != testing_support::PixelAt(b, x, y)) return false;
    return true;
}

// Owns a preview-sized surface for the length of a scope. Cairo clears a new ARGB32 surface to
// transparent black, so a fresh panel is neither white nor grey, and finding it so later proves
// that the preview call painted it. Copies are forbidden because two of them would destroy the
// same surface.
struct PANEL {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFilePreviewSize, kFilePreviewSize);
    PANEL() = default;
    PANEL(const PANEL&) = delete;
    PANEL& operator=(const PANEL&) = delete;
    ~PANEL() { cairo_surface_destroy(surface); }
};

// Gives every test an SVG drawing, the same drawing under a name in capitals, and a .bmp file, all
// in the temporary folder. The image tests below build on this fixture too.
class FileDialogsTest : public PageCommandsTest {
protected:
    void SetUp() override {
        PageCommandsTest::SetUp();
        InstallSvgImporter();
        // These three return references to switches that outlive a dialog, as the end of the
        // Import test shows. Without the reset a test would start with the boxes as an earlier
        // test in the same process left them.
        ImportPreviewOn() = false;
        ImportOutlinesOn() = false;
        OpenPreviewOn() = false;
        svg_ = temp_.path() / "shapes.svg";
        // Two inches by one: a filled rectangle across the page.
        std::ofstream(svg_) << "<svg xmlns='http://www.w3.org/2000/svg' width='2in' height='1in' "
                               "viewBox='0 0 192 96'><rect x='0' y='0' width='192' height='96' "
                               "fill='#0000ff' stroke='#000000'/></svg>";
        // Differs from svg_ in letter case alone, so the temporary folder must lie on a file
        // system that tells case apart; elsewhere the copy's source and target would be one file.
        upper_ = temp_.path() / "SHAPES.SVG";
        std::filesystem::copy_file(svg_, upper_);
        bmp_ = temp_.path() / "picture.bmp";
        // Holds two letters and no picture data. The preview test needs only a file that exists
        // and carries this extension.
        std::ofstream(bmp_) << "BM";
    }
    void TearDown() override {
        // The handlers capture locals of the test body by reference, so none may stay installed
        // once the test is over.
        headless::SetFileDialogHandler(nullptr);
        PageCommandsTest::TearDown();
    }
    // A saved project whose stored picture shows a rectangle.
    std::filesystem::path SavedProject() {
        // The rectangle goes on the page before the save, so that the stored picture has something
        // to show. EXPECT is used since gtest's ASSERT macros work only in functions returning
        // void.
        const std::filesystem::path project = temp_.path() / "Project.mesk5";
        Page().AddObject(undo_test::Rect(1, 1, 3, 2), ADD_OBJECT_NONE, nullptr);
        EXPECT_TRUE(window_->SaveProjectToFile(PathOf(project), 0));
        return project;
    }
    static std::u16string Wide(const std::filesystem::path& path) {
        return Utf8ToUtf16(path.string());
    }

    std::filesystem::path svg_, upper_, bmp_;
};

// Each list is spelled out whole and in order, so a row that is added, dropped or moved in one of
// these choosers fails here.
TEST_F(FileDialogsTest, FilterRowsOfEveryChooser) {
    FILE_FILTER_LIST import;
    AddImportFilterRows(import);
    EXPECT_EQ(RowsOf(import),
              (std::vector<std::string>{
                  "All Readable Files|*.ai;*.bmp;*.eps;*.gif;*.jpg;*.jpeg;*.pdf;*.png;*.svg;"
                  "*.svgz;*.tif;*.tiff",
                  "Adobe Illustrator (*.ai)|*.ai", "BMP (*.bmp)|*.bmp", "EPS (*.eps)|*.eps",
                  "GIF (*.gif)|*.gif", "JPG (*.jpg)|*.jpg;*.jpeg", "PDF (*.pdf)|*.pdf",
                  "PNG (*.png)|*.png", "Scalable Vector Graphic (*.svg, *.svgz)|*.svg;*.svgz",
                  "TIFF (*.tiff)|*.tif;*.tiff", "All Files|*.*"}));
    // Projects only: no "All Files".
    EXPECT_EQ(RowsOf(OpenProjectRequest()->filters),
              (std::vector<std::string>{"All Lumeza Projects (*.mesk5)|*.mesk5",
                                        "Lumeza (*.mesk5)|*.mesk5"}));

    // From here on the choosers are objects made by the window. Each Set...Filters call appends
    // rows to the object's request, so nothing has to be shown to read them.
    auto images = window_->CreateChooseFileUI();
    EXPECT_TRUE(images->SetImageFilters());
    EXPECT_EQ(RowsOf(images->request->filters),
              (std::vector<std::string>{
                  "Readable Files (*.bmp, *.gif, *.jpg, *.png, *.tiff)|*.bmp;*.gif;*.jpg;*.jpeg;"
                  "*.png;*.tif;*.tiff",
                  "Bitmap (*.bmp)|*.bmp", "GIF (*.gif)|*.gif", "JPEG (*.jpg)|*.jpg;*.jpeg",
                  "PNG (*.png)|*.png", "TIFF (*.tiff)|*.tif;*.tiff", "All Files (*.*)|*.*"}));
    // Filling the rows is not enough: the request must also carry the flag that says it has
    // filters.
    EXPECT_NE(images->request->flags & FDR_FILTERS, 0u);
    auto fonts = window_->CreateChooseFileUI();
    fonts->SetFontFilters();
    EXPECT_EQ(RowsOf(fonts->request->filters),
              (std::vector<std::string>{"Readable Files (*.ttf, *.otf, *.opf)|*.ttf;*.otf;*.opf",
                                        "True Type Font (*.ttf)|*.ttf",
                                        "Open Type Font (*.otf)|*.otf",
                                        "Single Line Font (*.opf)|*.opf", "All Files (*.*)|*.*"}));
    // Two sets on one chooser follow each other in call order.
    auto both = window_->CreateChooseFileUI();
    both->SetProjectFilters();
    both->SetReadableFilters();
    const std::vector<std::string> rows = RowsOf(both->request->filters);
    // The project set takes rows 0 to 6 and the readable set rows 7 to 18, which is why the second
    // group is looked for at index 7 and the last row at 18.
    ASSERT_EQ(rows.size(), 7u + 12u);
    EXPECT_EQ(rows[0],
              "All Vandrel Projects (*.mesk5, *.mesk4, *.mesk3, *.mesk2, *.mesk)|*.mesk5;*.mesk4;"
              "*.mesk3;*.mesk2;*.mesk");
    EXPECT_EQ(rows[1], "Lumeza (*.mesk5)|*.mesk5");
    EXPECT_EQ(rows[6], "All Files (*.*)|*.*");
    EXPECT_EQ(rows[7],
              "Readable Files (*.svg, *.mesk, *.pdf, *.eps, *.ai, *.wpc)|*.svg;*.pdf;*.eps;*.wpc;"
              "*.ai;*.mesk;*.mesk2;*.mesk3;*.mesk4;*.mesk5");
    EXPECT_EQ(rows[8], "SVG (*.svg)|*.svg");
    EXPECT_EQ(rows[9], "Lumeza (*.mesk5)|*.mesk5");
    EXPECT_EQ(rows[17], "Funtime (*.wpc)|*.wpc");
    EXPECT_EQ(rows[18], "All Files (*.*)|*.*");

    // Save: one row per type, no group and no "All Files"; two sets in call
    // order, a set called twice repeats its rows.
    auto save = window_->CreateSaveFileUI();
    save->SetProjectFilters();
    save->SetImageFilters();
    EXPECT_EQ(RowsOf(save->request->filters),
              (std::vector<std::string>{"Lumeza (*.mesk5)|*.mesk5", "SVG (*.svg)|*.svg",
                                        "Bitmap (*.bmp)|*.bmp", "GIF (*.gif)|*.gif",
                                        "JPEG (*.jpg)|*.jpg;*.jpeg", "PNG (*.png)|*.png",
                                        "TIFF (*.tiff)|*.tif;*.tiff"}));
    save->SetProjectFilters();
    // The project set adds one row and the image set six, 7 together; the repeated project set
    // makes it 8.
    EXPECT_EQ(save->request->filters.rows.size(), 8u);
}

// The handler plays the user. Show() calls it in place of a chooser on screen, and it ticks boxes
// through choiceChanged, paints through preview and reads the size line through previewText. The
// steps build on one another, since each tick stays in force until it is changed.
TEST_F(FileDialogsTest, TheImportPanelPreviewsWhatTheUserPointsAt) {
    const std::filesystem::path project = SavedProject();
    // Counts the handler's runs. The expectations inside it would pass unnoticed if the chooser
    // never opened.
    int shown = 0;
    headless::SetFileDialogHandler([&](const FILE_CHOOSER_REQUEST& request)
                                       -> std::optional<FILE_CHOOSER_RESULT> {
        ++shown;
        // rfind with position 0 looks at the start of the text alone, so this is a "starts with"
        // test: 0 on a match, npos otherwise.
        EXPECT_EQ(RowsOf(request.filters).front().rfind("All Readable Files|", 0), 0u);
        EXPECT_EQ(RowsOf(request.filters).back(), "All Files|*.*");
        EXPECT_TRUE(request.preview);
        EXPECT_EQ(request.choices.size(), 2u);
        // ASSERT cannot leave a lambda that returns a value, so the count is tested again by hand
        // before choices[1] is read. An empty optional answers like a cancelled chooser.
        if (request.choices.size() != 2u) return std::nullopt;
        EXPECT_EQ(request.choices[0].label, u"Preview");
        EXPECT_EQ(request.choices[1].label, u"Show Outlines");
        // Off at the start: the panel stays white, "Show Outlines" greyed.
        EXPECT_FALSE(request.choices[0].checked);
        EXPECT_FALSE(request.choices[1].enabled);
        PANEL panel;
        // The preview answers true even while its box is off. It did paint, just white, and the
        // transparent start of the panel makes that visible.
        EXPECT_TRUE(request.preview(Wide(svg_), panel.surface));
        EXPECT_TRUE(AllOf(panel.surface, Rgb{255, 255, 255}));
        EXPECT_EQ(request.previewText(), u"");

        // Index 0 is the "Preview" box, in the order of request.choices. That list tells the state
        // at the start; after a click the state of a box is asked for through choiceEnabled.
        request.choiceChanged(0, true);
        EXPECT_TRUE(request.choiceEnabled(1));
        EXPECT_TRUE(request.preview(Wide(svg_), panel.surface));
        EXPECT_GT(Inked(panel.surface), 1000);  // filled blue
        // The point has to lie inside the rectangle and clear of its stroke, because the outline
        // check below expects white at the same place.
        EXPECT_EQ(RgbAt(panel.surface, 100, 100), (Rgb{0, 0, 255}));
        EXPECT_EQ(request.previewText(), u"2.0 x 1.0 in.");

        // Outlines: no fill inside.
        request.choiceChanged(1, true);
        // choiceChanged is given no surface, so a new setting shows only after preview is called
        // again.
        EXPECT_TRUE(request.preview(Wide(svg_), panel.surface));
        EXPECT_EQ(RgbAt(panel.surface, 100, 100), (Rgb{255, 255, 255}));
        // The stroke alone covers far fewer pixels than the fill, hence 100 here against 1000
        // above.
        EXPECT_GT(Inked(panel.surface), 100);
        // A second panel keeps the outlined drawing as a reference, because the first one is about
        // to be handed to preview with another file.
        PANEL before;
        request.preview(Wide(svg_), before.surface);

        // A file the panel does not preview keeps what it showed.
        EXPECT_TRUE(request.preview(Wide(bmp_), panel.surface));
        // Holds both for a preview that leaves the surface alone and for one that draws its last
        // picture again. What must not happen is a panel cleared to white.
        EXPECT_TRUE(SamePixels(panel.surface, before.surface));
        EXPECT_EQ(request.previewText(), u"2.0 x 1.0 in.");

        // Capitals are previewed like the lower-case extension.
        PANEL upper;
        // The panel is new and transparent, so its pixels can equal the reference only if this
        // call painted them.
        EXPECT_TRUE(request.preview(Wide(upper_), upper.surface));
        EXPECT_TRUE(SamePixels(upper.surface, before.surface));

        // A project shows its stored picture, without a size.
        PANEL stored;
        EXPECT_TRUE(request.preview(Wide(project), stored.surface));
        // An even grey of 204 is what the Open Project panel shows when it has no picture, so a
        // panel of that colour alone would mean the stored picture was not drawn.
        EXPECT_FALSE(AllOf(stored.surface, Rgb{204, 204, 204}));
        EXPECT_GT(Inked(stored.surface), 100);
        EXPECT_EQ(request.previewText(), u"");

        // Unchecked: the panel is white again and the size is gone.
        request.choiceChanged(0, false);
        // Unticking the first box greys the second but does not untick it, which the last check of
        // this test relies on.
        EXPECT_FALSE(request.choiceEnabled(1));
        EXPECT_TRUE(request.preview(Wide(svg_), panel.surface));
        EXPECT_TRUE(AllOf(panel.surface, Rgb{255, 255, 255}));
        EXPECT_EQ(request.previewText(), u"");
        return std::optional<FILE_CHOOSER_RESULT>(FILE_CHOOSER_RESULT{{Wide(svg_)}, 0});
    });
    auto* dialog = new CQZ_MivoImportDialog(window_.get());
    ASSERT_TRUE(dialog->Show(nullptr, window_->GetHwnd(), nullptr));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dialog->result->path.GetPathUtf8(), svg_.string());
    // The groups of the panel go with the chooser.
    EXPECT_TRUE(dialog->previewGroups.empty());
    // The result and the preview groups belong to the dialog, so they are read before this hold on
    // it is given up.
    dialog->Release();
    // The boxes keep their state for the next Import of the run.
    EXPECT_FALSE(ImportPreviewOn());
    // The handler's last clicks were "Preview" off and "Show Outlines" on, and those are the
    // values left in the switches.
    EXPECT_TRUE(ImportOutlinesOn());
}

// With the preference set, both choosers must come without a preview callback and without check
// boxes, yet hand back the chosen path as before.
TEST_F(FileDialogsTest, WithoutPreviewTheChoosersHaveNoPanelAndAnswerTheSame) {
    CQZ_Preferences::Global().disable_open_preview = true;
    std::vector<bool> panels;
    headless::SetFileDialogHandler([&](const FILE_CHOOSER_REQUEST& request) {
        // Either part alone would count as a panel, so a leftover box without a callback is caught
        // too.
        panels.push_back(static_cast<bool>(request.preview) || !request.choices.empty());
        return std::optional<FILE_CHOOSER_RESULT>(FILE_CHOOSER_RESULT{{Wide(svg_)}, 0});
    });
    auto* import = new CQZ_MivoImportDialog(window_.get());
    ASSERT_TRUE(import->Show(nullptr, nullptr, nullptr));
    EXPECT_EQ(import->result->path.GetPathUtf8(), svg_.string());
    import->Release();
    auto* open = new CQZ_MivoOpenMeskDialog(window_.get());
    // This chooser shows the request its caller passes in, while the Import chooser above gets
    // null and brings its own rows.
    ASSERT_TRUE(open->Show(OpenProjectRequest(), nullptr, nullptr));
    EXPECT_EQ(open->result->path.GetPathUtf8(), svg_.string());
    open->Release();
    // Also proves that the handler ran exactly twice, once for each dialog.
    EXPECT_EQ(panels, (std::vector<bool>{false, false}));
}

// This panel has one box and no size line, and its empty state is grey 204 where the Import
// panel's is white.
TEST_F(FileDialogsTest, TheOpenProjectPanelShowsTheStoredPicture) {
    const std::filesystem::path project = SavedProject();
    headless::SetFileDialogHandler([&](const FILE_CHOOSER_REQUEST& request)
                                       -> std::optional<FILE_CHOOSER_RESULT> {
        EXPECT_EQ(RowsOf(request.filters),
                  (std::vector<std::string>{"All Lumeza Projects (*.mesk5)|*.mesk5",
                                            "Lumeza (*.mesk5)|*.mesk5"}));
        EXPECT_EQ(request.choices.size(), 1u);
        if (request.choices.size() != 1u) return std::nullopt;
        PANEL panel;
        // Unchecked: grey whatever the file.
        EXPECT_TRUE(request.preview(Wide(project), panel.surface));
        EXPECT_TRUE(AllOf(panel.surface, Rgb{204, 204, 204}));
        request.choiceChanged(0, true);
        EXPECT_TRUE(request.preview(Wide(project), panel.surface));
        EXPECT_GT(Inked(panel.surface), 100);
        EXPECT_EQ(request.previewText(), u"");
        // Not a project: grey.
        EXPECT_TRUE(request.preview(Wide(svg_), panel.surface));
        // The surface still held the project's picture from the call before, so grey proves that
        // it was cleared. The Import panel keeps its last picture in the same case.
        EXPECT_TRUE(AllOf(panel.surface, Rgb{204, 204, 204}));
        return std::optional<FILE_CHOOSER_RESULT>();
    });
    auto* dialog = new CQZ_MivoOpenMeskDialog(window_.get());
    // The handler ended with an empty optional, so Show answers false. The box ticked meanwhile
    // stays on all the same: its state is kept at the click, not when a file is chosen.
    EXPECT_FALSE(dialog->Show(OpenProjectRequest(), nullptr, nullptr));
    EXPECT_TRUE(OpenPreviewOn());

    // The toolkit's preview stretches the picture to the rectangle asked for.
    DRAW_SURFACE surface;
    InitDrawSurface(&surface);
    ASSERT_TRUE(SetupDrawSurface(&surface, 100, 50, DRAW_SURFACE_IMAGE));
    // Green occurs nowhere in the saved drawing, so a green pixel afterwards can only be a place
    // the picture did not reach.
    FillDrawSurface(&surface, 0x00FF00);
    const CQZ_FilePath path = PathOf(project);
    EXPECT_TRUE(dialog->DrawPreview(&path, &surface));
    EXPECT_TRUE(dialog->DrawPreview(nullptr, &surface));
    // Nothing of the green fill is left: the picture covers 100 x 50.
    const Rgb corner = RgbAt(surface.surface, 99, 49);
    // (99, 49) is the last pixel of the 100 x 50 surface, the first to stay green if the picture
    // were drawn too small.
    EXPECT_FALSE(corner == (Rgb{0, 255, 0}));
    FreeDrawSurface(&surface);
    dialog->Release();
}

// Image Missing: the checks every dialog passes, Ignore, Relocate and a
// cancelled picture chooser.
class ImageMissingTest : public FileDialogsTest {
protected:
    // Sets up two missing names: gone.png, used by two image objects, and lost.png, used by one.
    // The shared name lets the test tell names relocated from images reloaded.
    void SetUp() override {
        FileDialogsTest::SetUp();
        png_ = temp_.path() / "moved.png";
        // A real picture file, so that Relocate has something to load. Its width of 8 is looked
        // for in pictureWidth after the reload.
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 6);
        cairo_surface_write_to_png(picture, png_.string().c_str());
        cairo_surface_destroy(picture);
        for (auto& image : images_) image = std::make_unique<CQZ_MivoObjectImage>();
        missing_[u"gone.png"].images = {images_[0].get(), images_[1].get()};
        missing_[u"lost.png"].images = {images_[2].get()};
    }
    // Puts everything the dialogs may change into one text, so "nothing changed" is a single
    // string comparison. Without any path set it reads "gone.png> lost.png> " and three more
    // blanks.
    std::string State() {
        std::string out;
        for (const auto& [name, entry] : missing_)
            out += Utf16ToUtf8(name) + ">" + entry.locatedPath.GetPathUtf8() + " ";
        for (const auto& image : images_) out += image->importPath.GetPathUtf8() + " ";
        return out;
    }

    std::filesystem::path png_;
    // Owns the objects to which missing_ holds plain pointers. It is declared before the map, so
    // the map is destroyed first.
    std::unique_ptr<CQZ_MivoObjectImage> images_[3];
    MISSING_IMAGE_MAP missing_;
};

TEST_F(ImageMissingTest, PassesTheDialogChecks) {
    // The harness gets a name, a call that opens the dialog modally, and State(), whose text shows
    // whether the dialog touched the data.
    dialog_harness::DialogChecks({"image_missing",
                                  [&] {
                                      CQZ_MivoImageMissingDialog dialog{CQZ_String(u"gone.png")};
                                      dialog.DoModal(MAKEINTRESOURCEW(res::IDD_IMAGE_MISSING),
                                                     window_->GetHwnd(),
                                                     kImageMissingDialogNumber, nullptr);
                                  },
                                  [&] { return State(); }, 0, u""});
}

// Runs the question twice over the same map. The first round ignores both names and must leave
// everything as it was, so the second starts from the same state.
TEST_F(ImageMissingTest, IgnoreChangesNothingAndRelocateReloadsEveryImage) {
    using dialog_harness::DialogDriver;
    const std::string before = State();
    std::vector<std::u16string> asked;
    // Called with the window of each dialog that opens. It has to close the dialog itself, since
    // AskForMissingImages waits for the answer to one name before it asks about the next.
    platform::headless::SetModalHandler([&](HWND modal) {
        DialogDriver dialog(modal);
        EXPECT_EQ(dialog.Caption(), u"Image Missing");
        asked.push_back(dialog.Text(res::IDC_IMAGE_MISSING_NAME));
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(AskForMissingImages(window_->GetHwnd(), missing_), 0);
    platform::headless::SetModalHandler(nullptr);
    EXPECT_EQ(asked, (std::vector<std::u16string>{u"gone.png", u"lost.png"}));
    EXPECT_EQ(State(), before);

    // The first entry is relocated after one cancelled chooser, the second
    // ignored: both images of the first reload, the ignored one keeps its
    // old path.
    std::vector<FILE_CHOOSER_REQUEST> requests;
    std::vector<std::optional<std::u16string>> answers = {std::nullopt, Wide(png_)};
    headless::SetFileDialogHandler([&](const FILE_CHOOSER_REQUEST& request) {
        // Copied, because the title and the filter rows are looked at after the chooser has
        // closed.
        requests.push_back(request);
        // Answers are used up from the front, one for each chooser: first the cancel, then the
        // picture. A chooser may only open while an answer is left, as front() needs a non-empty
        // vector.
        std::optional<std::u16string> answer = answers.front();
        answers.erase(answers.begin());
        if (!answer) return std::optional<FILE_CHOOSER_RESULT>();
        return std::optional<FILE_CHOOSER_RESULT>(FILE_CHOOSER_RESULT{{*answer}, 0});
    });
    std::vector<std::u16string> names;
    int result = -1;
    const auto open = [&] { result = AskForMissingImages(window_->GetHwnd(), missing_); };
    platform::headless::SetModalHandler([&](HWND modal) {
        DialogDriver dialog(modal);
        names.push_back(dialog.Text(res::IDC_IMAGE_MISSING_NAME));
        // The name is pushed first, so a size of 1 means the dialog for gone.png. Its first
        // Relocate meets the cancelled chooser and must leave the dialog up for the second.
        if (names.size() == 1) {
            dialog.Click(res::IDC_IMAGE_MISSING_RELOCATE);
            EXPECT_TRUE(IsWindowVisible(modal));  // the cancelled chooser
            dialog.Click(res::IDC_IMAGE_MISSING_RELOCATE);
        } else {
            dialog.Click(IDCANCEL);
        }
    });
    open();
    platform::headless::SetModalHandler(nullptr);
    // The answer counts names, not image objects: gone.png reloaded two images and still adds one.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"gone.png", u"lost.png"}));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].title, u"Choose an image");
    EXPECT_EQ(RowsOf(requests[0].filters),
              (std::vector<std::string>{"All Images|*.bmp;*.gif;*.jpg;*.jpeg;*.png",
                                        "Bitmap (*.bmp)|*.bmp", "GIF (*.gif)|*.gif",
                                        "JPEG (*.jpg)|*.jpg;*.jpeg", "PNG (*.png)|*.png",
                                        "All Files (*.*)|*.*"}));
    EXPECT_EQ(missing_[u"gone.png"].locatedPath.GetPathUtf8(), png_.string());
    EXPECT_TRUE(missing_[u"lost.png"].locatedPath.IsEmpty());
    // Both users of the name get the new path and the picture read from it, not only the first one
    // in the list.
    for (int i : {0, 1}) {
        EXPECT_EQ(images_[i]->importPath.GetPathUtf8(), png_.string());
        EXPECT_EQ(images_[i]->pictureWidth, 8u);
    }
    EXPECT_TRUE(images_[2]->importPath.IsEmpty());
}

}  // namespace
