// The Line Style dialog over the main window: typed lengths normalised into
// the working style, Replace only for the user's own styles, Add into the
// user stroke set with its save (and a failed save reported), letters
// refused, and the common dialog checks.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/linestyle/line_style_dialog.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/model/services/user_stroke_set_fake.h"

namespace {

using dialog_harness::DialogDriver;
using namespace platform;

// Drives the Line Style dialog through the workspace dialog factory and checks what it does to the
// pattern it was given and to the user stroke set. Run installs a modal handler, calls
// EditLineStyle and hands the open dialog to the test's script; message boxes are answered by the
// handler and collected in boxes. A fake stroke set stands in as the model service while the
// fixture lives. SetUp prepares two starting points: a pattern stored in that set, and a user
// pattern that is kept outside it.
class LineStyleDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        builtIn.lengths[0] = 6;
        builtIn.lengths[1] = 6;
        builtIn.Normalize();
        // The set keeps its own object, and the result is copied back here. Tests that need the
        // stored pattern therefore take strokes.patterns.front(), not builtIn.
        builtIn = *strokes.Add(builtIn);
        own.lengths[0] = 4;
        own.lengths[1] = 2;
        own.Normalize();
        // This flag makes it one of the user's own styles, which is what enables Replace. The
        // pattern is not added to strokes.
        own.custom = 1;
    }
    // Runs the dialog as the side bar does; the script drives it (a script
    // that leaves it open cancels it); message boxes are recorded and
    // answered with OK. True when it ended with OK.
    bool Run(DASH_PATTERN*& style, const std::function<void(DialogDriver&)>& script) {
        headless::SetModalHandler([&](HWND modal) {
            // The handler sees the dialog and its message boxes alike. A window with a control
            // 0xFFFF, the id of a message box's text, is treated as a box and does not reach the
            // script.
            if (HWND text = GetDlgItem(modal, 0xFFFF); text != nullptr) {
                char16_t buffer[512] = {};
                GetWindowTextW(text, buffer, 512);
                boxes.push_back(buffer);
                SendMessageW(GetDlgItem(modal, IDOK), BM_CLICK, 0, 0);
                return;
            }
            DialogDriver driver(modal);
            script(driver);
            // A script that pressed Replace or Add has already ended the dialog. Without this
            // check and the cancel, a script that only looks would leave EditLineStyle waiting.
            if (IsWindow(modal) && IsWindowVisible(modal))
                SendMessageW(modal, WM_COMMAND, IDCANCEL, 0);
        });
        // The pointer is passed by reference because the dialog may change it: after Add it points
        // to the new pattern in the set.
        const bool ok = WorkspaceDialogFactory()->EditLineStyle(*window_, style);
        headless::SetModalHandler(nullptr);
        return ok;
    }
    // Gets at the dialog object behind the window, so that a test can read its working style. The
    // window stores a CQZ_Dialog pointer, so it is cast to exactly that type first, and
    // dynamic_cast then checks the derived class.
    static CQZ_MivoEditLineStyleDialog& Of(DialogDriver& driver) {
        auto* dialog = dynamic_cast<CQZ_MivoEditLineStyleDialog*>(
            reinterpret_cast<CQZ_Dialog*>(GetWindowLongPtrW(driver.window, GWLP_USERDATA)));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // The length boxes have consecutive control ids, so box i is the first id plus i. A shorter
    // list leaves the remaining boxes as the dialog filled them.
    static void TypeLengths(DialogDriver& driver, const std::vector<std::u16string>& lengths) {
        for (std::size_t i = 0; i < lengths.size(); ++i)
            driver.Type(res::IDC_LINE_STYLE_FIRST_LENGTH + static_cast<std::uint32_t>(i),
                        lengths[i]);
    }

    service_fakes::FakeUserStrokeSet strokes;
    // Declared after strokes, so it is destroyed before the fake it points to.
    ScopedModelServices strokeService{&MODEL_SERVICES::userStrokeSet, &strokes};
    DASH_PATTERN builtIn, own;
    // Collects over all the Run calls of a test and is not cleared between them.
    std::vector<std::u16string> boxes;
};

TEST_F(LineStyleDialogTest, TypedLengthsAreNormalised) {
    struct CASE {
        std::vector<std::u16string> typed;
        int count;
        std::vector<double> lengths;
    };
    // Trailing zeros are dropped, so 6 3 0 0 keeps two lengths. An odd number of lengths is evened
    // out by repeating the last: 5 2 1 0 becomes 5 2 1 1. A zero in first place empties the
    // pattern, whatever follows it.
    const CASE cases[] = {
        {{u"6", u"3", u"0", u"0"}, 2, {6, 3}},
        {{u"5", u"2", u"1", u"0"}, 4, {5, 2, 1, 1}},
        {{u"0", u"5", u"3", u"0"}, 0, {}},
    };
    for (const CASE& c : cases) {
        DASH_PATTERN* style = nullptr;
        DASH_PATTERN seen;
        Run(style, [&](DialogDriver& driver) {
            TypeLengths(driver, c.typed);
            // Copied while the dialog is open, since the object is gone once Run returns. No
            // button has been pressed yet, so this also shows that typing alone updates the
            // working style.
            seen = Of(driver).working;
        });
        EXPECT_EQ(seen.count, c.count) << c.lengths.size();
        for (std::size_t i = 0; i < c.lengths.size(); ++i) EXPECT_EQ(seen.lengths[i], c.lengths[i]);
    }
}

TEST_F(LineStyleDialogTest, ReplaceOnlyForTheUsersOwnStyles) {
    DASH_PATTERN* style = strokes.patterns.front().get();
    // Starts as the opposite of the expected value, so the check fails if the script does not run.
    bool enabled = true;
    EXPECT_FALSE(Run(style, [&](DialogDriver& driver) {
        EXPECT_EQ(driver.Text(res::IDC_LINE_STYLE_FIRST_LENGTH), u"6");
        enabled = IsWindowEnabled(driver.Item(res::IDC_LINE_STYLE_REPLACE));
    }));
    EXPECT_FALSE(enabled);

    style = &own;
    EXPECT_TRUE(Run(style, [&](DialogDriver& driver) {
        enabled = IsWindowEnabled(driver.Item(res::IDC_LINE_STYLE_REPLACE));
        TypeLengths(driver, {u"7", u"1"});
        SendMessageW(driver.Item(res::IDC_LINE_STYLE_REPLACE), BM_CLICK, 0, 0);
    }));
    EXPECT_TRUE(enabled);
    // Replace writes the new lengths into the pattern it was given and leaves the pointer alone.
    // The stroke set is not saved for it.
    EXPECT_EQ(style, &own);
    EXPECT_EQ(own.count, 2);
    EXPECT_EQ(own.lengths[0], 7);
    EXPECT_EQ(own.lengths[1], 1);
    EXPECT_EQ(own.custom, 1);
    EXPECT_EQ(strokes.saves, 0);
}

TEST_F(LineStyleDialogTest, AddMakesAUserStyleAndSavesTheSet) {
    DASH_PATTERN* style = strokes.patterns.front().get();
    EXPECT_TRUE(Run(style, [&](DialogDriver& driver) {
        TypeLengths(driver, {u"3", u"1"});
        SendMessageW(driver.Item(res::IDC_LINE_STYLE_ADD), BM_CLICK, 0, 0);
    }));
    ASSERT_EQ(strokes.patterns.size(), 2u);
    // Add leaves the caller holding the pattern stored in the set, marked as a user style, and not
    // the one the dialog was opened with.
    EXPECT_EQ(style, strokes.patterns.back().get());
    EXPECT_EQ(style->custom, 1);
    EXPECT_EQ(style->count, 2);
    EXPECT_EQ(style->lengths[0], 3);
    EXPECT_EQ(strokes.saves, 1);
    EXPECT_TRUE(boxes.empty());
    // The built-in style is as it was.
    EXPECT_EQ(strokes.patterns.front()->lengths[0], 6);

    // A set that cannot be saved: the style is added for this run and the
    // user is told.
    strokes.saveResult = false;
    // Opens on the style just added and presses Add without typing. The set still grows from two
    // to three, so an equal pattern is not merged, and the run ends with OK although the save
    // failed.
    EXPECT_TRUE(Run(style, [&](DialogDriver& driver) {
        SendMessageW(driver.Item(res::IDC_LINE_STYLE_ADD), BM_CLICK, 0, 0);
    }));
    EXPECT_EQ(strokes.patterns.size(), 3u);
    // The first Add left boxes empty, so this one message comes from the failed save.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes.front().find(u"could not be saved"), std::u16string::npos);
}

TEST_F(LineStyleDialogTest, LettersAreRefused) {
    DASH_PATTERN* style = nullptr;
    std::u16string shown;
    Run(style, [&](DialogDriver& driver) {
        // The letters are dropped one by one and the digit between them stays, so the whole entry
        // is not thrown away.
        driver.Type(res::IDC_LINE_STYLE_FIRST_LENGTH, u"a4b");
        shown = driver.Text(res::IDC_LINE_STYLE_FIRST_LENGTH);
    });
    EXPECT_EQ(shown, u"4");
}

TEST_F(LineStyleDialogTest, TheDialogPassesTheDialogChecks) {
    // A user style that is not in the stroke set. The checks work on its third length box, which
    // lies beyond the two lengths set here.
    DASH_PATTERN five;
    five.lengths[0] = 5;
    five.lengths[1] = 3;
    five.Normalize();
    five.custom = 1;
    DASH_PATTERN* style = &five;
    dialog_harness::DIALOG_CHECKS checks{
        "line_style", [&] { WorkspaceDialogFactory()->EditLineStyle(*window_, style); },
        [&] { return State(); }, res::IDC_LINE_STYLE_FIRST_LENGTH + 2, u"12"};
    checks.enterKeepsOpen = true;
    dialog_harness::DialogChecks(checks);
}

}  // namespace
