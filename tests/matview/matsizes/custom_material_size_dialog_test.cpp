// The Custom Material Size dialog on the headless display: it shows the
// caller's sizes in inches and takes only 2 to 40 inches back.
#include "matview/matsizes/custom_material_size_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

// Runs the dialog modally from a scripted handler and compares what it showed, whether it
// accepted, and the sizes it left with the caller. RunMaterialDialog installs the handler, Run
// calls into it while the dialog is open, and the handler types the numbers and presses the
// buttons. MATERIAL_RUN carries the observations out, while the two sizes come back through the
// references given to Run.
std::u16string MaterialBoxText(HWND dialog, int id) {
    char16_t buffer[128] = {};
    GetWindowTextW(GetDlgItem(dialog, id), buffer, 128);
    return buffer;
}

struct MATERIAL_RUN {
    INT_PTR result = 0;
    bool stayedOpenAfterOk = false;
    std::u16string shownWidth, shownHeight;
};

// Opens the dialog on the sizes, types the two numbers and presses OK
// (then Cancel when it stayed open).
MATERIAL_RUN RunMaterialDialog(std::int32_t& width, std::int32_t& height, const std::u16string& w,
                               const std::u16string& h) {
    MATERIAL_RUN run;
    // The handler captures locals by reference and is called inside Run below, so run is filled in
    // by the time Run returns.
    headless::SetModalHandler([&](HWND dialog) {
        run.shownWidth = MaterialBoxText(dialog, res::IDC_MATERIAL_WIDTH);
        run.shownHeight = MaterialBoxText(dialog, res::IDC_MATERIAL_HEIGHT);
        SetWindowTextW(GetDlgItem(dialog, res::IDC_MATERIAL_WIDTH), w.c_str());
        SetWindowTextW(GetDlgItem(dialog, res::IDC_MATERIAL_HEIGHT), h.c_str());
        SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        // The dialog counts as closed once its window is gone or its user data is zero.
        run.stayedOpenAfterOk = IsWindow(dialog) && GetWindowLongPtrW(dialog, GWLP_USERDATA) != 0;
        // A refused entry leaves the dialog running, so Cancel is pressed to let Run return.
        if (run.stayedOpenAfterOk) SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    });
    run.result = CQZ_MivoCustomMaterialSizeDialog::Run(nullptr, width, height);
    // The handler refers to locals of this function and must be uninstalled before they go out of
    // scope.
    headless::SetModalHandler(nullptr);
    return run;
}

TEST(CustomMaterialSizeDialogTest, TakesTwoToFortyInchesAndKeepsTheSizesOtherwise) {
    struct CASE {
        std::u16string width, height;
        bool accepted;
        std::int32_t resultWidth, resultHeight;  // thousandths after the run
    };
    // Both limits are inclusive: 40 and 2 pass, while 40.01 and 1.99 are refused. 4.35 must come
    // back as exactly 4350, and an empty box is refused like a number out of range.
    const CASE cases[] = {
        {u"40", u"2", true, 40000, 2000},     {u"40.01", u"2", false, 12000, 6000},
        {u"12", u"1.99", false, 12000, 6000}, {u"4.35", u"7.5", true, 4350, 7500},
        {u"", u"5", false, 12000, 6000},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.width.begin(), c.width.end()) + " x " +
                     std::string(c.height.begin(), c.height.end()));
        // Each case starts from 12 by 6 inches, which is also what a refused run must leave
        // untouched.
        std::int32_t width = 12000, height = 6000;
        const MATERIAL_RUN run = RunMaterialDialog(width, height, c.width, c.height);
        EXPECT_EQ(run.shownWidth, u"12.00");
        EXPECT_EQ(run.shownHeight, u"6.00");
        EXPECT_EQ(run.stayedOpenAfterOk, !c.accepted);
        EXPECT_EQ(run.result, c.accepted ? IDOK : IDCANCEL);
        EXPECT_EQ(width, c.resultWidth);
        EXPECT_EQ(height, c.resultHeight);
    }
}

}  // namespace
