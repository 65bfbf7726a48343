// The Custom Page Size dialog on the headless display: what it shows when it
// opens, the units, the limits and their message, the named sizes it saves,
// replaces and removes, and what it answers its caller.
#include "matview/matsizes/custom_mat_size_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "mat_size_entries.h"
#include "matview/matsizes/custom_mat_sizes.h"
#include "model/document/project_document.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"

using namespace platform;

// GoogleTest finds this printer by the type of its argument, so it has to stand outside the
// unnamed namespace. Failures then show a size as "24000 x 12000" and not as raw bytes.
void PrintTo(const MAT_SIZE_THOUSANDTHS& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

namespace {

std::u16string TextOf(HWND window) {
    // The zeroed buffer makes a window without text give an empty string; text past 511 characters
    // is cut.
    char16_t buffer[512] = {};
    GetWindowTextW(window, buffer, 512);
    return buffer;
}

std::u16string RowText(HWND list, int row) {
    char16_t buffer[256] = {};
    LVITEMW item;
    // The message takes the row from its WPARAM and the column from this field; 0 is the first
    // column.
    item.iSubItem = 0;
    item.pszText = buffer;
    item.cchTextMax = 256;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

std::vector<std::u16string> Rows(HWND list) {
    std::vector<std::u16string> rows;
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) rows.push_back(RowText(list, i));
    return rows;
}

// A message box the dialog showed.
struct SHOWN_BOX {
    std::u16string caption;
    std::u16string text;
};

// A modal dialog keeps its caller waiting until it ends, so a test puts its clicks and checks into
// `script` and the modal handler runs them from inside the loop. A message box raised by such a
// click enters the same handler again, nested inside the script, and is recorded and answered
// there.
class CustomMatSizeDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearMatSizeList();
        // The limits are process-wide, so the old ones are saved before the next line overwrites
        // them, and TearDown restores them.
        GetMaxMatSize(savedMax_.width, savedMax_.height);
        // Sizes are in thousandths of an inch, so this is 24 by 12 inches. The two sides differ,
        // which lets the tests notice a limit applied to the wrong one.
        SetMaxMatSize(24000, 12000);
        // Each modal loop: a message box gets the planned answer, the dialog
        // runs the test's script and is cancelled if the script left it open.
        headless::SetModalHandler([this](HWND shown) {
            // The dialog is recognised by its width box; another window without that control is
            // treated as a message box.
            if (GetDlgItem(shown, res::IDC_MAT_SIZE_WIDTH) == nullptr) {
                boxes.push_back({TextOf(shown), TextOf(GetDlgItem(shown, 0xFFFF))});
                // Planned answers are used up in order, one per box, and a box with none left gets
                // OK.
                const int answer = boxAnswers.empty() ? IDOK : boxAnswers.front();
                if (!boxAnswers.empty()) boxAnswers.erase(boxAnswers.begin());
                HWND button = GetDlgItem(shown, answer);
                // A box that lacks the planned button is closed with OK, since some button has to
                // be pressed to end its loop.
                if (button == nullptr) button = GetDlgItem(shown, IDOK);
                SendMessageW(button, BM_CLICK, 0, 0);
                return;
            }
            // Set for the dialog and not for message boxes, so the helpers below keep addressing
            // the dialog after a box has been shown.
            dialog = shown;
            if (script) script();
            // A run whose OK was refused therefore ends as cancelled, with no size in its outcome.
            if (StillOpen()) Click(IDCANCEL);
        });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be gone before the fixture is destroyed.
        headless::SetModalHandler(nullptr);
        SetMaxMatSize(savedMax_.width, savedMax_.height);
        ClearMatSizeList();
    }

    HWND Item(int id) const { return GetDlgItem(dialog, id); }
    // The button notifies the dialog, whose own handling runs before this returns. A message box
    // caused by the click has been shown and answered by then.
    void Click(int id) const { SendMessageW(Item(id), BM_CLICK, 0, 0); }
    void Type(int id, const std::u16string& text) const { SetWindowTextW(Item(id), text.c_str()); }
    // The user picks a row of the unit list.
    void PickUnit(int row) const {
        // Setting the selection by message does not notify the dialog as a user's choice would, so
        // the notification is sent by hand. Without it the numbers would stay in the old unit.
        SendMessageW(Item(res::IDC_MAT_SIZE_UNITS), CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(res::IDC_MAT_SIZE_UNITS, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Item(res::IDC_MAT_SIZE_UNITS)));
    }
    void SelectRow(int row) const {
        LVITEMW state;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        // The mask names the bits that may change; the row's other states are left alone.
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(Item(res::IDC_MAT_SIZE_PRESETS), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&state));
    }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != 0; }
    // The dialog still runs: its window still leads to the dialog object
    // (ending the run unlinks them).
    bool StillOpen() const {
        // The window can outlast the end of the run for a while, so IsWindow alone would not tell.
        // It is asked first because the handle may already be dead.
        return IsWindow(dialog) && GetWindowLongPtrW(dialog, GWLP_USERDATA) != 0;
    }

    static CUSTOM_MAT_SIZE* Add(const char16_t* name, std::int32_t unit, std::int32_t width,
                                std::int32_t height) {
        // The first call makes the store and later ones find it again, so the sizes of a test
        // gather in one list in the order they were added.
        CUSTOM_MAT_SIZE_STORE* store = FindFreeMatSizeEntry();
        if (store == nullptr) store = AddMatSizeEntry();
        return matsizes_test::AddEntry(store, name, unit, width, height);
    }
    static std::vector<std::u16string> StoredNames() {
        std::vector<std::u16string> names;
        // No store and an empty store look the same here; a test that cares about the difference
        // asks FindFreeMatSizeEntry itself.
        if (CUSTOM_MAT_SIZE_STORE* store = FindFreeMatSizeEntry()) {
            for (const auto& entry : store->entries) names.emplace_back(entry->name.view());
        }
        return names;
    }

    // The script stays set from run to run, and `boxes` keeps growing until a test clears it.
    std::function<void()> script;
    std::vector<int> boxAnswers;
    std::vector<SHOWN_BOX> boxes;
    HWND dialog = nullptr;

private:
    MAT_SIZE_THOUSANDTHS savedMax_;
};

TEST_F(CustomMatSizeDialogTest, OpensWithTheMatSizeInTheDocumentsUnitAndThePresets) {
    Add(u"Card", CUSTOM_MAT_INCHES, 4000, 6000);
    // Stored sizes are thousandths of an inch whatever the unit, which affects only how they are
    // shown. Here 10000 is 10 inches and appears as 25.40 cm.
    Add(u"Strip", CUSTOM_MAT_CENTIMETRES, 10000, 5000);
    Add(u"Tag", CUSTOM_MAT_MILLIMETRES, 1000, 2500);
    struct Case {
        std::int32_t documentUnits;
        // The rows of the unit list run inches, centimetres, millimetres, so a document in
        // millimetres selects row 2.
        int row;
        std::u16string width, height;
        double arrowsTop;  // the width arrows' maximum, 24 inches in the unit
    } cases[] = {
        {UNITS_INCHES, 0, u"12.00", u"6.00", 24.0},
        {UNITS_MILLIMETRES, 2, u"304.80", u"152.40", 609.6},
        {UNITS_CENTIMETRES, 1, u"30.48", u"15.24", 60.96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.documentUnits);
        CQZ_MivoCustomMatSizeDialog shown(12000, 6000, c.documentUnits);
        // The script refers to `c` and `shown` by reference, which works because DoModal runs it
        // before either goes out of scope.
        script = [&] {
            EXPECT_EQ(TextOf(dialog), u"Custom Page Size");
            EXPECT_EQ(SendMessageW(Item(res::IDC_MAT_SIZE_UNITS), CB_GETCURSEL, 0, 0), c.row);
            EXPECT_EQ(SendMessageW(Item(res::IDC_MAT_SIZE_UNITS), CB_GETCOUNT, 0, 0), 3);
            EXPECT_EQ(TextOf(Item(res::IDC_MAT_SIZE_WIDTH)), c.width);
            EXPECT_EQ(TextOf(Item(res::IDC_MAT_SIZE_HEIGHT)), c.height);
            EXPECT_NEAR(shown.widthBox.decimalMaximum, c.arrowsTop, 1e-9);
            EXPECT_NEAR(shown.heightBox.decimalMaximum, c.arrowsTop / 2, 1e-9);
            // The smallest side is one inch, a 24th of the largest width: 609.6 / 24 is 25.4 in
            // millimetres. The height's maximum is half the width's because the limit there is 12
            // inches.
            EXPECT_NEAR(shown.widthBox.decimalMinimum, c.arrowsTop / 24, 1e-9);
            EXPECT_EQ(SendMessageW(Item(res::IDC_MAT_SIZE_SAVE_PRESET), BM_GETCHECK, 0, 0),
                      BST_UNCHECKED);
            EXPECT_FALSE(Enabled(res::IDC_MAT_SIZE_PRESET_NAME));
            // Nothing is selected yet, so there is nothing to remove.
            EXPECT_FALSE(Enabled(res::IDC_MAT_SIZE_REMOVE));
            EXPECT_EQ(Rows(Item(res::IDC_MAT_SIZE_PRESETS)),
                      (std::vector<std::u16string>{u"Card (4.00 x 6.00 inch)",
                                                   u"Strip (25.40 x 12.70 cm)",
                                                   u"Tag (25.40 x 63.50 mm)"}));
            char16_t header[32] = {};
            LVCOLUMNW column;
            // With this mask the call fills in the heading's text and leaves the column's other
            // fields alone.
            column.mask = LVCF_TEXT;
            column.pszText = header;
            column.cchTextMax = 32;
            SendMessageW(Item(res::IDC_MAT_SIZE_PRESETS), LVM_GETCOLUMNW, 0,
                         reinterpret_cast<LPARAM>(&column));
            EXPECT_EQ(std::u16string(header), u"Presets");
        };
        // The script never closes the dialog, so the handler does, and the answer is IDCANCEL.
        EXPECT_EQ(shown.DoModal(MAKEINTRESOURCEW(res::IDD_CUSTOM_MAT_SIZE), nullptr,
                                kCustomMatSizeDialogNumber, nullptr),
                  IDCANCEL);
    }
}

TEST_F(CustomMatSizeDialogTest, SwitchingTheUnitConvertsBothNumbers) {
    CQZ_MivoCustomMatSizeDialog shown(12000, 6000, UNITS_INCHES);
    // Starting from inches, the six steps go through all six changes between two units. Each
    // return to a unit must show the same digits as before, so no rounding error may pile up on
    // the way.
    struct Step {
        int row;
        std::u16string width, height;
        double arrowsTop;
    } steps[] = {
        {1, u"30.48", u"15.24", 60.96},   {2, u"304.80", u"152.40", 609.6},
        {1, u"30.48", u"15.24", 60.96},   {0, u"12.00", u"6.00", 24.0},
        {2, u"304.80", u"152.40", 609.6}, {0, u"12.00", u"6.00", 24.0},
    };
    script = [&] {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.row);
            PickUnit(s.row);
            // The dialog's unit has the same number as the row in the list.
            EXPECT_EQ(shown.unit, s.row);
            EXPECT_EQ(TextOf(Item(res::IDC_MAT_SIZE_WIDTH)), s.width);
            EXPECT_EQ(TextOf(Item(res::IDC_MAT_SIZE_HEIGHT)), s.height);
            EXPECT_NEAR(shown.widthBox.decimalMaximum, s.arrowsTop, 1e-9);
        }
    };
    shown.DoModal(MAKEINTRESOURCEW(res::IDD_CUSTOM_MAT_SIZE), nullptr, kCustomMatSizeDialogNumber,
                  nullptr);
}

TEST_F(CustomMatSizeDialogTest, OkTakesASizeWithinTheLimitsAndRefusesOthersWithTheirRange) {
    // The largest mat is 24 x 12 inches here.
    struct Case {
        const char* name;
        int row;  // unit list: 0 inches, 1 cm, 2 mm
        std::u16string width, height;
        // The size in thousandths of an inch, or nothing when OK is refused. 39.37 cm is exactly
        // 15.5 inches and must give 15500 even if the division lands a hair below; 8.5009 inches
        // is 8500.9 thousandths and is cut to 8500. 30.49 cm is about 12.004 inches, just over the
        // height limit.
        std::optional<MAT_SIZE_THOUSANDTHS> size;
        // The message gives the range of the side that failed, in the chosen unit and with one
        // decimal: 12 inches are 30.48 cm and appear as 30.5. An empty width is refused with the
        // range of the width.
        std::u16string message;  // of the refusal
    } cases[] = {
        {"one inch in millimetres", 2, u"25.4", u"25.4", MAT_SIZE_THOUSANDTHS{1000, 1000}, u""},
        {"largest in inches", 0, u"24", u"12", MAT_SIZE_THOUSANDTHS{24000, 12000}, u""},
        {"a whole thousandth in centimetres", 1, u"39.37", u"30.48",
         MAT_SIZE_THOUSANDTHS{15500, 12000}, u""},
        {"thousandths are truncated", 0, u"8.5009", u"4.25", MAT_SIZE_THOUSANDTHS{8500, 4250}, u""},
        {"under an inch in millimetres", 2, u"25.3", u"100", std::nullopt,
         u"The size must be between 25.4 and 609.6 "},
        {"too wide in inches", 0, u"24.01", u"5", std::nullopt,
         u"The size must be between 1.0 and 24.0 "},
        {"too high in centimetres", 1, u"10", u"30.49", std::nullopt,
         u"The size must be between 2.5 and 30.5 "},
        {"no width", 0, u"", u"5", std::nullopt, u"The size must be between 1.0 and 24.0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        bool openAfterOk = false;
        std::u16string widthAfterOk;
        script = [&] {
            // The unit comes first, because picking it converts the numbers already in the boxes
            // and would change what was typed.
            PickUnit(c.row);
            Type(res::IDC_MAT_SIZE_WIDTH, c.width);
            Type(res::IDC_MAT_SIZE_HEIGHT, c.height);
            Click(IDOK);
            // This has to be read inside the script: once it returns, the handler cancels a dialog
            // that is still open.
            openAfterOk = StillOpen();
            if (openAfterOk) widthAfterOk = TextOf(Item(res::IDC_MAT_SIZE_WIDTH));
        };
        const CUSTOM_MAT_SIZE_OUTCOME outcome =
            CQZ_MivoCustomMatSizeDialog::Run(nullptr, 12000, 12000, UNITS_INCHES);
        EXPECT_EQ(outcome.size, c.size);
        EXPECT_FALSE(outcome.presetsChanged);
        EXPECT_EQ(openAfterOk, !c.size.has_value());
        if (c.size.has_value()) {
            EXPECT_TRUE(boxes.empty());
        } else {
            // One refusal shows one box, and the dialog stays open behind it.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, u"Invalid Input");
            EXPECT_EQ(boxes[0].text, c.message);
            // The typed values stay for the user to correct.
            EXPECT_EQ(widthAfterOk, c.width);
        }
    }
}

TEST_F(CustomMatSizeDialogTest, SavePresetStoresTheSizeUnderItsName) {
    Add(u"Poster", CUSTOM_MAT_INCHES, 12000, 12000);
    // The cases build on each other, since the store is not reset between them: "replaced" changes
    // the Poster of the earlier cases, and "a new name" adds to that result. Names are compared
    // without regard to case, and replacing "Poster" by typing "poster" keeps the stored spelling.
    struct Case {
        const char* name;
        std::u16string presetName;
        // Both IDNO and IDCANCEL leave the stored size as it was and bring the user back to the
        // open dialog.
        std::vector<int> answers;  // to the boxes shown
        std::vector<std::u16string> boxTexts;
        bool accepted;
        std::vector<std::u16string> storedRows;  // the presets after the run
    } cases[] = {
        {"no name",
         u"",
         {},
         {u"Please enter a name for the mat size."},
         false,
         {u"Poster (12.00 x 12.00 inch)"}},
        {"the same name in other letters, not replaced",
         u"POSTER",
         {IDNO},
         {u"A mat size with the name \"POSTER\" already exists. Would you like to replace it?"},
         false,
         {u"Poster (12.00 x 12.00 inch)"}},
        {"cancelled question",
         u"poster",
         {IDCANCEL},
         {u"A mat size with the name \"poster\" already exists. Would you like to replace it?"},
         false,
         {u"Poster (12.00 x 12.00 inch)"}},
        {"replaced",
         u"poster",
         {IDYES},
         {u"A mat size with the name \"poster\" already exists. Would you like to replace it?"},
         true,
         {u"Poster (60.96 x 30.48 cm)"}},
        {"a new name",
         u"Banner",
         {},
         {},
         true,
         {u"Poster (60.96 x 30.48 cm)", u"Banner (60.96 x 30.48 cm)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        boxAnswers = c.answers;
        bool nameEnabled = false;
        script = [&] {
            PickUnit(1);
            Type(res::IDC_MAT_SIZE_WIDTH, u"60.96");
            Type(res::IDC_MAT_SIZE_HEIGHT, u"30.48");
            // Each run starts with the box unchecked, so this one click checks it and opens the
            // name field for typing.
            Click(res::IDC_MAT_SIZE_SAVE_PRESET);
            nameEnabled = Enabled(res::IDC_MAT_SIZE_PRESET_NAME);
            Type(res::IDC_MAT_SIZE_PRESET_NAME, c.presetName);
            Click(IDOK);
        };
        const CUSTOM_MAT_SIZE_OUTCOME outcome =
            CQZ_MivoCustomMatSizeDialog::Run(nullptr, 12000, 12000, UNITS_INCHES);
        EXPECT_TRUE(nameEnabled);
        std::vector<std::u16string> texts;
        for (const SHOWN_BOX& box : boxes) texts.push_back(box.text);
        EXPECT_EQ(texts, c.boxTexts);
        EXPECT_EQ(outcome.size.has_value(), c.accepted);
        if (c.accepted) {
            // 60.96 by 30.48 cm is 24 by 12 inches, exactly the largest size allowed.
            EXPECT_EQ(*outcome.size, (MAT_SIZE_THOUSANDTHS{24000, 12000}));
        }
        // Saving a preset and accepting the size go together: a refused name gives neither.
        EXPECT_EQ(outcome.presetsChanged, c.accepted);
        std::vector<std::u16string> rows;
        // The rows are read from the store itself, because the dialog and its list are gone by
        // now. The size added at the start guarantees that a store exists.
        for (const auto& entry : FindFreeMatSizeEntry()->entries)
            rows.emplace_back(MatSizePresetText(*entry).view());
        EXPECT_EQ(rows, c.storedRows);
    }
    // Unchecking the box disables the name again.
    script = [&] {
        Click(res::IDC_MAT_SIZE_SAVE_PRESET);
        EXPECT_TRUE(Enabled(res::IDC_MAT_SIZE_PRESET_NAME));
        Click(res::IDC_MAT_SIZE_SAVE_PRESET);
        EXPECT_FALSE(Enabled(res::IDC_MAT_SIZE_PRESET_NAME));
    };
    CQZ_MivoCustomMatSizeDialog::Run(nullptr, 12000, 12000, UNITS_INCHES);
}

TEST_F(CustomMatSizeDialogTest, SavingWithoutAStoreMakesTheOneEverybodyUses) {
    // This confirms that no other test left a store behind, or the run would not show how one is
    // made.
    ASSERT_EQ(FindFreeMatSizeEntry(), nullptr);
    script = [&] {
        EXPECT_TRUE(Rows(Item(res::IDC_MAT_SIZE_PRESETS)).empty());
        Click(res::IDC_MAT_SIZE_SAVE_PRESET);
        Type(res::IDC_MAT_SIZE_PRESET_NAME, u"First");
        Click(IDOK);
    };
    const CUSTOM_MAT_SIZE_OUTCOME outcome =
        CQZ_MivoCustomMatSizeDialog::Run(nullptr, 9000, 5000, UNITS_INCHES);
    // The size was not touched, so it must survive being shown as 9.00 and 5.00 and read back.
    EXPECT_EQ(outcome.size, (MAT_SIZE_THOUSANDTHS{9000, 5000}));
    EXPECT_TRUE(outcome.presetsChanged);
    // The lookup behind StoredNames finds the new store, so later dialogs will find it as well.
    EXPECT_EQ(StoredNames(), std::vector<std::u16string>{u"First"});
}

TEST_F(CustomMatSizeDialogTest, RemoveTakesTheSelectedRowAndRemoveAllAsksBeforeEmptyingTheList) {
    Add(u"A", CUSTOM_MAT_INCHES, 2000, 2000);
    Add(u"B", CUSTOM_MAT_INCHES, 3000, 3000);
    Add(u"C", CUSTOM_MAT_INCHES, 4000, 4000);
    script = [&] {
        // Without a selection "Remove" is off and removes nothing.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(res::IDC_MAT_SIZE_REMOVE, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(res::IDC_MAT_SIZE_REMOVE)));
        EXPECT_EQ(StoredNames(), (std::vector<std::u16string>{u"A", u"B", u"C"}));
        SelectRow(1);
        EXPECT_TRUE(Enabled(res::IDC_MAT_SIZE_REMOVE));
        // The entry leaves the store at once, not when the dialog is closed, as the next check
        // shows while it is still open.
        Click(res::IDC_MAT_SIZE_REMOVE);
        EXPECT_EQ(StoredNames(), (std::vector<std::u16string>{u"A", u"C"}));
        EXPECT_EQ(Rows(Item(res::IDC_MAT_SIZE_PRESETS)),
                  (std::vector<std::u16string>{u"A (2.00 x 2.00 inch)", u"C (4.00 x 4.00 inch)"}));
        // The selection went with the removed row, so the button must go off again and not act on
        // the row that moved up.
        EXPECT_FALSE(Enabled(res::IDC_MAT_SIZE_REMOVE));
    };
    CUSTOM_MAT_SIZE_OUTCOME outcome =
        CQZ_MivoCustomMatSizeDialog::Run(nullptr, 12000, 12000, UNITS_INCHES);
    EXPECT_FALSE(outcome.size.has_value());
    // The run was cancelled, yet the removal stands. A caller has to look at presetsChanged even
    // when it gets no size.
    EXPECT_TRUE(outcome.presetsChanged);

    // "Remove All" asks first: No keeps every size and changes nothing.
    boxAnswers = {IDNO};
    script = [&] {
        Click(res::IDC_MAT_SIZE_REMOVE_ALL);
        EXPECT_EQ(Rows(Item(res::IDC_MAT_SIZE_PRESETS)).size(), 2u);
        Click(IDCANCEL);
    };
    outcome = CQZ_MivoCustomMatSizeDialog::Run(nullptr, 12000, 12000, UNITS_INCHES);
    EXPECT_FALSE(outcome.presetsChanged);
    EXPECT_EQ(StoredNames(), (std::vector<std::u16string>{u"A", u"C"}));
    // The boxes were not cleared since the first run, so this also shows that removing a single
    // row asks nothing.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"Remove All");

    // Yes empties them, and Cancel afterwards cannot bring them back.
    boxAnswers = {IDYES};
    script = [&] {
        Click(res::IDC_MAT_SIZE_REMOVE_ALL);
        EXPECT_TRUE(Rows(Item(res::IDC_MAT_SIZE_PRESETS)).empty());
        Click(IDCANCEL);
    };
    outcome = CQZ_MivoCustomMatSizeDialog::Run(nullptr, 12000, 12000, UNITS_INCHES);
    EXPECT_FALSE(outcome.size.has_value());
    EXPECT_TRUE(outcome.presetsChanged);
    EXPECT_TRUE(StoredNames().empty());
    // The second question adds to the first; both runs are counted here.
    EXPECT_EQ(boxes.size(), 2u);
    // Removing all sizes empties the store but keeps the store itself.
    ASSERT_NE(FindFreeMatSizeEntry(), nullptr);
}

TEST_F(CustomMatSizeDialogTest, NothingChangedAndCancelledAnswersNothing) {
    Add(u"Kept", CUSTOM_MAT_INCHES, 2000, 2000);
    script = [&] {
        // A number typed before Cancel must not leak into the outcome, and typing alone does not
        // count as a change to the presets.
        Type(res::IDC_MAT_SIZE_WIDTH, u"5");
        Click(IDCANCEL);
    };
    const CUSTOM_MAT_SIZE_OUTCOME outcome =
        CQZ_MivoCustomMatSizeDialog::Run(nullptr, 12000, 12000, UNITS_INCHES);
    EXPECT_FALSE(outcome.size.has_value());
    EXPECT_FALSE(outcome.presetsChanged);
    EXPECT_EQ(StoredNames(), std::vector<std::u16string>{u"Kept"});
}

}  // namespace
