// The Preview Options window the main window shows in its preview mode, as
// the program has it: which boxes it offers, the kinds it starts without,
// each click reaching the preferences and the mat at once, Done, which
// keeps the window's place and ends the preview, and the checks every
// dialog passes.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/prefs/preferences.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "tests/workspace/window/workspace_fixture.h"
#include "workspace/bars/quick_bar.h"
#include "workspace/window/preview_mode.h"

using namespace platform;

namespace {

class PreviewOptionsTest : public WorkspaceWindowTest {
protected:
    HWND StartPreview() {
        RecordingWorkspace& window = Create();
        EXPECT_NE(OpenDocument(12000, 12000, 0), nullptr);
        window.ShowPreview(false);
        return window.previewOptionsWindow ? window.previewOptionsWindow->GetHwnd() : nullptr;
    }
    static bool Shown(HWND options, int item) {
        HWND control = GetDlgItem(options, item);
        return control != nullptr && IsWindowVisible(control) != 0;
    }
    static bool Checked(HWND options, int item) {
        return IsDlgButtonChecked(options, item) == BST_CHECKED;
    }
    void Click(HWND options, int item) { SendMessageW(GetDlgItem(options, item), BM_CLICK, 0, 0); }
};

TEST_F(PreviewOptionsTest, TheWindowOffersCutAndPrintableAndStartsWithoutTheOtherKinds) {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    // Whatever was stored, draw lines, pen colours, nodes, marks and margins
    // start off; cut and printable show what was stored.
    prefs.show_preview_draw = prefs.show_preview_pen_colors = prefs.show_preview_nodes = true;
    prefs.show_preview_reg_marks = prefs.show_preview_print_margins = true;
    prefs.show_preview_cut = false;
    prefs.show_preview_print = true;
    HWND options = StartPreview();
    ASSERT_NE(options, nullptr);
    char16_t caption[64] = {};
    GetWindowTextW(options, caption, 64);
    EXPECT_EQ(std::u16string(caption), u"Preview Options");
    EXPECT_TRUE(IsWindowVisible(options));
    for (int item :
         {res::IDC_PREVIEW_SHOW_CUT, res::IDC_PREVIEW_SHOW_PRINT, res::IDC_PREVIEW_CUT_SWATCH,
          res::IDC_PREVIEW_PRINT_SWATCH, static_cast<unsigned>(IDOK)}) {
        SCOPED_TRACE(item);
        EXPECT_TRUE(Shown(options, item));
    }
    for (int item : {res::IDC_PREVIEW_SHOW_DRAW, res::IDC_PREVIEW_SHOW_SCORE,
                     res::IDC_PREVIEW_SHOW_REG_MARKS, res::IDC_PREVIEW_SHOW_PRINT_MARGINS,
                     res::IDC_PREVIEW_SHOW_PEN_COLORS, res::IDC_PREVIEW_SHOW_NODES,
                     res::IDC_PREVIEW_DRAW_SWATCH, res::IDC_PREVIEW_SCORE_SWATCH}) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(Shown(options, item));
    }
    EXPECT_FALSE(prefs.show_preview_draw || prefs.show_preview_pen_colors ||
                 prefs.show_preview_nodes || prefs.show_preview_reg_marks ||
                 prefs.show_preview_print_margins);
    EXPECT_FALSE(Checked(options, res::IDC_PREVIEW_SHOW_CUT));
    EXPECT_TRUE(Checked(options, res::IDC_PREVIEW_SHOW_PRINT));
}

TEST_F(PreviewOptionsTest, EachClickReachesThePreferencesAndTheMatAtOnce) {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.show_preview_cut = true;
    prefs.show_preview_print = false;
    prefs.show_preview_score = true;  // no box of the window changes it
    HWND options = StartPreview();
    ASSERT_NE(options, nullptr);
    CQZ_MivoControlMat& view = window_->matView;
    EXPECT_TRUE(view.previewMode);

    Click(options, res::IDC_PREVIEW_SHOW_PRINT);
    EXPECT_TRUE(prefs.show_preview_print);
    EXPECT_EQ(view.previewFlags, PREVIEW_SHOW_CUT | PREVIEW_SHOW_SCORE | PREVIEW_SHOW_PRINT);
    // Without cut lines (and draw lines off) no line bit is left.
    Click(options, res::IDC_PREVIEW_SHOW_CUT);
    EXPECT_FALSE(prefs.show_preview_cut);
    EXPECT_EQ(view.previewFlags, PREVIEW_SHOW_SCORE | PREVIEW_SHOW_PRINT);
    EXPECT_EQ(view.previewFlags, GetPreviewDisplayFlags());
}

TEST_F(PreviewOptionsTest, DoneKeepsThePlaceAndBringsThePanelsBack) {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.preview_window_x = prefs.preview_window_y = -1;
    HWND options = StartPreview();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(IsWindowEnabled(window_->quickBar->GetHwnd()));
    SetWindowPos(options, nullptr, 130, 90, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    Click(options, IDOK);
    EXPECT_EQ(prefs.preview_window_x, 130);
    EXPECT_EQ(prefs.preview_window_y, 90);
    EXPECT_EQ(window_->previewOptionsWindow, nullptr);
    EXPECT_FALSE(window_->matView.previewMode);
    EXPECT_TRUE(IsWindowEnabled(window_->quickBar->GetHwnd()));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window_->GetHwnd(), res::IDC_WORKSPACE_TOOLS)));

    // The next preview opens the window where the last one was left.
    window_->ShowPreview(false);
    ASSERT_NE(window_->previewOptionsWindow, nullptr);
    RECT place{};
    GetWindowRect(window_->previewOptionsWindow->GetHwnd(), &place);
    EXPECT_EQ(place.left, 130);
    EXPECT_EQ(place.top, 90);
}

TEST_F(PreviewOptionsTest, ClosingTheWindowByTheWindowManagerEndsThePreview) {
    HWND options = StartPreview();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(IsWindowEnabled(window_->quickBar->GetHwnd()));
    SendMessageW(options, WM_CLOSE, 0, 0);
    EXPECT_EQ(window_->previewOptionsWindow, nullptr);
    EXPECT_FALSE(window_->matView.previewMode);
    EXPECT_TRUE(IsWindowEnabled(window_->quickBar->GetHwnd()));
}

// The checks every dialog passes, for a window that stays open beside the
// mat: its look in a light and a dark theme and at scale 2 inside a small
// monitor's work area, Tab in template order, Escape ending the preview
// with the choices as they were, and Enter running Done.
TEST_F(PreviewOptionsTest, TheWindowPassesTheDialogChecks) {
    using namespace dialog_harness;
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.show_preview_cut = true;
    prefs.show_preview_print = false;
    headless::SetMonitors({{{0, 0, 1024, 600}, {0, 0, 1024, 560}}});
    HWND options = StartPreview();
    ASSERT_NE(options, nullptr);
    struct LOOK {
        const char* suffix;
        gtk::ThemeColors theme;
        int scale;
    };
    const LOOK looks[] = {
        {"light", LightTheme(), 1}, {"dark", DarkTheme(), 1}, {"light_x2", LightTheme(), 2}};
    for (const LOOK& look : looks) {
        SCOPED_TRACE(look.suffix);
        winsys::SetSystemColors(gtk::SystemColorsOf(look.theme));
        headless::SetWindowScale(options, look.scale);
        InvalidateRect(options, nullptr, TRUE);
        UpdateWindow(options);
        RECT box{};
        GetWindowRect(options, &box);
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        EXPECT_LE((box.right - box.left) * look.scale, 1024);
        EXPECT_LE((box.bottom - box.top) * look.scale, 560);
        if (look.scale == 1) {
            EXPECT_LE(box.right, 1024);
            EXPECT_LE(box.bottom, 560);
        }
        cairo_surface_t* picture = headless::CaptureWindow(options);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(
            picture, std::string("dialogs/preview_options_") + look.suffix + ".png"));
        cairo_surface_destroy(picture);
    }
    winsys::ResetSystemColors();
    headless::SetWindowScale(options, 1);

    const std::vector<int> stops = TabStops(options);
    ASSERT_FALSE(stops.empty());
    SetFocus(GetDlgItem(options, stops.front()));
    std::vector<int> walked{FocusedItem(options)};
    for (std::size_t i = 0; i < stops.size(); ++i) {
        headless::PressKey(VK_TAB);
        PumpDialog(options);
        walked.push_back(FocusedItem(options));
    }
    std::vector<int> expected = stops;
    expected.push_back(stops.front());
    EXPECT_EQ(walked, expected);

    // Escape ends the preview as Done does and changes no choice.
    CQZ_MivoControlMat& view = window_->matView;
    SetFocus(GetDlgItem(options, stops.front()));
    headless::PressKey(VK_ESCAPE);
    PumpDialog(options);
    EXPECT_TRUE(prefs.show_preview_cut);
    EXPECT_FALSE(prefs.show_preview_print);
    EXPECT_EQ(window_->previewOptionsWindow, nullptr) << "Escape did not end the preview";
    EXPECT_FALSE(view.previewMode);

    options = StartPreview();
    ASSERT_NE(options, nullptr);
    SetFocus(GetDlgItem(options, stops.front()));
    headless::PressKey(VK_RETURN);
    PumpDialog(options);
    EXPECT_EQ(window_->previewOptionsWindow, nullptr) << "Enter did not run Done";
    EXPECT_FALSE(view.previewMode);
    headless::SetMonitors({});
}

}  // namespace
