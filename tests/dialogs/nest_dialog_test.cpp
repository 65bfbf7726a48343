// The Nest dialog on a real page under the headless display: the area
// opens with the mat's size, refused values are corrected in their boxes,
// parts that do not fit are reported and the others applied, OK is one
// "Nest" step (none when nothing moved), a preview's layout is applied
// without a second run unless a setting changed since, and Cancel leaves
// the design as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "dialogs/effects/nest_dialog.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "workspace/window/effect_dialogs.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

// Counts the nesting runs.
class CountingNestDialog : public CQZ_MivoFxDialog_Nest {
public:
    using CQZ_MivoFxDialog_Nest::CQZ_MivoFxDialog_Nest;
    void OnNestWorkStarted() override { ++runs; }
    int runs = 0;
};

class NestDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        document_->matWidth = 12000;
        document_->matHeight = 24000;
        document_->orientation = MAT_HORIZONTAL;
    }
    struct DIALOG_RUN_RESULT {
        dialog_harness::DIALOG_RUN run;
        int runs = 0;
    };
    // Opens the dialog on the page's selection; the script sees the dialog
    // object through `dialog`.
    DIALOG_RUN_RESULT Open(const std::function<void(DialogDriver&)>& script) {
        DIALOG_RUN_RESULT result;
        result.run = RunDialog(
            [&] {
                CountingNestDialog dialog(window_.get(), GetPageSelection(&Page()));
                current_ = &dialog;
                dialog.DoModal(MAKEINTRESOURCEW(kNestDialogTemplate), window_->GetHwnd(),
                               kNestDialogLogNumber, nullptr);
                result.runs = dialog.runs;
                current_ = nullptr;
            },
            script);
        return result;
    }
    // Squares of the side (inches) in a row along y = 20.
    std::vector<CQZ_MivoObject*> AddSquares(int count, double side) {
        std::vector<CQZ_MivoObject*> squares;
        for (int i = 0; i < count; ++i)
            squares.push_back(undo_test::Rect(20 + 3 * i, 20, 20 + 3 * i + side, 20 + side));
        Add(squares);
        return squares;
    }
    // The text set while the box has the focus, then the focus moves on.
    static void SetTextAndLeave(DialogDriver& dialog, std::uint32_t id, const char16_t* text) {
        SetFocus(dialog.Item(id));
        dialog.SetText(id, text);
        SetFocus(dialog.Item(IDCANCEL));
        dialog_harness::PumpDialog(dialog.window);
    }
    static constexpr const char16_t* kUnableToFit =
        u"Unable to fit all shapes within the boundaries";
    static int Count(const std::vector<std::u16string>& texts, const char16_t* text) {
        return static_cast<int>(std::count(texts.begin(), texts.end(), std::u16string(text)));
    }
    static bool Ended(DialogDriver& dialog) {
        return IsWindowEnabled(GetWindow(dialog.window, GW_OWNER)) != 0;
    }
    // The smallest gap between the boxes of any two objects (inches).
    static double SmallestGap(const std::vector<CQZ_MivoObject*>& objects) {
        double smallest = 1e9;
        for (size_t i = 0; i < objects.size(); ++i)
            for (size_t j = i + 1; j < objects.size(); ++j) {
                const BOX_2D a = Inches(objects[i]), b = Inches(objects[j]);
                const double dx = std::max(b.x0 - a.x1, a.x0 - b.x1);
                const double dy = std::max(b.y0 - a.y1, a.y0 - b.y1);
                smallest = std::min(smallest, std::max(dx, dy));
            }
        return smallest;
    }
    CountingNestDialog* current_ = nullptr;
};

TEST_F(NestDialogTest, TheAreaOpensWithTheMatAndRefusedValuesAreCorrected) {
    AddSquares(1, 1);
    struct CASE {
        std::int32_t orientation;
        const char16_t* width;
        const char16_t* height;
    };
    for (const CASE c : {CASE{MAT_HORIZONTAL, u"12.000 in", u"24.000 in"},
                         CASE{MAT_VERTICAL, u"24.000 in", u"12.000 in"}}) {
        SCOPED_TRACE(c.orientation);
        document_->orientation = c.orientation;
        Open([&](DialogDriver& dialog) {
            EXPECT_EQ(dialog.Caption(), u"Nest");
            EXPECT_EQ(dialog.Text(res::IDC_NEST_AREA_WIDTH), c.width);
            EXPECT_EQ(dialog.Text(res::IDC_NEST_AREA_HEIGHT), c.height);
            EXPECT_EQ(dialog.Text(res::IDC_NEST_SPACING), u"0.100 in");
            EXPECT_EQ(dialog.Text(res::IDC_NEST_MAX_ROTATIONS), u"4");
            EXPECT_EQ(dialog.Text(res::IDC_NEST_FIT_THRESHOLD), u"10");
            EXPECT_FALSE(dialog.Visible(res::IDC_FX_AUTO_PREVIEW));
            EXPECT_FALSE(dialog.Visible(res::IDC_NEST_USE_HOLES));
            EXPECT_FALSE(dialog.Visible(res::IDC_NEST_NEW_PAGE));
            dialog.Click(IDCANCEL);
        });
    }
    Open([&](DialogDriver& dialog) {
        dialog.Type(res::IDC_NEST_AREA_WIDTH, u"0");
        EXPECT_EQ(dialog.Text(res::IDC_NEST_AREA_WIDTH), u"0.100 in");
        EXPECT_EQ(current_->settings.binWidth, 0.1);
        // A negative number the filter would refuse, put in by a program.
        SetTextAndLeave(dialog, res::IDC_NEST_AREA_HEIGHT, u"-3");
        EXPECT_EQ(dialog.Text(res::IDC_NEST_AREA_HEIGHT), u"0.100 in");
        EXPECT_EQ(current_->settings.binHeight, 0.1);
        dialog.Type(res::IDC_NEST_FIT_THRESHOLD, u"150");
        EXPECT_EQ(dialog.Text(res::IDC_NEST_FIT_THRESHOLD), u"100");
        EXPECT_EQ(current_->settings.fitThreshold, 100);
        EXPECT_EQ(current_->settings.populationSize, 100);
        dialog.Click(IDCANCEL);
    });
}

TEST_F(NestDialogTest, PartsThatDoNotFitAreReportedAndTheOthersApplied) {
    const std::vector<CQZ_MivoObject*> squares = AddSquares(3, 1.5);
    const int steps = Actions();
    const auto result = Open([&](DialogDriver& dialog) {
        dialog.Type(res::IDC_NEST_AREA_WIDTH, u"2");
        dialog.Type(res::IDC_NEST_AREA_HEIGHT, u"2");
        dialog.Click(IDOK);
        EXPECT_TRUE(Ended(dialog));
    });
    EXPECT_EQ(result.runs, 1);
    // The please-wait window comes and goes as well; the error box once.
    EXPECT_EQ(Count(result.run.messages, kUnableToFit), 1);
    EXPECT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"Nest");
    int inside = 0;
    for (CQZ_MivoObject* square : squares) {
        const BOX_2D box = Inches(square);
        if (box.x0 >= -0.01 && box.y0 >= -0.01 && box.x1 <= 2.01 && box.y1 <= 2.01) ++inside;
    }
    EXPECT_EQ(inside, 1);
}

TEST_F(NestDialogTest, OkAppliesThePreviewWithoutASecondRunUnlessASettingChanged) {
    const std::vector<CQZ_MivoObject*> squares = AddSquares(4, 1);
    // Preview, then OK: the objects end where the preview showed them.
    std::vector<BOX_2D> shown;
    auto result = Open([&](DialogDriver& dialog) {
        dialog.Click(res::IDC_FX_UPDATE_PREVIEW);
        ASSERT_EQ(current_->previewControl.objects.size(), 4u);
        for (CQZ_MivoObject* copy : current_->previewControl.objects)
            shown.push_back(Inches(copy));
        dialog.Click(IDOK);
    });
    EXPECT_EQ(result.runs, 1);
    EXPECT_EQ(Count(result.run.messages, kUnableToFit), 0);
    EXPECT_EQ(LastActionName(), u"Nest");
    ASSERT_EQ(shown.size(), 4u);
    for (CQZ_MivoObject* square : squares) {
        const BOX_2D box = Inches(square);
        bool found = false;
        for (const BOX_2D& s : shown)
            found = found || (std::fabs(s.x0 - box.x0) < 1e-6 && std::fabs(s.y0 - box.y0) < 1e-6);
        EXPECT_TRUE(found) << box.x0 << ", " << box.y0;
    }
    // A spacing changed after the preview: OK runs again and keeps it.
    result = Open([&](DialogDriver& dialog) {
        dialog.Click(res::IDC_FX_UPDATE_PREVIEW);
        dialog.Type(res::IDC_NEST_SPACING, u"0.6");
        dialog.Click(IDOK);
    });
    EXPECT_EQ(result.runs, 2);
    EXPECT_GE(SmallestGap(squares), 0.55);
}

TEST_F(NestDialogTest, NothingMovedAddsNoStepAndCancelAfterPreviewsLeavesTheDesign) {
    AddSquares(3, 1);
    Open([&](DialogDriver& dialog) { dialog.Click(IDOK); });
    const int steps = Actions();
    const std::string nested = State();
    // "Selection Only" with nothing selected: the run moves nothing and OK
    // records no step.
    Page().ClearSelection();
    const auto alone = Open([&](DialogDriver& dialog) {
        dialog.Check(res::IDC_NEST_SELECTION_ONLY, true);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(alone.runs, 1);
    EXPECT_EQ(Actions(), steps);
    EXPECT_EQ(State(), nested);
    const auto result = Open([&](DialogDriver& dialog) {
        for (const char16_t* spacing : {u"0.3", u"1"}) {
            dialog.Type(res::IDC_NEST_SPACING, spacing);
            dialog.Click(res::IDC_FX_UPDATE_PREVIEW);
        }
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(result.runs, 2);
    EXPECT_EQ(State(), nested);
}

TEST_F(NestDialogTest, PassesTheDialogChecks) {
    AddSquares(2, 1);
    dialog_harness::DialogChecks({"nest",
                                  [&] {
                                      window_->RunNest();
                                  },
                                  [&] { return State(); }, res::IDC_NEST_SPACING, u"0.25"});
}

}  // namespace
