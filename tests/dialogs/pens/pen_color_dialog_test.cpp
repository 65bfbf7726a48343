// The Choose Pen Color dialog and its pen list over a fake pen library: the
// list's clicks by row and scroll position, the menu's enabling by the
// set's lock, the names it refuses (pen names in any case, set names that
// make no plain file name), saves and deletes that fail reported, the
// current set after a removal, OK as one undo step or none, and the common
// dialog checks.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "appcontrols/pens/pen_colors.h"
#include "dialogs/pens/pen_color_dialog.h"
#include "platform/winsys/menu.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/model/services/pen_library_fake.h"
#include "tests/model/services/scoped_model_services.h"

namespace {

using dialog_harness::DialogDriver;
using namespace platform;
using service_fakes::FakePenLibrary;
using service_fakes::FakePenSet;

// Channels come in as 0 to 255 and are divided by 255.0, which also keeps the division out of
// integers: Rgb(180, 0, 0) passes a red of about 0.706.
CQZ_Color Rgb(int r, int g, int b) {
    CQZ_Color colour{0, 0, 0, 0, 0, 0, 0, 1.0, COLOR_MODEL_RGB};
    colour.SetRgb(r / 255.0, g / 255.0, b / 255.0);
    return colour;
}

// Answers the name requests and questions from scripts instead of asking.
class ScriptedPenDialog : public CQZ_MivoPenColorDialog {
public:
    using CQZ_MivoPenColorDialog::CQZ_MivoPenColorDialog;
    // Each request uses up one scripted name, even one that is then refused, so a test queues one
    // name per call. An empty queue returns false, as a cancelled prompt would. ValidateName gets
    // the dialog's window, and the messages it shows for a refused name are what the tests find in
    // boxes.
    bool AskName(std::int32_t mode, const std::u16string&, std::u16string& name) override {
        if (names.empty()) return false;
        name = names.front();
        names.pop_front();
        // As the name prompt does: a refused name keeps it open (here: no).
        return ValidateName(CQZ_String(name.c_str()), mode, window, this);
    }
    // Answers at once without opening a message box, so confirmations never show up in boxes and
    // tests can count only the reported messages.
    bool AskYes(std::uint32_t, std::uint32_t, const std::u16string&) override { return yes; }
    std::deque<std::u16string> names;
    bool yes = true;
};

// The tests address sets by their index in the set list: 0 is the unlocked Standard with ten pens,
// 1 the locked Program with one, and 2 whatever a test adds itself. An extra set has to be added
// before Run so that the dialog finds it when it opens.
class PenColorDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        standard = library.Add(u"Standard");
        // Pen i sits at index i and is called "Pen i". The name has room for one digit, so this
        // scheme holds only up to i = 9, where the red is 180.
        for (int i = 0; i < 10; ++i)
            standard->AddPen(Rgb(20 * i, 0, 0), u"Pen " + std::u16string(1, u'0' + i));
        locked = library.Add(u"Program", true);
        locked->AddPen(Rgb(0, 0, 255), u"Blue");
        library.current = standard;
    }
    // Opens the dialog on the pen; the script runs while it is open (it is
    // cancelled when the script leaves it open); message boxes are
    // recorded and answered with OK.
    void Run(const CQZ_PenRecord* pen, const std::function<void(ScriptedPenDialog&)>& script) {
        // The dialog lives on this stack frame, so a script must not keep the reference beyond its
        // own run.
        ScriptedPenDialog dialog(&library, pen, window_.get(), nullptr);
        // The handler is entered again while a script is still running: a message box raised by a
        // scripted action is itself a modal, and has to be answered here before that action can
        // return.
        headless::SetModalHandler([&](HWND modal) {
            // An item with the ID 0xFFFF, the message text, tells a message box from the dialog
            // under test. This check comes first so that a box is never handed to the script.
            if (HWND text = GetDlgItem(modal, 0xFFFF); text != nullptr) {
                char16_t buffer[512] = {};
                // Holds at most 511 characters and the terminator; a longer message would be
                // recorded cut off.
                GetWindowTextW(text, buffer, 512);
                boxes.push_back(buffer);
                SendMessageW(GetDlgItem(modal, IDOK), BM_CLICK, 0, 0);
                return;
            }
            if (modal != dialog.GetHwnd()) return;
            script(dialog);
            // A script that ended the dialog itself, for instance with OK, must not be followed by
            // a Cancel. One that left it open needs the Cancel, or DoModal would not return.
            if (IsWindow(modal) && IsWindowVisible(modal))
                SendMessageW(modal, WM_COMMAND, IDCANCEL, 0);
        });
        dialog.DoModal(MAKEINTRESOURCEW(res::IDD_PEN_COLOR), window_->GetHwnd(),
                       kPenColorDialogNumber, nullptr);
        // The handler refers to the local dialog and script, so it has to be removed before they
        // go out of scope.
        headless::SetModalHandler(nullptr);
    }
    static void ClickList(ScriptedPenDialog& dialog, int y) {
        // The click is sent, not posted, so the list has handled it when this returns and the
        // selection can be checked on the next line. The y is in the list's client coordinates,
        // counted from the first visible row.
        SendMessageW(dialog.penList.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, y));
    }
    static bool Enabled(HMENU menu, std::uint32_t id) {
        // Win32 answers -1 for an ID the menu does not have. That value has both bits set, so a
        // missing item reads as not enabled.
        return (GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
    }

    FakePenLibrary library;
    // Declared after library, and therefore built after it and destroyed before it: the address it
    // is given stays valid for its whole life.
    ScopedModelServices penService{&MODEL_SERVICES::defaultPenLibrary, &library};
    FakePenSet* standard = nullptr;
    FakePenSet* locked = nullptr;
    // Texts in the order shown. They add up over all Run calls of a test, as nothing clears them
    // in between.
    std::vector<std::u16string> boxes;
};

TEST_F(PenColorDialogTest, ListClicksPickByRowAndScrollPosition) {
    // Without scrolling y = 30 is row 1, and 3 rows scrolled away make it row 4. A y above the
    // list gives -1 whatever the scroll position.
    EXPECT_EQ(PenRowAt(30, 3), 4);
    EXPECT_EQ(PenRowAt(-1, 3), -1);
    Run(nullptr, [&](ScriptedPenDialog& dialog) {
        EXPECT_EQ(dialog.penList.penSet, standard);
        EXPECT_EQ(dialog.penList.selectedPen, nullptr);
        // Scrolled by 3 rows, y = 30 is the fifth pen.
        dialog.scrollBar.SetPosition(3);
        dialog.OnScrolled(3);
        ClickList(dialog, 30);
        EXPECT_EQ(dialog.penList.selectedPen, standard->PenAt(4));
        // Below the last pen: the pen stays.
        dialog.scrollBar.SetPosition(0);
        dialog.OnScrolled(0);
        // The set is swapped on the list alone, without SelectPenSet, so the earlier selection is
        // still there to be kept. Program has only row 0, while y = 30 asks for row 1.
        dialog.penList.penSet = locked;
        ClickList(dialog, 30);
        EXPECT_EQ(dialog.penList.selectedPen, standard->PenAt(4));
    });
}

TEST_F(PenColorDialogTest, AnEmptySetIsAWhiteList) {
    library.Add(u"Empty");
    Run(nullptr, [&](ScriptedPenDialog& dialog) {
        // In Win32, setting a selection by code sends no change notification, so the tests call
        // SelectPenSet themselves after it.
        dialog.setList.SetCurSel(2);
        dialog.SelectPenSet();
        ASSERT_NE(dialog.penList.surface.surface, nullptr);
        // Cairo requires a flush before the pixels of a surface are read directly, or pending
        // drawing may be absent from them.
        cairo_surface_flush(dialog.penList.surface.surface);
        const unsigned char* data = cairo_image_surface_get_data(dialog.penList.surface.surface);
        const int stride = cairo_image_surface_get_stride(dialog.penList.surface.surface);
        const int w = cairo_image_surface_get_width(dialog.penList.surface.surface);
        const int h = cairo_image_surface_get_height(dialog.penList.surface.surface);
        int notWhite = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows start at multiples of the stride, which may be larger than w * 4. The
                // fourth byte of a pixel is not a colour channel here and is left out of the
                // comparison.
                const auto* p = data + y * stride + x * 4;
                if (p[0] != 255 || p[1] != 255 || p[2] != 255) ++notWhite;
            }
        EXPECT_EQ(notWhite, 0);
    });
}

TEST_F(PenColorDialogTest, ALockedSetEnablesOnlyAddPenSet) {
    struct CASE {
        int set;
        bool penSelected;
        std::vector<bool> enabled;  // add set, rename set, remove set, add, rename, remove colour
    };
    const CASE cases[] = {
        {1, true, {true, false, false, false, false, false}},
        {0, false, {true, true, true, true, false, false}},
        {0, true, {true, true, true, true, true, true}},
    };
    // Must stay in the order of CASE::enabled, since the loop below pairs the two by index and
    // runs over exactly six items.
    const std::uint32_t ids[] = {res::ID_PENS_ADD_SET,      res::ID_PENS_RENAME_SET,
                                 res::ID_PENS_REMOVE_SET,   res::ID_PENS_ADD_COLOR,
                                 res::ID_PENS_RENAME_COLOR, res::ID_PENS_REMOVE_COLOR};
    for (const CASE& c : cases) {
        // A new dialog per case, opened without a pen, keeps the selection of one case from
        // reaching the next.
        Run(nullptr, [&](ScriptedPenDialog& dialog) {
            dialog.setList.SetCurSel(c.set);
            dialog.SelectPenSet();
            // y = 2 falls in the first row, which exists in both sets.
            if (c.penSelected) ClickList(dialog, 2);
            // Enabling is worked out when the menu opens. Calling the handler directly does that
            // without a popup that would wait for input.
            dialog.OnMenuOpening(&dialog.menuButton);
            HMENU menu = GetSubMenu(dialog.menuButton.menu, 0);
            for (std::size_t i = 0; i < 6; ++i)
                EXPECT_EQ(Enabled(menu, ids[i]), c.enabled[i]) << c.set << " item " << i;
        });
    }
}

TEST_F(PenColorDialogTest, PenNamesInUseAreRefusedInAnyCase) {
    Run(standard->PenAt(2), [&](ScriptedPenDialog& dialog) {
        EXPECT_EQ(dialog.penList.selectedPen, standard->PenAt(2));
        // The pen being renamed is "Pen 2" itself, so even its own name in another case counts as
        // in use.
        dialog.names = {u"PEN 2"};
        dialog.RenameColor();
        dialog.names = {u""};
        dialog.RenameColor();
        dialog.names = {u"Crimson"};
        dialog.RenameColor();
    });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], u"There is already a pen with that name");
    EXPECT_EQ(boxes[1], u"Please enter a valid name");
    EXPECT_EQ(standard->PenAt(2)->GetName(), u"Crimson");
    // Only the accepted name leads to a save; the two refused ones leave the count alone.
    EXPECT_EQ(standard->saves, 1);
}

TEST_F(PenColorDialogTest, SetNamesMustMakeAPlainFileName) {
    struct CASE {
        std::u16string name;
        bool usable;
    };
    // The limit is 255 bytes in UTF-8 with the extension: 250 + 5 just fits and 251 + 5 does not,
    // while 126 letters of two bytes make 252 + 5 = 257. Two dots are refused inside a name as
    // well as alone.
    const CASE cases[] = {
        {u"Fabric", true},       {u"a/b", false},
        {u"a\\b", false},        {u"..", false},
        {u"x..y", false},        {u"tab\there", false},
        {std::u16string(250, u'p'), true},  // 255 bytes with ".pens"
        {std::u16string(251, u'p'), false},
        {std::u16string(84, u'\u00e9'), true},  // two bytes each: 168 + 5
        {std::u16string(126, u'\u00e9'), false},
    };
    for (const CASE& c : cases) EXPECT_EQ(IsUsablePenSetFileName(c.name), c.usable) << c.name.size();

    Run(nullptr, [&](ScriptedPenDialog& dialog) {
        dialog.names = {u"../../escape"};
        dialog.AddPenSet();
        dialog.names = {u"standard"};  // another set's file
        dialog.AddPenSet();
        dialog.names = {u"Fabric"};
        dialog.AddPenSet();
    });
    // The two sets from SetUp and Fabric; the refused names added nothing.
    ASSERT_EQ(library.sets.size(), 3u);
    EXPECT_EQ(library.sets.back()->name, u"Fabric");
    EXPECT_EQ(library.sets.back()->saves, 1);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find(u"cannot contain"), std::u16string::npos);
    EXPECT_EQ(boxes[1], u"There is already a pen set with that name");
}

TEST_F(PenColorDialogTest, FailedSavesAndDeletesAreReported) {
    standard->saveResult = false;
    library.removeResult = false;
    Run(standard->PenAt(0), [&](ScriptedPenDialog& dialog) {
        dialog.names = {u"Scarlet"};
        dialog.RenameColor();
        dialog.RemovePenSet();
    });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find(u"could not be saved"), std::u16string::npos);
    EXPECT_NE(boxes[1].find(u"could not be deleted"), std::u16string::npos);
    // The set whose file stays is still there.
    EXPECT_EQ(library.sets.size(), 2u);
}

TEST_F(PenColorDialogTest, RemovingTheCurrentSetMakesTheFirstCurrent) {
    FakePenSet* third = library.Add(u"Third");
    library.current = third;
    Run(nullptr, [&](ScriptedPenDialog& dialog) {
        dialog.setList.SetCurSel(2);
        dialog.SelectPenSet();
        dialog.RemovePenSet();
        EXPECT_EQ(dialog.setList.GetCount(), 2);
    });
    // The fake's list of removals shows that the library was asked to remove the set, not only
    // that the dialog dropped its row.
    EXPECT_EQ(library.removed, std::vector<std::u16string>{u"Third"});
    EXPECT_EQ(library.current, standard);
}

TEST_F(PenColorDialogTest, OkIsOneStepUnlessEveryObjectHasThePen) {
    CQZ_MivoObject* first = undo_test::Rect(1, 1, 2, 2);
    CQZ_MivoObject* second = undo_test::Rect(3, 1, 4, 2);
    Add({first, second});
    const int before = Actions();
    const CQZ_PenRecord* pen = standard->PenAt(3);
    Run(pen, [&](ScriptedPenDialog& dialog) {
        SendMessageW(dialog.GetHwnd(), WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Actions(), before + 1);
    for (CQZ_MivoObject* object : Page().root->children) {
        CQZ_PenRecord* held = nullptr;
        // Pens are compared by unique ID below, so the test holds whether an object shares the
        // library's record or has a copy of its own.
        object->GetPen(held);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->GetUniqueId(), pen->GetUniqueId());
    }
    // Again with the pen they have: no step.
    Run(pen, [&](ScriptedPenDialog& dialog) {
        SendMessageW(dialog.GetHwnd(), WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Actions(), before + 1);
    // Without a pen OK keeps the dialog open.
    bool open = false;
    Run(nullptr, [&](ScriptedPenDialog& dialog) {
        SendMessageW(dialog.GetHwnd(), WM_COMMAND, IDOK, 0);
        // Has to be read inside the script: Run cancels a dialog left open, so afterwards it would
        // look closed in either case.
        open = IsWindowVisible(dialog.GetHwnd());
    });
    EXPECT_TRUE(open);
}

TEST_F(PenColorDialogTest, TheDialogPassesTheDialogChecks) {
    Add({undo_test::Rect(1, 1, 2, 2)});
    dialog_harness::DIALOG_CHECKS checks{
        "pen_color",
        [&] {
            // Goes through the factory and the workspace's own way of showing a dialog, so the
            // scripted answers of ScriptedPenDialog play no part here.
            ShowWorkspaceDialog(*window_, WORKSPACE_DIALOG_PEN_COLOR,
                                WorkspaceDialogFactory()->CreatePenColorDialog(*window_, nullptr));
        },
        [&] { return State(); }, 0, u""};
    checks.enterKeepsOpen = true;  // no pen chosen yet
    dialog_harness::DialogChecks(checks);
}

}  // namespace
