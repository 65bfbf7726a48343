// The Trace Image dialog run from the main window's command on the headless
// display: what it offers before a picture is chosen, a picture chosen in
// the file dialog, traced and added to the page, and pictures it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/trace/trace_dialog.h"
#include "dialogs/trace/trace_dialog_settings.h"
#include "foundation/prefs/preferences.h"
#include "dialogs_fixture.h"
#include "platform/text/utf.h"
#include "support/xml_lint.h"
#include "platform/winsys/file_chooser.h"
#include "tests/dialogs/trace/trace_pipeline_support.h"

namespace {

using namespace dialog_harness;
using namespace platform;

// Runs the whole dialog through its controls, with the file dialog answered by a handler. The
// trace settings, that handler and the preferences outlive a single dialog, so what one test
// leaves behind could reach the next; the set-up and tear-down below cover the settings and the
// handler.
class TraceDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        trace_test::EnsureMediaImporters();
        // The settings live as long as the process: each test starts afresh.
        InitTraceParams(TraceSettingsRecords().current);
        InitTraceParams(TraceSettingsRecords().snapshot);
    }
    void TearDown() override {
        // The handler is removed first, so that no later file dialog is answered with this test's
        // file.
        headless::SetFileDialogHandler(nullptr);
        DialogsTest::TearDown();
    }
    // The file dialog answers with the file.
    void ChooseFile(const std::filesystem::path& file) {
        const std::u16string path = Utf8ToUtf16(file.string());
        // The path is captured by value because the handler is called after ChooseFile has
        // returned. A further call replaces the answer, so a test can choose different files in
        // one run of the dialog. The same handler also answers when the dialog asks where to save.
        headless::SetFileDialogHandler([path](const FILE_CHOOSER_REQUEST&) {
            return std::optional<FILE_CHOOSER_RESULT>(FILE_CHOOSER_RESULT{{path}, 0});
        });
    }

    // The texts of the message boxes, without the progress display's
    // windows (which have none).
    static std::vector<std::u16string> Boxes(const DIALOG_RUN& run) {
        std::vector<std::u16string> boxes;
        for (const std::u16string& text : run.messages)
            if (!text.empty()) boxes.push_back(text);
        return boxes;
    }

    // The dialog object behind the modal window.
    static CQZ_MivoAutotrace4Dialog* TraceDialogOf(DialogDriver& dialog) {
        // The window keeps its object as a CQZ_Dialog pointer, so the number is turned back into
        // that type first and only then cast down. The result is null if the window belongs to
        // another dialog; tests assert on it before use.
        return dynamic_cast<CQZ_MivoAutotrace4Dialog*>(
            reinterpret_cast<CQZ_Dialog*>(GetWindowLongPtrW(dialog.window, GWLP_USERDATA)));
    }

    testing_support::TempDir pictures_;
};

TEST_F(TraceDialogTest, WithNothingChosenOnlyTheSourceControlsWork) {
    // The first function opens the modal dialog and does not return until it closes; the second
    // runs while it is open. Checks on controls therefore belong in the second, and checks on the
    // page come after RunDialog.
    const auto run = RunDialog([&] { window_->RunTraceImage(); }, [&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), u"Trace Image");
        EXPECT_EQ(dialog.Text(1144), u"Choose an image");
        EXPECT_EQ(dialog.Text(1992), u"");
        // Here 2 is IDCANCEL and in the next list 1 is IDOK: the dialog can be left, but there is
        // nothing to add yet.
        for (const int id : {1143, 1155, 1999, 1805, 2}) {
            SCOPED_TRACE(id);
            EXPECT_TRUE(dialog.Enabled(id));
        }
        for (const int id : {1, 1151, 1152, 1260, 1146, 1147, 1148, 1807, 2347, 2349}) {
            SCOPED_TRACE(id);
            EXPECT_FALSE(dialog.Enabled(id));
        }
    });
    EXPECT_EQ(run.dialogs, 1);
    // Leaving the dialog without a picture must not put a step on the undo list.
    EXPECT_EQ(Actions(), 0);
}

// Before a picture is chosen the source thumbnail is an empty well of the
// window colour, in a light and a dark look, not a black box.
TEST_F(TraceDialogTest, WithNothingChosenTheThumbnailIsAnEmptyWell) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // The colours are set before the dialog opens, so it is built and painted with this look
        // from the start.
        winsys::SetSystemColors(gtk::SystemColorsOf(dark ? DarkTheme() : LightTheme()));
        testing_support::Rgb centre{}, expected{};
        RunDialog([&] { window_->RunTraceImage(); }, [&](DialogDriver& dialog) {
            // Marks the whole window as stale and paints it at once, so the capture does not
            // depend on a paint message still waiting.
            InvalidateRect(dialog.window, nullptr, TRUE);
            UpdateWindow(dialog.window);
            RECT frame{}, well{};
            GetWindowRect(dialog.window, &frame);
            GetWindowRect(dialog.Item(1145), &well);
            cairo_surface_t* picture = headless::CaptureWindow(dialog.window);
            ASSERT_NE(picture, nullptr);
            // Both rectangles are in screen coordinates and the capture starts at the window's
            // corner, so the frame's position is taken off the well's centre.
            centre = testing_support::RgbAt(picture, (well.left + well.right) / 2 - frame.left,
                                            (well.top + well.bottom) / 2 - frame.top);
            cairo_surface_destroy(picture);
            const COLORREF window = GetSysColor(COLOR_WINDOW);
            // The expected colour is read while this look is in force, not written out as a
            // constant.
            expected = {GetRValue(window), GetGValue(window), GetBValue(window)};
        });
        EXPECT_EQ(centre, expected);
    }
    // The system colours belong to the process, so they are put back for the tests that follow.
    winsys::ResetSystemColors();
}

TEST_F(TraceDialogTest, APictureChosenAndTracedIsAddedAsOneAddShapeStep) {
    const std::filesystem::path picture = pictures_.path() / "badge.png";
    // At 96 dpi the picture is 2 x 1 inches. The rectangle from (48, 24) to (144, 72) is therefore
    // expected from (0.5, 0.25) to (1.5, 0.75) inches on the page.
    trace_test::WritePicture(picture, 192, 96, 96, trace_test::Rectangle(48, 24, 144, 72));
    ChooseFile(picture);
    const auto run = RunDialog([&] { window_->RunTraceImage(); }, [&](DialogDriver& dialog) {
        dialog.Click(1143);
        EXPECT_EQ(dialog.Text(1144), u"badge.png");
        EXPECT_EQ(dialog.Text(1992), u"(192 x 96)");
        // OK works as soon as the picture is loaded; no other control has to be touched first.
        EXPECT_TRUE(dialog.Enabled(IDOK));
        dialog.Click(IDOK);
    });
    // The jobs ran behind the progress display (which has no text); no box.
    EXPECT_EQ(Boxes(run), std::vector<std::u16string>{});
    // Loading, tracing and adding count as one step, so a single undo takes the shape away again.
    EXPECT_EQ(Actions(), 1);
    EXPECT_EQ(LastActionName(), u"Add shape");
    ASSERT_EQ(Selection().GetObjects().size(), 1u);
    CQZ_MivoObject* traced = Selection().GetObjects()[0];
    // The new object is named after the picture file, without its folder.
    EXPECT_EQ(traced->name.ToWString(), u"badge.png");
    trace_test::ExpectBox(trace_test::InchBounds(*traced), {0.5, 0.25, 1.5, 0.75}, 0.01);
}

TEST_F(TraceDialogTest, AnUnreadablePictureIsRefusedAndTheDialogStaysUsable) {
    // The text starts with the eight bytes of the PNG signature but holds no chunk after them, so
    // looking at the start of the file is not enough to refuse it.
    const std::filesystem::path broken =
        pictures_.write("broken.png", std::string("\x89PNG\r\n\x1a\n truncated"));
    const std::filesystem::path good = pictures_.path() / "good.png";
    trace_test::WritePicture(good, 64, 64, 96, trace_test::Rectangle(8, 8, 56, 56));
    const auto run = RunDialog([&] { window_->RunTraceImage(); }, [&](DialogDriver& dialog) {
        ChooseFile(broken);
        dialog.Click(1143);
        // The refused file leaves no trace in the dialog: the label still asks for an image and OK
        // stays off.
        EXPECT_EQ(dialog.Text(1144), u"Choose an image");
        EXPECT_FALSE(dialog.Enabled(IDOK));
        // The dialog is still open, and only the answer of the file dialog changes. The good file
        // must load as if the broken one had never been chosen.
        ChooseFile(good);
        dialog.Click(1143);
        EXPECT_EQ(dialog.Text(1144), u"good.png");
        EXPECT_TRUE(dialog.Enabled(IDOK));
    });
    // Exactly one box: the broken file is reported once and the good one not at all.
    EXPECT_EQ(Boxes(run), std::vector<std::u16string>{u"The image type is not supported."});
    EXPECT_EQ(Actions(), 0) << "Cancel adds nothing";
}

TEST_F(TraceDialogTest, SaveAsSvgThenContinuedTracesGoOnThePageAsOneGroup) {
    const std::filesystem::path picture = pictures_.path() / "logo.png";
    trace_test::WritePicture(picture, 96, 96, 96, trace_test::Rectangle(24, 24, 72, 72));
    const std::filesystem::path svg = pictures_.path() / "logo.svg";
    RunDialog([&] { window_->RunTraceImage(); }, [&](DialogDriver& dialog) {
        CQZ_MivoAutotrace4Dialog* trace = TraceDialogOf(dialog);
        ASSERT_NE(trace, nullptr);
        ChooseFile(picture);
        dialog.Click(1143);
        // From here on the file dialog answers with the SVG path, which the save command below
        // asks for.
        ChooseFile(svg);
        dialog.Click(1152);
        EXPECT_TRUE(testing_support::XmlLintAccepts(svg));

        dialog.Check(2313, true);
        // The answer to the question whether to continue is set beforehand, as a message box would
        // otherwise wait for someone to press a button.
        trace->continueAnswer = IDYES;
        dialog.Click(IDOK);
        EXPECT_TRUE(IsWindowVisible(dialog.window)) << "Yes keeps the dialog open";
        // This is the first trace counted, so saving the SVG before did not count as one.
        EXPECT_EQ(trace->traceCount, 1);
        EXPECT_FALSE(dialog.Enabled(1143)) << "no other picture joins the group";
        dialog.Click(IDOK);
        EXPECT_EQ(trace->traceCount, 2);
        // No still adds the trace made by this click and then closes the dialog, so three clicks
        // on OK give three children in the group.
        trace->continueAnswer = IDNO;
        dialog.Click(IDOK);
    });
    // The traces are held back until the dialog closes and go on the page together, as one step
    // and one selected group.
    EXPECT_EQ(Actions(), 1);
    ASSERT_EQ(Selection().GetObjects().size(), 1u);
    CQZ_MivoObject* group = Selection().GetObjects()[0];
    EXPECT_EQ(group->type, OBJECT_TYPE_GROUP);
    EXPECT_EQ(group->children.size(), 3u);
    EXPECT_EQ(group->name.ToWString(), u"logo.png");
}

TEST_F(TraceDialogTest, RestoreSettingsBringsBackTheOpeningAndCancelKeepsPromptAndBrush) {
    const std::filesystem::path picture = pictures_.path() / "mark.png";
    trace_test::WritePicture(picture, 64, 64, 96, trace_test::Rectangle(16, 16, 48, 48));
    // Both preferences start at values other than those entered below, so the checks at the end
    // cannot pass on what was there before.
    CQZ_Preferences::Global().trace_prompt_continue = false;
    CQZ_Preferences::Global().trace_mps = 1;
    RunDialog([&] { window_->RunTraceImage(); }, [&](DialogDriver& dialog) {
        CQZ_MivoAutotrace4Dialog* trace = TraceDialogOf(dialog);
        ASSERT_NE(trace, nullptr);
        ChooseFile(picture);
        dialog.Click(1143);
        // The opening texts are kept as read instead of being written out here, so the test holds
        // for whatever the defaults are.
        const std::u16string smooth = dialog.Text(1147), detail = dialog.Text(1148);
        dialog.Type(1147, u"10");
        dialog.Type(1148, u"20");
        // Typing reaches the parameters at once, with no need for OK or a click elsewhere.
        EXPECT_EQ(trace->params->turdSize, 80);
        // Restoring has to bring back the text in the boxes as well, not only the values behind
        // them.
        dialog.Click(1155);
        EXPECT_EQ(dialog.Text(1147), smooth);
        EXPECT_EQ(dialog.Text(1148), detail);
        dialog.Select(2389, 2);  // Draw Mask shows the brush size
        dialog.Type(2104, u"7");
        dialog.Check(2313, true);
    });
    // The dialog was cancelled, so nothing is added to the page, but the prompt and the brush size
    // are written to the preferences all the same.
    EXPECT_TRUE(CQZ_Preferences::Global().trace_prompt_continue);
    EXPECT_EQ(CQZ_Preferences::Global().trace_mps, 7);
    EXPECT_EQ(Actions(), 0);
}

TEST_F(TraceDialogTest, ColourLayersTakeTwoTo255Colours) {
    const std::filesystem::path picture = pictures_.path() / "colours.png";
    // Two flat colours, split at column 32, make a picture with something to separate into layers.
    trace_test::WritePicture(picture, 64, 64, 96, [](int x, int, uint8_t rgba[4]) {
        rgba[0] = x < 32 ? 200 : 10, rgba[1] = 40, rgba[2] = x < 32 ? 10 : 220, rgba[3] = 255;
    });
    const auto run = RunDialog([&] { window_->RunTraceImage(); }, [&](DialogDriver& dialog) {
        ChooseFile(picture);
        dialog.Click(1143);
        dialog.Select(1260, 1);
        EXPECT_EQ(dialog.Text(1261), u"Max Colors (2-256):");
        // The two refused values come first and the two accepted ones last. Each is followed by a
        // click on 1151, so four clicks give just two boxes, for 1 and for 256.
        for (const char16_t* value : {u"1", u"256", u"2", u"255"}) {
            dialog.SetText(1146, value);
            dialog.Click(1151);
        }
    });
    EXPECT_EQ(Boxes(run), (std::vector<std::u16string>{u"Please enter a value between 1 and 255",
                                                       u"Please enter a value between 1 and 255"}));
    // The last accepted value is what the settings record holds after the dialog has closed.
    EXPECT_EQ(TraceSettingsRecords().current.maxColors, 255);
}

TEST_F(TraceDialogTest, EachModeShowsItsOwnLayout) {
    const std::filesystem::path picture = pictures_.path() / "halves.png";
    trace_test::WritePicture(picture, 120, 80, 96, [](int x, int y, uint8_t rgba[4]) {
        // The ink covers columns 20 to 99 and rows 20 to 59 on white. It is split at column 60
        // into a blue and a red part, so layers and a single colour have different things to show.
        const bool ink = x >= 20 && x < 100 && y >= 20 && y < 60;
        rgba[0] = ink ? (x < 60 ? 20 : 200) : 255, rgba[1] = ink ? 30 : 255;
        rgba[2] = ink ? (x < 60 ? 160 : 20) : 255, rgba[3] = 255;
    });
    const struct {
        int position;
        const char* name;
    } modes[] = {{1, "color_layers"}, {2, "single_color"}, {0, "monochrome"}};
    // All three modes are visited in one run with one picture. Monochrome comes last, so its
    // layout is checked after a switch back from the others, which shows up controls left behind
    // by them.
    RunDialog([&] { window_->RunTraceImage(); }, [&](DialogDriver& dialog) {
        ChooseFile(picture);
        dialog.Click(1143);
        for (const auto& mode : modes) {
            SCOPED_TRACE(mode.name);
            dialog.Select(1260, mode.position);
            // Lets the messages caused by the new mode run before the controls are looked at.
            PumpDialog(dialog.window);
            EXPECT_EQ(dialog.Visible(2001), mode.position == 1) << "the palette";
            EXPECT_EQ(dialog.Visible(1996), mode.position == 0) << "Use Alpha";
            EXPECT_EQ(dialog.Visible(1999), mode.position == 2) << "the colour button";
            EXPECT_EQ(dialog.Visible(2344), mode.position != 1) << "Reset Mask";
            // The list has one entry fewer for colour layers, so a position in it is only valid
            // for the mode it was chosen in.
            EXPECT_EQ(SendMessageW(dialog.Item(2389), CB_GETCOUNT, 0, 0),
                      mode.position == 1 ? 2 : 3);
            InvalidateRect(dialog.window, nullptr, 1);
            UpdateWindow(dialog.window);
            cairo_surface_t* shot = headless::CaptureWindow(dialog.window);
            ASSERT_NE(shot, nullptr);
            // The mode's name is part of the image's file name, as in
            // dialogs/trace_mode_monochrome.png, so renaming a mode in the table needs its image
            // renamed too.
            EXPECT_TRUE(testing_support::MatchesExpectedImage(
                shot, std::string("dialogs/trace_mode_") + mode.name + ".png"));
            cairo_surface_destroy(shot);
        }
    });
}

TEST_F(TraceDialogTest, AColourPickedInThePreviewBecomesTheSingleColour) {
    const std::filesystem::path picture = pictures_.path() / "pair.png";
    // Blue on the left, red on the right.
    trace_test::WritePicture(picture, 100, 80, 96, [](int x, int, uint8_t rgba[4]) {
        rgba[0] = x < 50 ? 0 : 255, rgba[1] = 0, rgba[2] = x < 50 ? 255 : 0, rgba[3] = 255;
    });
    RunDialog([&] { window_->RunTraceImage(); }, [&](DialogDriver& dialog) {
        CQZ_MivoAutotrace4Dialog* trace = TraceDialogOf(dialog);
        ASSERT_NE(trace, nullptr);
        ChooseFile(picture);
        dialog.Click(1143);
        dialog.Select(1260, 2);
        // The centre of 100 x 80 is column 50, the first red one, as only columns below 50 are
        // blue. Red is 0x0000FF because the low byte is red.
        EXPECT_EQ(trace->params->pickedColor, 0x0000FF) << "the centre pixel, red";
        // Starts the pick: 2000 appears in place of the source controls, and the text shows the
        // current colour until the mouse moves over the picture.
        dialog.Click(1999);
        EXPECT_TRUE(dialog.Visible(2000));
        EXPECT_FALSE(dialog.Visible(1143));
        EXPECT_EQ(dialog.Text(1997), u"R: 255; G: 0; B: 0");
        CQZ_MivoControlAutotrace4Preview& preview = trace->preview;
        // At zoom 1 an offset from the origin is a picture pixel. Render has to follow, because
        // the origin still belongs to the fitted zoom.
        preview.zoom = 1.0;
        preview.Render();
        // Moving only changes the text. Column 10 is blue, but the picked colour stays red until
        // the press below.
        preview.OnMouseMove(preview.origin.x + 10, preview.origin.y + 5);
        EXPECT_EQ(dialog.Text(1997), u"R: 0; G: 0; B: 255");
        preview.OnMouseDown(preview.origin.x + 10, preview.origin.y + 5);
        EXPECT_EQ(trace->params->pickedColor, 0xFF0000) << "blue as 0x00BBGGRR";
        // The press also ends the pick, so the source controls come back without another click.
        EXPECT_FALSE(dialog.Visible(2000));
        EXPECT_TRUE(dialog.Visible(1143));
        EXPECT_TRUE(dialog.Enabled(1146));
        // The prepared bitmap now marks the blue half.
        ASSERT_EQ(trace->prepared.bitsPerPixel, 8);
        // Row 40 starts at 40 * 100 = 4000. Column 10 was blue and is now traced as 0, column 90
        // was red and is 255.
        EXPECT_EQ(trace->prepared.pixels[40 * 100 + 10], 0);
        EXPECT_EQ(trace->prepared.pixels[40 * 100 + 90], 255);
    });
}

TEST_F(TraceDialogTest, AWiderTallerWindowGrowsThePreviewAndMovesTheButtons) {
    RunDialog([&] { window_->RunTraceImage(); }, [&](DialogDriver& dialog) {
        auto placeOf = [&](int id) {
            RECT box{};
            GetWindowRect(dialog.Item(id), &box);
            return box;
        };
        // The places are taken before the first resize, since every check below compares against
        // them.
        const RECT ok = placeOf(IDOK), preview = placeOf(1153), restore = placeOf(1155),
                   smooth = placeOf(1147);
        RECT frame{};
        GetWindowRect(dialog.window, &frame);
        // The window keeps its corner and its place in the stack, so differences in screen
        // coordinates come only from the layout.
        SetWindowPos(dialog.window, nullptr, 0, 0, frame.right - frame.left + 120,
                     frame.bottom - frame.top + 80, SWP_NOMOVE | SWP_NOZORDER);
        PumpDialog(dialog.window);
        // OK follows the lower right corner by the full growth, 120 across and 80 down.
        EXPECT_EQ(placeOf(IDOK).left - ok.left, 120);
        EXPECT_EQ(placeOf(IDOK).top - ok.top, 80);
        // The preview takes up all of the added space, so no other control has to stretch.
        EXPECT_EQ(RectWidth(placeOf(1153)) - RectWidth(preview), 120);
        EXPECT_EQ(RectHeight(placeOf(1153)) - RectHeight(preview), 80);
        // Restore Settings keeps its distance to the left edge and follows only the bottom.
        EXPECT_EQ(placeOf(1155).left, restore.left);
        EXPECT_EQ(placeOf(1155).top - restore.top, 80);
        EXPECT_EQ(placeOf(1147).top, smooth.top) << "the settings stay";
        // Smaller than at first: laid out as at first.
        SetWindowPos(dialog.window, nullptr, 0, 0, frame.right - frame.left - 60,
                     frame.bottom - frame.top - 40, SWP_NOMOVE | SWP_NOZORDER);
        PumpDialog(dialog.window);
        EXPECT_EQ(placeOf(IDOK).left, ok.left) << "where the first size had it";
        // A window 60 narrower than at first must not shrink the preview; the first layout is the
        // smallest one, and the controls return to it exactly after having grown.
        EXPECT_EQ(RectWidth(placeOf(1153)), RectWidth(preview));
    });
}

}  // namespace
