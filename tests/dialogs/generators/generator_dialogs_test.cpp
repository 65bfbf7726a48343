// The Barcode, QR Code and Puzzle Generator dialogs, driven through the
// main window's commands on the headless display.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/generators/barcode_encoder.h"
#include "dialogs/generators/zint_library.h"
#include "dialogs/generators/puzzle_dialog.h"
#include "dialogs/generators/qr_code_payload.h"
#include "importexport/image_export/bitmap_export.h"
#include "model/object/object.h"
#include "platform/text/utf.h"
#include "resources/resource_ids.h"
#include "support/file_path_of.h"
#include "support/missing_library.h"
#include "support/run_command.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace {

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using platform::IDCANCEL;
using platform::IDOK;
using testing_support::PathOf;

// Each test gives RunDialog a command that opens a dialog and a script that works its controls,
// then judges the outcome by the page's objects, the messages shown or a scan of the drawn code.
class GeneratorDialogsTest : public DialogsTest {
protected:
    std::size_t Objects() { return Page().root->children.size(); }
    // Needs at least one object on the page, since back() of an empty list is undefined; the tests
    // assert the count first.
    CQZ_MivoObject* LastObject() { return Page().root->children.back(); }
    // The selection goes first so that it does not refer to objects being deleted. The loop ends
    // because each deletion takes the last child off the root.
    void ClearPage() {
        Page().ClearSelection();
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
    }
    // The page's objects as a 300 dpi picture, read by the barcode scanner
    // (its bytes as they are, UPC as UPC rather than as EAN-13).
    std::string Scan() {
        const std::filesystem::path file = temp_.path() / "page.png";
        BITMAP_RENDERER renderer;
        renderer.document = document_;
        renderer.page = &Page();
        renderer.options.resolution_x = renderer.options.resolution_y = 300;
        // The whole page is exported and cropped to its objects, so a test that scans must have
        // just one code on the page. The border leaves the empty margin a scanner needs around the
        // symbol.
        renderer.options.crop_to_objects = 1;
        renderer.options.crop_border_x = renderer.options.crop_border_y = 0.3;
        EXPECT_TRUE(ExportBitmapAsPng(&renderer, PathOf(file))) << renderer.error_text;
        // Needs zbarimg on the command path. Its error output is dropped, so a symbol that cannot
        // be read shows up as empty text and fails the caller's comparison.
        const testing_support::CommandResult result = testing_support::runCommand(
            "zbarimg -q --raw -Sbinary -Supca.enable -Supce.enable " +
            testing_support::shellQuote(file.string()) + " 2>/dev/null");
        // All trailing newlines are cut, so an expected text must not end in one.
        std::string text = result.output;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    // Invalidating and updating makes the window paint at once, before the capture. The assertion
    // needs a function returning void and leaves only this helper, so the test goes on after a
    // null picture. The surface belongs to the caller and is destroyed here even when the
    // comparison fails.
    static void ExpectPicture(DialogDriver& dialog, const std::string& name) {
        platform::InvalidateRect(dialog.window, nullptr, 1);
        platform::UpdateWindow(dialog.window);
        cairo_surface_t* picture = platform::headless::CaptureWindow(dialog.window);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, name));
        cairo_surface_destroy(picture);
    }
    // Goes through the driver's SetText; the calls written d.Type in the QR code test use the
    // driver's own method instead.
    static void Type(DialogDriver& dialog, std::uint32_t id, const std::u16string& text) {
        dialog.SetText(id, text);
    }
};

// --- Puzzle --------------------------------------------------------------------

TEST_F(GeneratorDialogsTest, PuzzleOpensOnThePageAsTheMatShowsIt) {
    struct CASE {
        std::int32_t matWidth, matHeight, orientation;
        std::u16string width, height, columns, rows;
    };
    // Mat sizes are in thousandths of an inch, so 8500 shows as 8.50 in. The orientation decides
    // which side is the width: the 11000 by 8500 mat opens as 11 by 8.5 when horizontal and as 8.5
    // by 11 when vertical. Columns and rows start at the whole inches of each side, so 8.5 gives
    // 8.
    const CASE cases[] = {
        {12000, 12000, MAT_VERTICAL, u"12.00 in", u"12.00 in", u"12", u"12"},
        {11000, 8500, MAT_HORIZONTAL, u"11.00 in", u"8.50 in", u"11", u"8"},
        {11000, 8500, MAT_VERTICAL, u"8.50 in", u"11.00 in", u"8", u"11"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.orientation);
        document_->matWidth = c.matWidth;
        document_->matHeight = c.matHeight;
        document_->orientation = c.orientation;
        // Taken after the mat has been changed, so that the comparison at the end covers the
        // dialog alone.
        const std::string before = State();
        const auto run = RunDialog([&] { window_->RunPuzzleGenerator(); },
                                   [&](DialogDriver& d) {
                                       EXPECT_EQ(d.Caption(), u"Puzzle Generator");
                                       EXPECT_EQ(d.Text(res::IDC_PUZZLE_WIDTH), c.width);
                                       EXPECT_EQ(d.Text(res::IDC_PUZZLE_HEIGHT), c.height);
                                       EXPECT_EQ(d.Text(res::IDC_PUZZLE_COLUMNS), c.columns);
                                       EXPECT_EQ(d.Text(res::IDC_PUZZLE_ROWS), c.rows);
                                       EXPECT_EQ(d.Text(res::IDC_PUZZLE_VARIANCE), u"10.0");
                                       d.Click(IDCANCEL);
                                   });
        EXPECT_EQ(run.dialogs, 1);
        // Cancel places nothing.
        EXPECT_EQ(State(), before);
    }
}

TEST_F(GeneratorDialogsTest, PuzzleOkPlacesThePuzzleAsLastPreviewed) {
    document_->matWidth = 12000;
    document_->matHeight = 12000;
    // The cutting size warning of the tall mat comes once the dialog is
    // done: its message is taken while the script still answers.
    const auto puzzle = [&] {
        window_->RunPuzzleGenerator();
        platform::headless::PumpMessages();
    };
    RunDialog(puzzle,
              [&](DialogDriver& d) {
                  // Width 0 and a negative radius are refused: the 12 in puzzle stays.
                  Type(d, res::IDC_PUZZLE_WIDTH, u"0");
                  d.Click(res::IDC_PUZZLE_UPDATE_PREVIEW);
                  // The width is valid again, but the radius typed next spoils the preview as a
                  // whole, so the 4 must not reach the puzzle.
                  Type(d, res::IDC_PUZZLE_WIDTH, u"4");
                  Type(d, res::IDC_PUZZLE_CORNER_RADIUS, u"-1");
                  d.Click(res::IDC_PUZZLE_UPDATE_PREVIEW);
                  // The radius box still holds -1, so this preview has two bad values. None of the
                  // three previews succeeds, and OK falls back on the puzzle the dialog opened
                  // with.
                  Type(d, res::IDC_PUZZLE_ROWS, u"0");
                  d.Click(res::IDC_PUZZLE_UPDATE_PREVIEW);
                  d.Click(IDOK);
              });
    ASSERT_EQ(Objects(), 1u);
    EXPECT_EQ(LastActionName(), u"Add shape");
    double width = 0.0, height = 0.0;
    LastObject()->GetSize(width, height);
    EXPECT_NEAR(width, 12.0, 0.05);
    EXPECT_NEAR(height, 12.0, 0.05);
    // A preview of new values is what OK places; rows then cut it.
    RunDialog(puzzle,
              [&](DialogDriver& d) {
                  Type(d, res::IDC_PUZZLE_WIDTH, u"4");
                  Type(d, res::IDC_PUZZLE_HEIGHT, u"3");
                  Type(d, res::IDC_PUZZLE_COLUMNS, u"4");
                  Type(d, res::IDC_PUZZLE_ROWS, u"3");
                  Type(d, res::IDC_PUZZLE_CORNER_RADIUS, u"0.25");
                  d.Click(res::IDC_PUZZLE_UPDATE_PREVIEW);
                  Type(d, res::IDC_PUZZLE_WIDTH, u"9");  // not previewed: not used
                  d.Click(IDOK);
              });
    // The first puzzle is still on the page, so the new one is the second object and the last
    // child.
    ASSERT_EQ(Objects(), 2u);
    LastObject()->GetSize(width, height);
    EXPECT_NEAR(width, 4.0, 0.05);
    EXPECT_NEAR(height, 3.0, 0.05);
    // The border and one line per inner column and row.
    EXPECT_EQ(LastObject()->CountPaths(false), 1 + 3 + 2);
}

// --- Barcode -------------------------------------------------------------------

TEST_F(GeneratorDialogsTest, BarcodeOkNeedsAGeneratedCodeAndPlacesItPrintOnly) {
    const std::string before = State();
    // The script ends with the dialog still open and no code accepted; the state compared after
    // the run shows that nothing was placed.
    const auto run = RunDialog([&] { window_->RunBarcode(); },
                               [&](DialogDriver& d) {
                                   EXPECT_EQ(d.Caption(), u"Barcode");
                                   EXPECT_EQ(d.Text(res::IDC_BARCODE_WIDTH), u"1.500 in");
                                   EXPECT_EQ(d.Text(res::IDC_BARCODE_VALUE1_LABEL), u"Data:");
                                   EXPECT_FALSE(d.Visible(res::IDC_BARCODE_VALUE2));
                                   EXPECT_FALSE(d.Visible(res::IDC_BARCODE_VALUE3_LABEL));
                                   // Nothing generated yet: OK keeps the dialog open.
                                   d.Click(IDOK);
                                   EXPECT_TRUE(platform::IsWindowVisible(d.window));
                                   // UPC takes digits only.
                                   d.Select(res::IDC_BARCODE_KIND, 4);
                                   Type(d, res::IDC_BARCODE_VALUE1, u"12A45");
                                   d.Click(res::IDC_BARCODE_UPDATE_PREVIEW);
                                   d.Click(IDOK);
                                   EXPECT_TRUE(platform::IsWindowVisible(d.window));
                               });
    // Three clicks fail in the script: OK on the empty box, then the preview and OK with 12A45. At
    // least two of them must tell the user, and the first message names the data as the cause.
    ASSERT_GE(run.messages.size(), 2u);
    EXPECT_EQ(run.messages[0], u"Invalid data");
    EXPECT_EQ(State(), before);

    RunDialog([&] { window_->RunBarcode(); },
              [&](DialogDriver& d) {
                  Type(d, res::IDC_BARCODE_VALUE1, u"12345");
                  // Update Preview again and again: each new code replaces the shown one.
                  for (int i = 0; i < 5; ++i) d.Click(res::IDC_BARCODE_UPDATE_PREVIEW);
                  // Compared after the fifth update, so codes piling up in the preview would show
                  // as a difference.
                  ExpectPicture(d, "dialogs/barcode_preview.png");
                  // New data after the preview: OK encodes what the box says.
                  Type(d, res::IDC_BARCODE_VALUE1, u"99999");
                  d.Click(IDOK);
              });
    ASSERT_EQ(Objects(), 1u);
    EXPECT_EQ(LastActionName(), u"Add shape");
    // The scan tells the two codes apart: 12345 was the last one previewed. This differs from the
    // puzzle dialog, where OK places the last preview and ignores later typing.
    EXPECT_EQ(Scan(), "99999");
    // 1.5 inches wide (108 modules, more than the data needs); the bars
    // half an inch high, the text below them.
    double width = 0.0, height = 0.0;
    LastObject()->GetSize(width, height);
    EXPECT_NEAR(width, 1.5, 0.01);
    // The bars take 0.5 of the height, which leaves between 0.05 and 0.25 inches for the text and
    // its gap.
    EXPECT_GT(height, 0.55);
    EXPECT_LT(height, 0.75);
    std::vector<CQZ_MivoObject*> leaves;
    LastObject()->CollectLeaves(leaves, LEAVES_ALL);
    // Without this check an empty list would let the loop below pass without testing anything. The
    // code is made of several objects, so the setting has to be on every leaf.
    ASSERT_FALSE(leaves.empty());
    for (CQZ_MivoObject* leaf : leaves) EXPECT_EQ(leaf->cutDrawType, 4);

    // A new kind makes OK generate again, with the data typed since.
    ClearPage();
    // Both the data and the kind change after the preview, and no second preview is asked for.
    // Scanning CODE-39 shows that OK did not place the code made from 12345.
    RunDialog([&] { window_->RunBarcode(); },
              [&](DialogDriver& d) {
                  Type(d, res::IDC_BARCODE_VALUE1, u"12345");
                  d.Click(res::IDC_BARCODE_UPDATE_PREVIEW);
                  Type(d, res::IDC_BARCODE_VALUE1, u"CODE-39");
                  d.Select(res::IDC_BARCODE_KIND, 0);
                  d.Click(IDOK);
              });
    EXPECT_EQ(Scan(), "CODE-39");
}

// zint is loaded on first use: without it no barcode is made, nothing is
// written or placed, and the user is told which file was missed; with it
// back, the same data makes its code.
TEST_F(GeneratorDialogsTest, WithoutTheBarcodeLibraryNoCodeIsMadeAndTheUserIsTold) {
    const std::string before = State();
    // From here until Restore() the zint library goes by a name that cannot be loaded. The
    // loader's reason is kept in why, because the dialog has to show the same text further down.
    testing_support::MissingLibrary missing(SetZintLibraryName);
    std::string why;
    EXPECT_EQ(GetZintLibrary(&why), nullptr);
    EXPECT_NE(why.find("The barcode library could not be loaded"), std::string::npos) << why;
    EXPECT_NE(why.find(testing_support::kMissingLibrary), std::string::npos) << why;
    BARCODE_SETTINGS settings;
    settings.text = CQZ_String(u"12345");
    settings.outputFile.SetPathUtf8((temp_.path() / "bar.svg").string());
    // This holder is used again after Restore(), which checks that one failed load does not stick
    // to it.
    CQZ_ZintBarcode holder;
    EXPECT_FALSE(holder.CreateBarcodeFile(settings));
    EXPECT_EQ(holder.errorCode, BARCODE_NO_LIBRARY);
    EXPECT_FALSE(std::filesystem::exists(temp_.path() / "bar.svg"));

    const auto run = RunDialog([&] { window_->RunBarcode(); },
                               [&](DialogDriver& d) {
                                   Type(d, res::IDC_BARCODE_VALUE1, u"12345");
                                   d.Click(res::IDC_BARCODE_UPDATE_PREVIEW);
                                   d.Click(IDOK);
                                   EXPECT_TRUE(platform::IsWindowVisible(d.window));
                               });
    // The preview and OK each try to make a code, and each attempt has to report the missing
    // library.
    ASSERT_GE(run.messages.size(), 2u);
    EXPECT_EQ(platform::Utf16ToUtf8(run.messages[0]), why);
    EXPECT_EQ(State(), before);

    missing.Restore();
    EXPECT_TRUE(holder.CreateBarcodeFile(settings));
    EXPECT_EQ(holder.errorCode, BARCODE_OK);
    RunDialog([&] { window_->RunBarcode(); },
              [&](DialogDriver& d) {
                  // No preview this time: OK alone generates the code and places it.
                  Type(d, res::IDC_BARCODE_VALUE1, u"12345");
                  d.Click(IDOK);
              });
    ASSERT_EQ(Objects(), 1u);
    EXPECT_EQ(Scan(), "12345");
}

TEST_F(GeneratorDialogsTest, BarcodeSizesShowInTheDocumentUnit) {
    // Display unit 1 is millimetres. The defaults are held in inches, so 1.5 x 25.4 = 38.100 and
    // 0.5 x 25.4 = 12.700.
    document_->displayUnits = 1;
    RunDialog([&] { window_->RunBarcode(); },
              [&](DialogDriver& d) {
                  EXPECT_EQ(d.Text(res::IDC_BARCODE_WIDTH), u"38.100 mm");
                  EXPECT_EQ(d.Text(res::IDC_BARCODE_HEIGHT), u"12.700 mm");
              });
}

TEST_F(GeneratorDialogsTest, EveryBarcodeKindScansAsItsData) {
    struct CASE {
        int kind;
        std::u16string data;
        std::string scanned;
    };
    // The scanned text differs from the data where the symbology adds or drops something. Kinds 2,
    // 4 and 5 get a check digit. For 01234567890 the odd places sum to 20 and count three times,
    // the even ones sum to 25, so 60 + 25 = 85 and 5 fills up to 90. Kind 5 takes its digit from
    // the long form of the number: 0123456 stands for 01234500006, where 36 + 9 = 45 gives 5
    // again. In kind 3 the brackets only mark the 01 and are not encoded.
    const CASE cases[] = {
        {0, u"ABC-123", "ABC-123"},
        {1, u"Hello 128", "Hello 128"},
        {2, u"501234567890", "5012345678900"},
        {3, u"[01]05012345678900", "0105012345678900"},
        {4, u"01234567890", "012345678905"},
        {5, u"0123456", "01234565"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.kind);
        // The code of the previous case has to go, or the count would be off and the scan would
        // read two symbols.
        ClearPage();
        RunDialog([&] { window_->RunBarcode(); },
                  [&](DialogDriver& d) {
                      d.Select(res::IDC_BARCODE_KIND, c.kind);
                      Type(d, res::IDC_BARCODE_VALUE1, c.data);
                      d.Click(IDOK);
                  });
        ASSERT_EQ(Objects(), 1u);
        EXPECT_EQ(Scan(), c.scanned);
    }
}

// --- QR code -------------------------------------------------------------------

TEST_F(GeneratorDialogsTest, QrCodeOpensOnAWebAddressAndPlacesOneShapeNamedQr) {
    // In millimetres, so the one inch default shows as 25.400 and the 30 typed below must come out
    // as 30 / 25.4, about 1.181 inches.
    document_->displayUnits = 1;
    RunDialog([&] { window_->RunQrCode(); },
              [&](DialogDriver& d) {
                  EXPECT_EQ(d.Caption(), u"QR Code");
                  EXPECT_EQ(d.Text(res::IDC_QR_VALUE1_LABEL), u"URL:");
                  EXPECT_TRUE(d.Visible(res::IDC_QR_VALUE1));
                  EXPECT_FALSE(d.Visible(res::IDC_QR_VALUE2));
                  EXPECT_FALSE(d.Visible(res::IDC_QR_FIRST_NAME));
                  EXPECT_EQ(d.Text(res::IDC_QR_WIDTH), u"25.400 mm");
                  d.Type(res::IDC_QR_WIDTH, u"30");
                  d.Type(res::IDC_QR_HEIGHT, u"30");
                  d.Click(IDOK);
              });
    ASSERT_EQ(Objects(), 1u);
    CQZ_MivoObject* code = LastObject();
    EXPECT_EQ(LastActionName(), u"Add shape");
    EXPECT_EQ(code->name.view(), u"QR");
    // A single shape, unlike the barcode, so the print setting can be read from the object itself
    // without collecting leaves.
    EXPECT_EQ(code->type, OBJECT_TYPE_SHAPE);
    EXPECT_EQ(code->cutDrawType, 4);
    double width = 0.0, height = 0.0;
    code->GetSize(width, height);
    EXPECT_NEAR(width, 30.0 / 25.4, 1e-3);
    EXPECT_NEAR(height, 30.0 / 25.4, 1e-3);
    // Negative start values, so that a position that is not filled in fails the checks.
    double left = -1.0, top = -1.0;
    code->GetPosition(left, top);
    // Where the code was drawn: on the page, inside its quiet zone.
    EXPECT_GT(left, 0.0);
    EXPECT_GT(top, 0.0);
    // Welded: far fewer outlines than dark modules.
    EXPECT_LT(code->CountPaths(false), 60);
    // Nothing was typed, so the code holds the bare prefix.
    EXPECT_EQ(Scan(), "http://");
}

TEST_F(GeneratorDialogsTest, QrCodeKindsKeepTheirOwnFields) {
    RunDialog([&] { window_->RunQrCode(); },
              [&](DialogDriver& d) {
                  d.Select(res::IDC_QR_KIND, QR_PAYLOAD_VCARD);
                  EXPECT_TRUE(d.Visible(res::IDC_QR_TITLE));
                  Type(d, res::IDC_QR_FIRST_NAME, u"Ann");
                  d.Select(res::IDC_QR_KIND, QR_PAYLOAD_MECARD);
                  // The first name box is shown for both contact kinds, but its text belongs to
                  // the kind: Ann was typed for the vCard, so it is empty here and comes back when
                  // the vCard is selected again.
                  EXPECT_EQ(d.Text(res::IDC_QR_FIRST_NAME), u"");
                  EXPECT_FALSE(d.Visible(res::IDC_QR_TITLE));
                  EXPECT_FALSE(d.Visible(res::IDC_QR_CELL_PHONE));
                  EXPECT_TRUE(d.Visible(res::IDC_QR_WEBSITE));
                  d.Select(res::IDC_QR_KIND, QR_PAYLOAD_SMS);
                  EXPECT_EQ(d.Text(res::IDC_QR_VALUE1_LABEL), u"Telephone Number:");
                  EXPECT_EQ(d.Text(res::IDC_QR_VALUE2_LABEL), u"Message:");
                  EXPECT_FALSE(d.Visible(res::IDC_QR_FIRST_NAME));
                  d.Select(res::IDC_QR_KIND, QR_PAYLOAD_TELEPHONE);
                  EXPECT_EQ(d.Text(res::IDC_QR_VALUE1_LABEL), u"Telphone Number:");
                  EXPECT_FALSE(d.Visible(res::IDC_QR_VALUE2));
                  d.Select(res::IDC_QR_KIND, QR_PAYLOAD_VCARD);
                  EXPECT_EQ(d.Text(res::IDC_QR_FIRST_NAME), u"Ann");
                  d.Click(res::IDC_QR_UPDATE_PREVIEW);
                  ExpectPicture(d, "dialogs/qr_code_vcard.png");
              });
}

TEST_F(GeneratorDialogsTest, QrCodeTooLongForAnyCodeKeepsTheEarlierCode) {
    const auto run = RunDialog([&] { window_->RunQrCode(); },
                               [&](DialogDriver& d) {
                                   d.Select(res::IDC_QR_KIND, QR_PAYLOAD_TEXT);
                                   // This preview succeeds and is the code that OK has to fall
                                   // back on after the long data fails.
                                   Type(d, res::IDC_QR_VALUE1, u"kept");
                                   d.Click(res::IDC_QR_UPDATE_PREVIEW);
                                   // Two address fields of 512 characters of three bytes each: more
                                   // than 3,000 bytes, which no QR code holds.
                                   d.Select(res::IDC_QR_KIND, QR_PAYLOAD_VCARD);
                                   // 512 x 2 x 3 = 3,072 bytes for these two fields, while the
                                   // largest QR code holds 2,953.
                                   Type(d, res::IDC_QR_STREET, std::u16string(512, u'\u20ac'));
                                   Type(d, res::IDC_QR_CITY, std::u16string(512, u'\u20ac'));
                                   d.Click(res::IDC_QR_UPDATE_PREVIEW);
                                   d.Click(IDOK);
                               });
    // The first of the two messages is already about the length, so the preview of "kept" raised
    // none. OK still closes the dialog with the earlier code, whereas a barcode that fails on OK
    // keeps its dialog open.
    ASSERT_EQ(run.messages.size(), 2u);
    EXPECT_EQ(run.messages[0], u"The data is too long for a QR code.");
    ASSERT_EQ(Objects(), 1u);
    EXPECT_EQ(Scan(), "kept");
}

TEST_F(GeneratorDialogsTest, EveryQrPayloadKindScansAsItsPayload) {
    struct CASE {
        int kind;
        std::vector<std::pair<std::uint32_t, std::u16string>> fields;
        std::string scanned;
    };
    // Empty fields keep their tags and separators, and MECARD joins first and last name with a
    // space even when the last is empty, hence "Ann " there. A semicolon inside a value is escaped
    // so that it does not end the field. The vCard's REV line is a fixed text, so the payload does
    // not depend on the clock. Letters beyond ASCII are stored as UTF-8; the final "e" of that
    // case is a literal of its own because it is a hex digit and would be read as part of \x9f.
    const CASE cases[] = {
        {QR_PAYLOAD_BIZCARD,
         {{res::IDC_QR_FIRST_NAME, u"Ann"}, {res::IDC_QR_LAST_NAME, u"Smith; Jr"}},
         "BIZCARD:N:Ann;X:Smith\\; Jr;T:;C:;A:,, ;B:;E:;;"},
        {QR_PAYLOAD_MECARD,
         {{res::IDC_QR_FIRST_NAME, u"Ann"}, {res::IDC_QR_WORK_PHONE, u"555"}},
         "MECARD:N:Ann ;TEL:555;ADR:,,,,;EMAIL:;URL:;;"},
        {QR_PAYLOAD_VCARD,
         {{res::IDC_QR_FIRST_NAME, u"Ann"}},
         "BEGIN:VCARD\nVERSION:3.0\nN:;Ann;;\nFN:Ann \nORG:\nTITLE:\nTEL;TYPE=WORK,VOICE:\n"
         "TEL;TYPE=HOME,VOICE:\nADR;TYPE=WORK,PREF:;;;;;;\nLABEL;TYPE=WORK,PREF:\\n\\, \\n\n"
         "EMAIL:\nURL:\nREV:2008-04-24T19:52:43Z\nEND:VCARD"},
        {QR_PAYLOAD_EMAIL, {{res::IDC_QR_VALUE1, u"a@b.example"}}, "mailto:a@b.example"},
        {QR_PAYLOAD_GEO,
         {{res::IDC_QR_VALUE1, u"52.5"}, {res::IDC_QR_VALUE2, u"13.4"}},
         "geo:52.5,13.4"},
        {QR_PAYLOAD_TEXT,
         {{res::IDC_QR_VALUE1, u"Gr\u00fc\u00dfe"}},
         "Gr\xc3\xbc\xc3\x9f"
         "e"},
        {QR_PAYLOAD_SMS, {{res::IDC_QR_VALUE1, u"123"}, {res::IDC_QR_VALUE2, u"hi"}}, "sms:123:hi"},
        {QR_PAYLOAD_TELEPHONE, {{res::IDC_QR_VALUE1, u"+4930"}}, "tel:+4930"},
        {QR_PAYLOAD_URL, {{res::IDC_QR_VALUE1, u"Shop/x"}}, "http://Shop/x"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.kind);
        ClearPage();
        RunDialog([&] { window_->RunQrCode(); },
                  [&](DialogDriver& d) {
                      // The kind comes first: it decides which boxes are shown, and typed text
                      // stays with the kind it was typed for.
                      d.Select(res::IDC_QR_KIND, c.kind);
                      for (const auto& [id, text] : c.fields) Type(d, id, text);
                      d.Click(res::IDC_QR_UPDATE_PREVIEW);
                      d.Click(IDOK);
                  });
        ASSERT_EQ(Objects(), 1u);
        EXPECT_EQ(Scan(), c.scanned);
    }
}

// --- The common checks ---------------------------------------------------------

TEST_F(GeneratorDialogsTest, TheGeneratorDialogsPassTheDialogChecks) {
    // The puzzle dialog opens at the size of the mat, so a fixed mat of 6 by 4 inches keeps its
    // fields the same on every run.
    document_->matWidth = 6000;
    document_->matHeight = 4000;
    document_->orientation = MAT_HORIZONTAL;
    struct CASE {
        const char* name;
        std::function<void()> open;
        std::uint32_t box;
        std::u16string typed;
        bool enterPlaces;
    };
    // The puzzle from a fixed start of its random sequence, shown as its
    // command shows it.
    const auto openPuzzle = [&] {
        auto dialog = std::make_unique<CQZ_MivoPuzzleGeneratorDialog>(window_.get());
        dialog->seed = 7;
        ShowWorkspaceDialog(*window_, WORKSPACE_DIALOG_PUZZLE_GENERATOR, std::move(dialog));
    };
    // Only the barcode case has enterPlaces false: its data box starts empty, so there is nothing
    // to encode until something is typed.
    const CASE cases[] = {
        {"puzzle_generator", openPuzzle, res::IDC_PUZZLE_COLUMNS, u"7", true},
        {"barcode", [&] { window_->RunBarcode(); }, res::IDC_BARCODE_VALUE1, u"ABC 123", false},
        {"qr_code", [&] { window_->RunQrCode(); }, res::IDC_QR_VALUE1, u"example.org", true},
    };
    for (const CASE& c : cases) {
        // Objects placed while checking the previous dialog must not carry over into the state
        // compared for this one.
        ClearPage();
        dialog_harness::DIALOG_CHECKS checks{c.name, c.open, [&] { return State(); }, c.box,
                                             c.typed};
        // OK before a barcode was generated keeps the dialog open.
        checks.enterKeepsOpen = !c.enterPlaces;
        dialog_harness::DialogChecks(checks);
    }
}

}  // namespace
