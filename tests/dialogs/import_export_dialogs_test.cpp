// The import and export dialogs: DXF units and scale, the page of a PDF or a
// design container, the export file dialog's names, the export options of
// pictures, SVG and PDF, the plot options, the single preview and FCM batch
// conversion.
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "appcontrols/preview/single_preview.h"
#include "dialogs/importexport/batch_fcm_dialog.h"
#include "dialogs/importexport/dxf_import_dialog.h"
#include "dialogs/importexport/export_file_dialog.h"
#include "dialogs/importexport/export_options_dialog.h"
#include "dialogs/importexport/plt_options_dialog.h"
#include "dialogs/install/import_export_dialogs_install.h"
#include "foundation/files/zip_archive.h"
#include "foundation/prefs/preferences.h"
#include "importexport/framework/exporter.h"
#include "importexport/importers/pdf_importer.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "platform/winsys/headless/headless.h"
#include "resources/resource_ids.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/importexport/importers/dxf_fixtures.h"
#include "tests/importexport/importers/mtc_bytes.h"
#include "ui/draw/draw_surface.h"
#include "workspace/window/import_export_dialogs.h"
#include "workspace/window/import_routing.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using testing_support::PathOf;
using namespace platform;

namespace {

// ThePagesOfAManual reads this installed PDF and skips itself where the file does not exist. Its
// page count is asked from CountPdfPages at run time, so another edition of the document does not
// break the test.
constexpr char kGuideDocument[] = "/usr/share/doc/ghostscript/GS9_Color_Management.pdf";

// Each test gets its own fixture object, window and temporary folder, but the installed dialogs,
// the file dialog handler, the last used export options and the preferences are reached through
// globals. What a test leaves there can be seen by the next one unless SetUp or TearDown puts it
// back.
class ImportExportDialogsTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        InstallImportExportDialogs();
        // This state outlives a test. Without the reset, an earlier export could prefill the next
        // options dialog, and the check of `stored` in the PNG test could pass on old data.
        LastUsedExportOptions() = {};
    }
    void TearDown() override {
        // The handlers the tests set capture locals of the test body by reference. Those are gone
        // by the time TearDown runs, so the handler is dropped first, before anything else can
        // call it.
        headless::SetFileDialogHandler(nullptr);
        SetImportExportDialogs(nullptr);
        DialogsTest::TearDown();
    }
    // Counts only the direct children of the page root, so an import that arrives as a group
    // counts as one. Tests compare the count with one taken before the import.
    std::size_t Objects() { return Page().root->children.size(); }
    // Needs at least one object on the page, so callers assert the new count first. It relies on
    // an import adding its object at the end of the list.
    CQZ_MivoObject* LastObject() { return Page().root->children.back(); }
    // A drawing of one line from (0, 0) to (100, 50) in inches.
    std::filesystem::path WideDrawing() {
        const auto path = dir_ / "wide.dxf";
        // $INSUNITS 1 means inches in DXF. The check is an EXPECT because a fatal ASSERT returns
        // without a value, which a helper that returns a path cannot do.
        EXPECT_TRUE(dxf_test::WriteWithEzdxf(
            path, "doc.header['$INSUNITS'] = 1\nmsp.add_line((0, 0), (100, 50))\ndoc.saveas(out)"));
        return path;
    }
    // A PDF of `pages` pages with a square on each.
    std::filesystem::path Pdf(const std::string& name, int pages) {
        const auto path = dir_ / name;
        // The size is in points, 72 to the inch, so a page is 2 x 2 inches.
        cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 144, 144);
        cairo_t* cr = cairo_create(surface);
        for (int page = 0; page < pages; ++page) {
            // The width identifies the page: 20 points on the first, 30 on the second, 40 on the
            // third. The height stays 20, so a test can tell from the imported width which page it
            // got.
            cairo_rectangle(cr, 10, 10, 20.0 + 10 * page, 20);
            cairo_fill(cr);
            cairo_show_page(cr);
        }
        // The context holds a reference to the surface. Both have to be released before cairo
        // finishes the PDF, so the path must not be read earlier than this.
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return path;
    }
    testing_support::TempDir dir_;
};

// Reads width and height from a PNG file's header.
bool PngSize(const std::filesystem::path& path, std::uint32_t& width, std::uint32_t& height) {
    std::ifstream in(path, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type.
    // Width therefore begins at byte 16 and height at byte 20, and 24 bytes are enough.
    unsigned char header[24] = {};
    // A file that does not exist or is shorter than 24 bytes gives false and leaves width and
    // height as they were.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    // PNG stores numbers with the high byte first: 00 00 0C 80 gives 3200. Each byte is widened
    // before the shift, since a byte of 0x80 or more moved up by 24 would not fit a signed int.
    auto big = [&](int at) {
        return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
               std::uint32_t(header[at + 2]) << 8 | header[at + 3];
    };
    width = big(16);
    height = big(20);
    return true;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces make a default stream iterator, which marks the end of the stream. A file
    // that cannot be opened gives an empty string, so a caller sees it as a failed comparison of
    // the text.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ImportExportDialogTables, NamesSizesScalesAndFits) {
    // Only the part after the last dot is replaced, so my.card.svg keeps "my.card". A name without
    // a dot gets the extension appended.
    EXPECT_EQ(ReplaceNameExtension(u"Untitled.svg", u"png"), u"Untitled.png");
    EXPECT_EQ(ReplaceNameExtension(u"Untitled.svg", u"jpg"), u"Untitled.jpg");
    EXPECT_EQ(ReplaceNameExtension(u"card", u"jpg"), u"card.jpg");
    EXPECT_EQ(ReplaceNameExtension(u"my.card.svg", u"png"), u"my.card.png");

    // The sizes go in as inches and the millimetres are derived at 25.4 to the inch: 100 becomes
    // 2540.00 and 50 becomes 1270.00.
    EXPECT_EQ(DxfSizeText(100, 50), u"100.00 x 50.00 \" (2540.00 x 1270.00 mm)");
    EXPECT_EQ(DxfSizeText(10, 5), u"10.00 x 5.00 \" (254.00 x 127.00 mm)");
    // The index is the row of the scaling list. Row 4 is 1:1 and row 0 shrinks to a tenth; the
    // dialog tests below select these rows by number.
    const double factors[] = {0.1, 0.125, 0.25, 0.5, 1, 2, 4, 8, 10};
    for (int row = 0; row < 9; ++row) EXPECT_DOUBLE_EQ(DxfScalingFactor(row), factors[row]);
    // A combo box reports -1 when no row is selected, and that has to leave the drawing unscaled.
    EXPECT_DOUBLE_EQ(DxfScalingFactor(-1), 1.0);

    // 100 is not a resolution of its own in the list and falls to row 0, which the image options
    // test below sees as 72 DPI. Rows 5 and 6 are 300 and 600.
    EXPECT_EQ(ExportResolutionIndex(100), 0);
    EXPECT_EQ(ExportResolutionIndex(300), 5);
    EXPECT_EQ(ExportResolutionOf(6), 600);

    // The first two numbers are the picture's size, the other four the place expected for it.
    struct FIT {
        int sw, sh, x, y, w, h;
    };
    // A 300 x 200 area: small pictures stay, large ones shrink, aspect kept.
    for (const FIT& c : {FIT{100, 50, 100, 75, 100, 50}, FIT{600, 300, 0, 25, 300, 150},
                         FIT{300, 600, 100, 0, 100, 200}}) {
        // The smaller of the two side ratios decides. For 600 x 300 that is 300/600, giving 300 x
        // 150 with (200 - 150) / 2 = 25 above it. For 300 x 600 it is 200/600, giving 100 x 200
        // with 100 to the left. 100 x 50 already fits and is only centred, at 100, 75.
        const SINGLE_PREVIEW_PLACE place = FitPictureIntoArea(c.sw, c.sh, 300, 200);
        EXPECT_EQ(place.x, c.x);
        EXPECT_EQ(place.y, c.y);
        EXPECT_EQ(place.width, c.w);
        EXPECT_EQ(place.height, c.h);
    }
}

// The colour of one pixel of a drawing surface as 0xRRGGBB.
std::uint32_t PixelAt(DRAW_SURFACE& surface, int x, int y) {
    // Painting the surface into a 1 x 1 image reads the pixel through cairo, whatever kind of
    // surface it is. The negative offset moves the wanted pixel to the image's origin.
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, surface.surface, -x, -y);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo asks for a flush before the pixel memory is read directly. The top byte of an RGB24
    // pixel is unused and is masked off below.
    cairo_surface_flush(copy);
    const std::uint32_t pixel =
        *reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(copy)) & 0xFFFFFF;
    cairo_surface_destroy(copy);
    return pixel;
}

// A grid line: grey, darker than the background (a one-pixel line on a
// pixel edge covers two rows at half strength).
bool IsGridGrey(std::uint32_t pixel) {
    // Equal channels rule out the red picture, and the upper bound rules out both the 0xEEEEEE
    // background and the white left by Clear.
    const std::uint32_t r = pixel >> 16, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return r == g && g == b && r < 0xEE && r >= 0xAA;
}

// The texts of the message boxes a run showed (the please-wait window has
// none).
std::vector<std::u16string> Messages(const dialog_harness::DIALOG_RUN& run) {
    std::vector<std::u16string> texts;
    // The order is kept, so the first entry is the first box the user would have seen.
    for (const std::u16string& text : run.messages)
        if (!text.empty()) texts.push_back(text);
    return texts;
}

TEST(SinglePreviewTest, ShowsThePictureCentredOverTheGridAndClearsToWhite) {
    CQZ_MivoControlPreview preview;
    // No window is made here, so the size of the drawing area is set by hand before anything is
    // shown. It is the same 300 x 200 area as in the table of fits above.
    preview.offscreenWidth = 300;
    preview.offscreenHeight = 200;
    DRAW_SURFACE picture;
    InitDrawSurface(&picture);
    ASSERT_TRUE(SetupDrawSurface(&picture, 600, 300, DRAW_SURFACE_IMAGE));
    // Colours are given here with red in the lowest byte, while PixelAt returns red in the
    // highest, so the same red is 0xFF0000 in the checks below.
    FillDrawSurface(&picture, 0x0000FF);  // red
    // The handler is a plain function pointer, made by the unary plus from a lambda without
    // captures, so the count has to be static for it to reach.
    static int redraws = 0;
    preview.RedrawEvent.AddHandler(+[](CQZ_MivoControlPreview*) { ++redraws; });
    ASSERT_TRUE(preview.ShowSurface(&picture));
    // 600 x 300 is halved to 300 x 150 and lies on rows 25 to 174. Row 100 is therefore inside the
    // picture, and rows 10 and 16 are in the band above it.
    EXPECT_EQ(preview.lastPlace.y, 25);
    EXPECT_EQ(PixelAt(preview.surface, 150, 100), 0xFF0000u);
    EXPECT_EQ(PixelAt(preview.surface, 150, 10), 0xEEEEEEu);  // background above
    EXPECT_TRUE(IsGridGrey(PixelAt(preview.surface, 150, 16)));  // a grid line
    ASSERT_TRUE(preview.Clear());
    EXPECT_EQ(PixelAt(preview.surface, 150, 16), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(preview.surface, 150, 100), 0xFFFFFFu);
    // Neither ShowSurface nor Clear raises the event; only Refresh below does. An owner that draws
    // from the event would otherwise paint over what was just shown.
    EXPECT_EQ(redraws, 0);
    // Refresh prepares the background and lets the owner draw.
    preview.Refresh();
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(IsGridGrey(PixelAt(preview.surface, 150, 16)));
    FreeDrawSurface(&picture);
}

TEST_F(ImportExportDialogsTest, DxfScalingShowsBothSizesAndInsertsAtTheNewSize) {
    const CQZ_FilePath path = PathOf(WideDrawing());
    // Starts the list at 1:1, so that choosing row 0 in the dialog is a real change and a value
    // left by another test plays no part.
    CQZ_Preferences::Global().import_dxf_scale = 4;
    const std::size_t before = Objects();
    std::u16string original, scaled, beforePreview;
    // The first function opens the modal dialog and does not return until it closes; the second
    // works the controls meanwhile. Texts are copied into locals because the controls are gone
    // afterwards.
    const auto run = RunDialog([&] { window_->ImportByExtension(path); },
                               [&](DialogDriver& dialog) {
                                   EXPECT_EQ(dialog.Caption(), u"Import DXF");
                                   beforePreview = dialog.Text(res::IDC_DXF_ORIGINAL_SIZE);
                                   dialog.Check(res::IDC_DXF_PREVIEW, true);
                                   // Row 0 is the factor 0.1, so 100 x 50 inches has to become 10
                                   // x 5, both in the text and in the inserted object.
                                   dialog.Select(res::IDC_DXF_SCALING, 0);
                                   original = dialog.Text(res::IDC_DXF_ORIGINAL_SIZE);
                                   scaled = dialog.Text(res::IDC_DXF_NEW_SIZE);
                                   dialog.Click(IDOK);
                               });
    const std::vector<std::u16string> shownMessages = Messages(run);
    // The first message is printed on failure, because its text usually tells why the import did
    // not go through. The narrowing to char is only for that output.
    EXPECT_TRUE(shownMessages.empty())
        << (shownMessages.empty() ? std::string()
                                  : std::string(shownMessages[0].begin(), shownMessages[0].end()));
    EXPECT_EQ(beforePreview, u"");
    EXPECT_EQ(original, u"100.00 x 50.00 \" (2540.00 x 1270.00 mm)");
    EXPECT_EQ(scaled, u"10.00 x 5.00 \" (254.00 x 127.00 mm)");
    ASSERT_EQ(Objects(), before + 1);
    double width = 0, height = 0;
    LastObject()->GetSize(width, height);  // inches
    EXPECT_NEAR(width, 10.0, 0.01);
    EXPECT_NEAR(height, 5.0, 0.01);
    EXPECT_EQ(LastActionName(), u"Add shape");

    // The rows come back after Cancel; 1:1 leaves the drawing unscaled.
    std::u16string units;
    // The driver returns without clicking OK, so nothing is imported. The two rows must still
    // reach the preferences, which means they are stored on more than just OK.
    RunDialog([&] { window_->ImportByExtension(path); },
              [&](DialogDriver& dialog) {
                  dialog.Select(res::IDC_DXF_UNITS, 2);
                  dialog.Select(res::IDC_DXF_SCALING, 4);
              });
    EXPECT_EQ(CQZ_Preferences::Global().import_dxf_units, 2);
    EXPECT_EQ(CQZ_Preferences::Global().import_dxf_scale, 4);
    // The units go back to row 0 so that selecting row 1 below is a change. The scale is left at
    // 4, which the reopened dialog has to show.
    CQZ_Preferences::Global().import_dxf_units = 0;
    RunDialog([&] { window_->ImportByExtension(path); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(SendMessageW(dialog.Item(res::IDC_DXF_SCALING), CB_GETCURSEL, 0, 0), 4);
                  // Units re-import the preview even with Preview unchecked.
                  dialog.Select(res::IDC_DXF_UNITS, 1);
                  units = dialog.Text(res::IDC_DXF_ORIGINAL_SIZE);
                  // At 1:1 the original and the new size have to be the same text.
                  EXPECT_EQ(units, dialog.Text(res::IDC_DXF_NEW_SIZE));
                  dialog.Click(IDOK);
              });
    EXPECT_EQ(units, u"100.00 x 50.00 \" (2540.00 x 1270.00 mm)");
    ASSERT_EQ(Objects(), before + 2);
    LastObject()->GetSize(width, height);
    EXPECT_NEAR(width, 100.0, 0.05);
}

TEST_F(ImportExportDialogsTest, DxfWithNothingDrawnShowsTheErrorAndStaysOpen) {
    const auto path = dir_ / "broken.dxf";
    // The section is never closed and holds no entities, so there is nothing to import. The
    // unnamed stream closes at the end of the statement, and the file is complete before the
    // import reads it.
    std::ofstream(path) << "0\nSECTION\n2\nNOTHING\n";
    const std::size_t before = Objects();
    bool open = false;
    const auto run = RunDialog([&] { window_->ImportByExtension(PathOf(path)); },
                               [&](DialogDriver& dialog) {
                                   // The import runs behind the please-wait window
                                   // within the click; its error box is answered there.
                                   dialog.Click(IDOK);
                                   // Has to be read inside the driver: once RunDialog returns, the
                                   // window is closed in either case.
                                   open = IsWindow(dialog.window) && IsWindowVisible(dialog.window);
                               });
    EXPECT_TRUE(open);
    ASSERT_EQ(Messages(run).size(), 1u);
    EXPECT_EQ(Messages(run)[0],
              u"Failed to load the image. Image is either not supported or invalid.");
    EXPECT_EQ(Objects(), before);
}

// What the drawing held that the import leaves out is said: after the
// import, and as the reason when nothing came at all; a damaged drawing's
// own reason replaces the box that says only that it failed.
TEST_F(ImportExportDialogsTest, DxfSaysWhatItLeftOutAndWhyNothingCame) {
    // A case gives either a script for ezdxf or raw bytes, and the loop picks by whether the bytes
    // are empty. The script form appends the save itself, so a script must not save.
    struct Case {
        const char* name;
        const char* script;  // after the drawing is made; empty: `bytes` instead
        std::string bytes;
        std::size_t added;
        const char16_t* message;
    };
    // The first case imports its line and still reports the two texts. In the last one, group 90
    // of the LWPOLYLINE declares 2147483647 points while a single 10/20 pair follows; the count
    // must be refused with its own message, not used to reserve memory.
    const Case cases[] = {
        {"a line and words", "msp.add_line((0, 0), (10, 0))\nmsp.add_text('a')\nmsp.add_text('b')", "", 1,
         u"Not imported: 2 TEXT."},
        {"words alone", "msp.add_mtext('a')", "", 0, u"Not imported: 1 MTEXT."},
        {"a count it cannot hold", "",
         "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n2147483647\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n", 0,
         u"The DXF file is damaged: it declares more points than it holds."},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file name, so no case can read the drawing of the one before.
        const auto path = dir_ / ("report" + std::to_string(index++) + ".dxf");
        if (c.bytes.empty()) {
            ASSERT_TRUE(dxf_test::WriteWithEzdxf(path, std::string(c.script) + "\ndoc.saveas(out)"));
        } else {
            std::ofstream(path) << c.bytes;
        }
        const std::size_t before = Objects();
        const auto run = RunDialog([&] { window_->ImportByExtension(PathOf(path)); },
                                   [&](DialogDriver& dialog) { dialog.Click(IDOK); });
        // Exactly one box, also for the case that does import something: the general failure text
        // must not appear beside the specific reason.
        ASSERT_EQ(Messages(run).size(), 1u);
        EXPECT_EQ(Messages(run)[0], c.message);
        EXPECT_EQ(Objects(), before + c.added);
    }
}

TEST_F(ImportExportDialogsTest, PdfPagesAreChosenByNumberAndButtons) {
    const CQZ_FilePath five = PathOf(Pdf("five.pdf", 5));
    std::vector<std::u16string> shown;
    const std::size_t before = Objects();
    RunDialog([&] { window_->ImportByExtension(five); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Caption(), u"Import PDF");
                  EXPECT_EQ(dialog.Text(res::IDC_PDF_PAGE_COUNT), u"of 5");
                  // Numbers outside the document are pulled to the nearest page: 0 becomes 1 and
                  // 999 becomes 5.
                  dialog.Type(res::IDC_PDF_PAGE, u"0");
                  shown.push_back(dialog.Text(res::IDC_PDF_PAGE));
                  dialog.Type(res::IDC_PDF_PAGE, u"999");
                  shown.push_back(dialog.Text(res::IDC_PDF_PAGE));
                  // Previous on the first page has to stay at 1. Two steps forward then give 3,
                  // and switching the preview on must not move the page.
                  dialog.Click(res::IDC_PDF_FIRST_PAGE);
                  dialog.Click(res::IDC_PDF_PREVIOUS_PAGE);
                  shown.push_back(dialog.Text(res::IDC_PDF_PAGE));
                  dialog.Click(res::IDC_PDF_NEXT_PAGE);
                  dialog.Click(res::IDC_PDF_NEXT_PAGE);
                  dialog.Check(res::IDC_PDF_PREVIEW, true);
                  shown.push_back(dialog.Text(res::IDC_PDF_PAGE));
                  dialog.Click(IDOK);
              });
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"1", u"5", u"1", u"3"}));
    ASSERT_EQ(Objects(), before + 1);
    // Page 3 holds the 40-point square.
    double width = 0, height = 0;
    LastObject()->GetSize(width, height);  // inches
    // The third page has page index 2, so its square is 20 + 10 * 2 = 40 points wide, or about
    // 0.556 inches.
    EXPECT_NEAR(width, 40 / 72.0, 0.01);

    // A one-page file opens no dialog.
    const CQZ_FilePath one = PathOf(Pdf("one.pdf", 1));
    const auto run = RunDialog([&] { window_->ImportByExtension(one); }, [](DialogDriver&) {});
    // Other windows may still appear during the import, so each caption is compared instead of
    // expecting none at all.
    for (const std::u16string& caption : run.captions) EXPECT_NE(caption, u"Import PDF");
}

TEST_F(ImportExportDialogsTest, ThePagesOfAManual) {
    if (!std::filesystem::exists(kGuideDocument)) GTEST_SKIP() << "ghostscript-doc is missing";
    const CQZ_FilePath manual = PathOf(kGuideDocument);
    const std::int32_t pages = CountPdfPages(manual);
    // A document of one page opens no page dialog, and the driver below would have nothing to work
    // with.
    ASSERT_GE(pages, 2);
    std::u16string last;
    RunDialog([&] { window_->ImportByExtension(manual); },
              [&](DialogDriver& dialog) {
                  dialog.Click(res::IDC_PDF_LAST_PAGE);
                  last = dialog.Text(res::IDC_PDF_PAGE);
              });
    const std::string digits = std::to_string(pages);
    // The expected text is built from the counted pages. Digits are ASCII, so widening them one by
    // one is enough.
    EXPECT_EQ(last, std::u16string(digits.begin(), digits.end()));
}

TEST_F(ImportExportDialogsTest, DesignContainersUseThePageDialogTitledImportMtc) {
    const auto path = dir_.write("three.mtc", design_test::MtcThreeDesigns().Str());
    const std::size_t before = Objects();
    std::u16string caption, count;
    RunDialog([&] { window_->ImportByExtension(PathOf(path)); },
              [&](DialogDriver& dialog) {
                  caption = dialog.Caption();
                  count = dialog.Text(res::IDC_PDF_PAGE_COUNT);
                  // The last of the three designs is taken, and the name d2 checked below proves
                  // that the chosen page, not the first, was imported.
                  dialog.Click(res::IDC_PDF_LAST_PAGE);
                  dialog.Click(IDOK);
              });
    EXPECT_EQ(caption, u"Import MTC");
    EXPECT_EQ(count, u"of 3");
    ASSERT_EQ(Objects(), before + 1);
    ASSERT_FALSE(LastObject()->children.empty());
    EXPECT_EQ(LastObject()->children.front()->name.view(), u"d2");
}

TEST_F(ImportExportDialogsTest, ExportAsPngAt300DotsThroughTheOptionsDialog) {
    Add({undo_test::Rect(1, 1, 3, 2)});
    // The chooser proposes the project's own name.
    document_->name.Assign(u"sticker1");
    const auto target = dir_ / "card.png";
    std::u16string initialName, renamed;
    // Stands in for the system's file chooser. The filter index it returns, not the proposed .svg
    // name, makes this a PNG export. The rename callback may be empty, so it is tested before it
    // is called.
    headless::SetFileDialogHandler([&](const FILE_CHOOSER_REQUEST& request) {
        initialName = request.initialName;
        if (request.nameForFilter) renamed = request.nameForFilter(EXPORT_TYPE_PNG, u"Untitled.svg");
        FILE_CHOOSER_RESULT result;
        result.paths = {target.u16string()};
        result.filterIndex = EXPORT_TYPE_PNG;
        return std::optional<FILE_CHOOSER_RESULT>(result);
    });
    std::vector<std::u16string> rows;
    const auto run = RunDialog([&] { window_->RunExportDialog(0); },
                               [&](DialogDriver& dialog) {
                                   EXPECT_EQ(dialog.Caption(), u"Export Options");
                                   // Row 5 is 300 DPI, as the table test above fixes it.
                                   dialog.Select(res::IDC_IMAGE_EXPORT_RESOLUTION, 5);
                                   EXPECT_TRUE(dialog.Visible(res::IDC_IMAGE_EXPORT_SELECTION_ONLY));
                                   dialog.Click(IDOK);
                               });
    EXPECT_TRUE(Messages(run).empty());
    EXPECT_EQ(initialName, u"sticker1.svg");
    EXPECT_EQ(renamed, u"Untitled.png");
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(PngSize(target, width, height));
    // The mat is held in thousandths of an inch. A width of 12000 would be 12 inches, or 3600
    // pixels at 300 DPI.
    const double pageWidth = document_->matWidth / 1000.0, pageHeight = document_->matHeight / 1000.0;
    // The page may come out in either orientation, and two pixels are allowed for rounding. The
    // subtraction is done in double, so an unsigned width below the expected one does not wrap
    // around.
    EXPECT_TRUE((std::abs(width - pageWidth * 300) <= 2 && std::abs(height - pageHeight * 300) <= 2) ||
                (std::abs(width - pageHeight * 300) <= 2 && std::abs(height - pageWidth * 300) <= 2))
        << width << " x " << height;
    // The accepted options are kept for the next export, which is why SetUp clears them.
    EXPECT_TRUE(LastUsedExportOptions().stored);
    EXPECT_EQ(LastUsedExportOptions().options.resolution, 300);
}

TEST_F(ImportExportDialogsTest, ImageOptionsShowStoredValuesInTheDocumentUnit) {
    document_->displayUnits = 1;  // millimetres
    EXPORT_OPTIONS_RECORD options;
    options.offered = 15;
    // Not a row of the list, so the dialog has to fall back to 72 DPI and also hand 72 back after
    // OK.
    options.resolution = 100;
    options.crop = true;
    options.borderX = 0.1;
    options.dropShadow = false;
    options.shadowOffsetX = 0.25;
    std::u16string resolution, border;
    bool shadowEnabled = true;
    // Lives outside RunDialog so that its options can be read after the window has closed.
    CQZ_MivoExportImageOptionsDialog4 dialog(window_.get(), options, nullptr);
    RunDialog(
        [&] {
            dialog.DoModal(MAKEINTRESOURCEW(res::IDD_EXPORT_IMAGE_OPTIONS), window_->window, 0,
                           nullptr);
        },
        [&](DialogDriver& driver) {
            CQZ_String row;
            SendMessageW(driver.Item(res::IDC_IMAGE_EXPORT_RESOLUTION), CB_GETCURSEL, 0, 0);
            resolution = dialog.resolutionList.GetCurSel(&row) == 0 ? row.ToWString() : u"?";
            border = driver.Text(res::IDC_IMAGE_EXPORT_BORDER_X);
            shadowEnabled = driver.Enabled(res::IDC_IMAGE_EXPORT_OFFSET_X);
            driver.Click(IDOK);
        });
    EXPECT_EQ(resolution, u"72 DPI");
    // The stored 0.1 inch is shown as 2.54 millimetres. Only the first five characters are
    // compared, which leaves whatever follows the number open.
    EXPECT_EQ(border.substr(0, 5), u"2.540");
    EXPECT_FALSE(shadowEnabled);
    EXPECT_EQ(dialog.options.resolution, 72);
    // The border goes from inches to displayed millimetres and back, and must not drift on the
    // way.
    EXPECT_NEAR(dialog.options.borderX, 0.1, 1e-9);
    // Unchecked, the shadow keeps its values.
    EXPECT_DOUBLE_EQ(dialog.options.shadowOffsetX, 0.25);
}

TEST_F(ImportExportDialogsTest, DesignSpaceForces72DotsForSvg) {
    Add({undo_test::Rect(1, 1, 2, 2)});
    EXPORT_OPTIONS_RECORD options;
    options.offered = 23;
    // Starts away from 72, so that the value read after OK proves the switch changed it.
    options.resolution = 300;
    // Filled in as if the user had already chosen a file. With it, OK in the options dialog also
    // writes the SVG, which the last check looks for.
    FILE_DIALOG_RESULT file;
    file.path = PathOf(dir_ / "out.svg");
    file.fileType = EXPORT_TYPE_SVG;
    file.chosen = true;
    CQZ_MivoExportImageOptionsDialog dialog(window_.get(), options, &file);
    bool listEnabled = true;
    RunDialog(
        [&] {
            dialog.DoModal(MAKEINTRESOURCEW(res::IDD_EXPORT_OPTIONS), window_->window, 0, nullptr);
        },
        [&](DialogDriver& driver) {
            EXPECT_FALSE(driver.Visible(res::IDC_EXPORT_TRANSPARENT));
            driver.Check(res::IDC_EXPORT_DESIGN_SPACE, true);
            listEnabled = driver.Enabled(res::IDC_EXPORT_RESOLUTION);
            driver.Click(IDOK);
        });
    EXPECT_FALSE(listEnabled);
    EXPECT_EQ(dialog.options.resolution, 72);
    EXPECT_TRUE(dialog.options.designSpace);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "out.svg"));
}

TEST_F(ImportExportDialogsTest, PlotOptionsRefuseZeroAndWriteThePenSettings) {
    EXPORTER_OPTIONS options;
    CQZ_MivoExportPltOptionsDialog refused(&options);
    const auto run = RunDialog(
        [&] {
            refused.DoModal(MAKEINTRESOURCEW(res::IDD_EXPORT_PLT_OPTIONS), window_->window, 0,
                            nullptr);
        },
        [&](DialogDriver& driver) {
            EXPECT_EQ(driver.Text(res::IDC_PLT_UNITS), u"1016");
            EXPECT_EQ(driver.Text(res::IDC_PLT_PEN_WIDTH), u"0.350");
            // An empty field counts as zero units. OK must then show one message and keep the
            // dialog open, and the caller's options must stay untouched.
            driver.SetText(res::IDC_PLT_UNITS, u"");
            driver.Click(IDOK);
            EXPECT_TRUE(IsWindowVisible(driver.window));
        });
    ASSERT_EQ(Messages(run).size(), 1u);
    EXPECT_EQ(options.units_per_inch, 1016);  // Cancel after the refusal kept it

    Add({undo_test::Rect(1, 1, 2, 2)});
    const auto target = dir_ / "plot.plt";
    headless::SetFileDialogHandler([&](const FILE_CHOOSER_REQUEST&) {
        FILE_CHOOSER_RESULT result;
        result.paths = {target.u16string()};
        result.filterIndex = EXPORT_TYPE_PLT;
        return std::optional<FILE_CHOOSER_RESULT>(result);
    });
    RunDialog([&] { window_->RunExportDialog(0); },
              [&](DialogDriver& driver) {
                  EXPECT_EQ(driver.Caption(), u"Export Options");
                  driver.Click(IDOK);
              });
    const std::string plot = ReadText(target);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // In HP-GL, IN initialises the plotter, VS sets the speed and PW the pen width, here the
    // default 0.350 for pen 1.
    EXPECT_EQ(plot.rfind("IN;VS32,1;PW0.350,1;", 0), 0u) << plot.substr(0, 80);
}

// Writes a small SVG square.
void WriteSvg(const std::filesystem::path& path) {
    // Creates the whole chain of parents, since some callers pass a path two folders deep; a
    // folder that already exists is no error.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1in\" height=\"1in\" "
                           "viewBox=\"0 0 96 96\"><rect x=\"10\" y=\"10\" width=\"50\" "
                           "height=\"50\"/></svg>";
}

TEST_F(ImportExportDialogsTest, BatchConversionOfFoldersAndSellerArchives) {
    const auto source = dir_ / "designs";
    WriteSvg(source / "a.svg");
    WriteSvg(source / "inner" / "b.svg");
    // Lies among the designs so that a folder run has to pass over it, and is also dropped alone
    // below.
    std::ofstream(source / "picture.png") << "not converted";
    const auto output = dir_ / "out";
    std::filesystem::create_directories(output);
    headless::SetFileDialogHandler([&](const FILE_CHOOSER_REQUEST& request) {
        EXPECT_EQ(request.title, u"Choose output folder");
        FILE_CHOOSER_RESULT result;
        result.paths = {output.u16string()};
        return std::optional<FILE_CHOOSER_RESULT>(result);
    });
    // An archive of the seller, one top folder, and another zip.
    WriteSvg(dir_ / "pack" / "svgcuts-bunny" / "bunny.svg");
    const CQZ_FilePath seller = PathOf(dir_ / "svgcuts-bunny.zip");
    const CQZ_FilePath other = PathOf(dir_ / "other.zip");
    // Holds the same bunny.svg as the seller's archive. If this zip were converted too, bunny.fcm
    // would turn up before the seller's archive is dropped.
    ASSERT_TRUE(ZipFileList({PathOf(dir_ / "pack" / "svgcuts-bunny" / "bunny.svg")}, other));
    {
        // Entries under one top folder: written by the system's zip.
        const std::string command = "cd '" + (dir_ / "pack").string() +
                                    "' && zip -qr '" + (dir_ / "svgcuts-bunny.zip").string() +
                                    "' svgcuts-bunny";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    std::u16string status;
    CQZ_MivoBatchFcmDialog dialog(window_.get());
    RunDialog(
        [&] { dialog.DoModal(MAKEINTRESOURCEW(res::IDD_BATCH_FCM), nullptr, 0, nullptr); },
        [&](DialogDriver& driver) {
            EXPECT_FALSE(driver.Visible(res::IDC_BATCH_FCM_PROGRESS));
            // The drop handler is called directly instead of through a real drag. A file that
            // cannot be converted must not even bring up the progress bar.
            dialog.OnDropFile(PathOf(source / "picture.png"), 0, 0);
            EXPECT_FALSE(driver.Visible(res::IDC_BATCH_FCM_PROGRESS));
            // With the switches still off, only the top folder is converted: a.svg gives a.fcm,
            // and b.svg in the inner folder is passed over.
            dialog.OnDropFile(PathOf(source), 0, 0);
            EXPECT_TRUE(std::filesystem::exists(output / "a.fcm"));
            EXPECT_FALSE(std::filesystem::exists(output / "b.fcm"));
            driver.Check(res::IDC_BATCH_FCM_SUBFOLDERS, true);
            driver.Check(res::IDC_BATCH_FCM_KEEP_FOLDERS, true);
            // The same folder again with both switches on: b.svg is now found and keeps its inner
            // folder in the output.
            dialog.OnDropFile(PathOf(source), 0, 0);
            EXPECT_TRUE(std::filesystem::exists(output / "inner" / "b.fcm"));
            dialog.OnDropFile(other, 0, 0);
            EXPECT_FALSE(std::filesystem::exists(output / "bunny.fcm"));
            dialog.OnDropFile(seller, 0, 0);
            status = driver.Text(res::IDC_BATCH_FCM_STATUS);
            driver.Click(IDCANCEL);
        });
    EXPECT_EQ(status, u"Finished");
    bool found = false;
    // Keeping folders is still switched on, so bunny.fcm may lie below the output folder; the
    // search therefore goes through all levels.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(output))
        found = found || entry.path().filename() == "bunny.fcm";
    EXPECT_TRUE(found);
    // The list of folders unpacked from archives has to be empty once the dialog has closed.
    EXPECT_TRUE(dialog.unpackedFolders.empty());
    // The switches are remembered for the next opening.
    EXPECT_TRUE(CQZ_MivoBatchFcmDialog::IncludeSubfolders());
    // The switches are shared by all dialogs of this class and are returned by reference. They are
    // turned off again so that a later test starts as this one did.
    CQZ_MivoBatchFcmDialog::IncludeSubfolders() = false;
    CQZ_MivoBatchFcmDialog::PreserveFolders() = false;
}

TEST_F(ImportExportDialogsTest, EveryImportAndExportDialogPassesTheDialogChecks) {
    const CQZ_FilePath dxf = PathOf(WideDrawing());
    const CQZ_FilePath pdf = PathOf(Pdf("two.pdf", 2));
    // Deletes from the end until the page is empty. The counts of exactly one object below depend
    // on it, because each import check leaves an object behind.
    const auto reset = [&] {
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
    };
    const auto state = [&] { return State(); };
    // Enter imports: what the last check of each dialog put on the page goes
    // before the next dialog's checks.
    dialog_harness::DialogChecks(
        {"import_dxf", [&] { window_->ImportByExtension(dxf); }, state, 0, u""});
    EXPECT_EQ(Objects(), 1u);
    reset();
    // 2 is a valid page of the two-page file, so the typed text is not pulled to another number.
    dialog_harness::DialogChecks(
        {"import_pdf", [&] { window_->ImportByExtension(pdf); }, state, res::IDC_PDF_PAGE, u"2"});
    EXPECT_EQ(Objects(), 1u);
    reset();
    // Declared outside the opening function, so the options outlast each dialog the checks open
    // and close.
    EXPORTER_OPTIONS plot;
    dialog_harness::DialogChecks({"export_plt_options", [&] {
                                      CQZ_MivoExportPltOptionsDialog dialog(&plot);
                                      dialog.DoModal(MAKEINTRESOURCEW(res::IDD_EXPORT_PLT_OPTIONS),
                                                     window_->window, 0, nullptr);
                                  },
                                  state, res::IDC_PLT_UNITS, u"2032"});
    EXPORT_OPTIONS_RECORD vector;
    vector.offered = 23;
    dialog_harness::DialogChecks({"export_options", [&] {
                                      CQZ_MivoExportImageOptionsDialog dialog(window_.get(), vector,
                                                                              nullptr);
                                      dialog.DoModal(MAKEINTRESOURCEW(res::IDD_EXPORT_OPTIONS),
                                                     window_->window, 0, nullptr);
                                  },
                                  state, 0, u""});
    EXPORT_OPTIONS_RECORD picture;
    picture.offered = 15;
    dialog_harness::DialogChecks(
        {"export_image_options", [&] {
             CQZ_MivoExportImageOptionsDialog4 dialog(window_.get(), picture, nullptr);
             dialog.DoModal(MAKEINTRESOURCEW(res::IDD_EXPORT_IMAGE_OPTIONS), window_->window, 0,
                            nullptr);
         },
         state, res::IDC_IMAGE_EXPORT_BLUR, u"7"});
    // The last dialog changes nothing on the page by being opened, so it is checked without a
    // reset before it.
    dialog_harness::DialogChecks({"batch_fcm", [&] {
                                      CQZ_MivoBatchFcmDialog dialog(window_.get());
                                      dialog.DoModal(MAKEINTRESOURCEW(res::IDD_BATCH_FCM),
                                                     window_->window, 0, nullptr);
                                  },
                                  state, 0, u""});
}

}  // namespace
