// The Document section on the headless display over a document of its own:
// the page-size list and its commands, the grid boxes and their refusal of
// zero, the grid box's steps by unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/prefs/preferences.h"
#include "matview/matsizes/custom_mat_sizes.h"
#include "model/document/project_document.h"
#include "model/render/render_flags.h"
#include "panels/sidebar/document_section.h"
#include "resources/resource_ids.h"
#include "panels/sidebar/prop_measures.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/winsys.h"
#include "tests/panels/sidebar/section_pictures.h"

namespace {

using namespace platform;

// The section over the fixture's document and custom sizes; the window's
// commands are recorded.
class TestSection : public CQZ_MivoPropertiesSectionUI4Document {
public:
    // The base gets a null pointer, so the overrides below are what supply the document and the
    // sizes. Both pointers are borrowed; the fixture must keep their targets alive longer than the
    // section.
    TestSection(PROJECT_DOCUMENT* d, CUSTOM_MAT_SIZE_STORE* s)
        : CQZ_MivoPropertiesSectionUI4Document(nullptr), document(d), store(s) {}
    PROJECT_DOCUMENT* Document() override { return document; }
    CUSTOM_MAT_SIZE_STORE* CustomPageSizes() override { return store; }
    // Commands are only recorded, so choosing an entry leaves the document as it was. A test reads
    // the command numbers and changes document fields itself.
    void RunCommand(std::uint32_t commandId) override { commands.push_back(commandId); }
    void RedrawMat() override { ++redraws; }
    PROJECT_DOCUMENT* document;
    CUSTOM_MAT_SIZE_STORE* store;
    std::vector<std::uint32_t> commands;
    int redraws = 0;
};

class DocumentSectionTest : public ::testing::Test {
protected:
    // The two custom sizes go into the store before the section is created, because the first test
    // counts their entries without asking for an update first.
    void SetUp() override {
        // The preferences are global to the process, so the values that the grid and page-size
        // tests overwrite are kept here and put back in TearDown.
        saved = {prefs().user_grid_hdistance, prefs().user_grid_hsubdivisions};
        savedLast = prefs().last_mat_custom;
        prefs().show_grid = true;
        // Sizes are stored in thousandths: 10000 by 20000 in inches is listed as 10.00 x 20.00".
        AddSize(u"Board", CUSTOM_MAT_INCHES, 10000, 20000);
        AddSize(u"Card", CUSTOM_MAT_MILLIMETRES, 5000, 7000);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = u"DocumentSectionHost";
        // The class is registered again for each test and the result is not looked at; what is
        // checked is the window made from it.
        RegisterClassExW(&wc);
        host = CreateWindowExW(0, u"DocumentSectionHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                               400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(host, nullptr);
        hostDialog.SetHwnd(host, true);
        section = std::make_unique<TestSection>(&document, &store);
        ASSERT_TRUE(section->CreateChild(MAKEINTRESOURCEW(section->TemplateId()), nullptr,
                                         &hostDialog, section->DialogNumber(), false));
        headless::PumpMessages();
    }
    // GoogleTest runs this even when an ASSERT in SetUp has failed, hence the null test on the
    // host. The section goes first, while its parent dialog, document and store still exist; the
    // dialog then lets go of the window before it is destroyed.
    void TearDown() override {
        section.reset();
        hostDialog.SetHwnd(nullptr, true);
        if (host != nullptr) DestroyWindow(host);
        prefs().user_grid_hdistance = saved.first;
        prefs().user_grid_hsubdivisions = saved.second;
        prefs().last_mat_custom = savedLast;
    }
    static CQZ_Preferences& prefs() { return CQZ_Preferences::Global(); }
    // Appends at the end, so the order of the calls is the order of the custom entries: Board is
    // custom entry 0 and Card is 1.
    void AddSize(const char16_t* name, std::int32_t unit, std::int32_t width, std::int32_t height) {
        auto size = std::make_unique<CUSTOM_MAT_SIZE>();
        size->name = CQZ_String(name);
        size->unit = unit;
        size->width = width;
        size->height = height;
        store.entries.push_back(std::move(size));
    }
    std::u16string Selected() {
        CQZ_String text;
        section->pageSizeList.GetCurSel(&text);
        return std::u16string(text.view());
    }
    static std::u16string Text(CQZ_ControlEditBox& box) {
        std::u16string text;
        box.GetTextString(text);
        return text;
    }
    // Calls the section's handler directly, with the box's window handle as the LPARAM that tells
    // it which box changed. No focus change or message pumping is needed, so the result can be
    // checked straight after.
    void Type(CQZ_ControlEditBox& box, const char16_t* text) {
        SetWindowTextW(box.window, text);
        section->OnControlNotify(0, reinterpret_cast<LPARAM>(box.window));
    }

    // Members are destroyed in reverse order, so the document and the store, declared ahead of the
    // section, outlive the pointers it holds to them.
    PROJECT_DOCUMENT document;
    CUSTOM_MAT_SIZE_STORE store;
    std::pair<double, std::int32_t> saved;
    CQZ_String savedLast;
    HWND host = nullptr;
    CQZ_Dialog hostDialog;
    std::unique_ptr<TestSection> section;
};

TEST_F(DocumentSectionTest, PageSizeListSelectsLabelsCustomSizesAndTheDocumentsOwn) {
    // The fixed count includes the separator: 7 labels + 1 = 8. With 2 custom sizes and the
    // closing entry the list has 8 + 2 + 1 = 11.
    EXPECT_EQ(section->fixedEntryCount, 8);
    EXPECT_EQ(section->customEntryCount, 2);
    // 7 labels, the separator, two custom sizes, "Custom Size...".
    EXPECT_EQ(section->pageSizeList.GetCount(), 11);
    // The label puts height first: 4250 and 6000 thousandths give 4.25" x 6".
    document.matHeight = 4250;
    document.matWidth = 6000;
    section->UpdateControls();
    EXPECT_EQ(Selected(), u"4.25\" x 6\"");
    // A named custom size is found by size and name (any case).
    document.matHeight = 20000;
    document.matWidth = 10000;
    prefs().last_mat_custom = CQZ_String(u"BOARD");
    section->UpdateControls();
    EXPECT_EQ(Selected(), u"Board (10.00 x 20.00\")");
    // Without a matching name the document's own size is the last entry.
    prefs().last_mat_custom = CQZ_String(u"");
    document.matHeight = 12000;
    document.matWidth = 12000;
    section->UpdateControls();
    EXPECT_EQ(Selected(), u"12.0x12.0 Custom Size...");
    // The same size is relabelled in the new unit: 12 x 25.4 = 304.8. The count stays at 11, which
    // shows that the last entry is replaced and not added to.
    document.displayUnits = UNITS_MILLIMETRES;
    section->UpdateControls();
    EXPECT_EQ(Selected(), u"304.8x304.8 Custom Size...");
    EXPECT_EQ(section->pageSizeList.GetCount(), 11);
}

TEST_F(DocumentSectionTest, EntriesRunTheWindowsPageSizeCommands) {
    // A second rebuild keeps the fixed entries, so custom entries still map
    // to 6900 + n.
    section->FillPageSizeList();
    EXPECT_EQ(section->fixedEntryCount, 8);
    EXPECT_EQ(section->pageSizeList.GetCount(), 11);
    // Each pair is a list index and its command. Custom entries start after the 8 fixed ones, so
    // index 9 gives 6900 + (9 - 8) = 6901. Index 10 is the last entry with a command of its own,
    // and the separator at 7 runs the same command as entry 0.
    const std::pair<int, std::uint32_t> cases[] = {
        {0, 33645}, {3, 33652}, {6, 33651}, {9, 6901}, {8, 6900}, {10, 33200}, {7, 33645}};
    for (const auto& [index, command] : cases) {
        SCOPED_TRACE(index);
        section->commands.clear();
        section->pageSizeList.SetCurSel(index);
        // SetCurSel only moves the selection, so the handler is called by hand.
        section->OnPageSizeSelected();
        // An ASSERT, because the next line reads element 0. The clear at the top of the loop makes
        // the count belong to this entry alone.
        ASSERT_EQ(section->commands.size(), 1u);
        EXPECT_EQ(section->commands[0], command);
    }
    // One custom size fewer: the list shrinks by one.
    store.entries.pop_back();
    // The old custom entries and the closing entry must be removed before new ones are added: 8 +
    // 1 + 1 = 10.
    section->AppendCustomPageSizes();
    EXPECT_EQ(section->pageSizeList.GetCount(), 10);
}

TEST_F(DocumentSectionTest, OrientationAndUnitsGoThroughTheWindowsCommands) {
    // Each choice reaches the section as its list tells it.
    auto choose = [&](CQZ_ControlDropList& list, int id, int row) {
        // Setting the row sends no notification. The message built here carries the control id in
        // the low word and CBN_SELCHANGE in the high word, so the section's own dispatch from id
        // to handler is tested too.
        list.SetCurSel(row);
        SendMessageW(section->GetHwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list.window));
    };
    choose(section->orientationList, res::IDC_DOC_ORIENTATION, 1);
    choose(section->unitsList, res::IDC_DOC_UNITS, 1);
    choose(section->unitsList, res::IDC_DOC_UNITS, 2);
    // The order matters: orientation row 1 comes first, then units rows 1 and 2, whose command
    // numbers run down as the rows go up.
    EXPECT_EQ(section->commands, (std::vector<std::uint32_t>{33196, 33246, 33245}));
}

TEST_F(DocumentSectionTest, GridEditsStoreInchesAndRefuseZero) {
    document.displayUnits = UNITS_INCHES;
    section->UpdateControls();
    Type(section->gridDistanceBox, u"0.5");
    Type(section->gridSubdivisionsBox, u"4");
    EXPECT_DOUBLE_EQ(prefs().user_grid_hdistance, 0.5);
    EXPECT_EQ(prefs().user_grid_hsubdivisions, 4);
    // The minor step is the distance divided by the subdivisions: 0.5 / 4 = 0.125.
    EXPECT_DOUBLE_EQ(MinorGridStep(prefs().user_grid_hdistance, prefs().user_grid_hsubdivisions),
                     0.125);
    // One redraw for each accepted edit. The count is still 2 after the refused zeros, so a
    // refusal must not redraw the mat.
    EXPECT_EQ(section->redraws, 2);
    // A refused zero leaves the preferences alone, and the box is rewritten from them: the typed
    // "0" turns back into "0.50 in".
    Type(section->gridDistanceBox, u"0");
    Type(section->gridSubdivisionsBox, u"0");
    EXPECT_DOUBLE_EQ(prefs().user_grid_hdistance, 0.5);
    EXPECT_EQ(prefs().user_grid_hsubdivisions, 4);
    EXPECT_EQ(Text(section->gridDistanceBox), u"0.50 in");
    EXPECT_EQ(Text(section->gridSubdivisionsBox), u"4");
    EXPECT_EQ(section->redraws, 2);
    // A length in another unit is converted.
    Type(section->gridDistanceBox, u"25.4 mm");
    EXPECT_DOUBLE_EQ(prefs().user_grid_hdistance, 1.0);
}

TEST_F(DocumentSectionTest, MillimetreGridBoxStepsBy254UpTo800) {
    // The preference holds inches whatever the display unit, so 1.0 shows as 25.40 mm.
    prefs().user_grid_hdistance = 1.0;
    document.displayUnits = UNITS_MILLIMETRES;
    section->UpdateControls();
    EXPECT_EQ(Text(section->gridDistanceBox), u"25.40 mm");
    EXPECT_DOUBLE_EQ(section->gridDistanceBox.decimalStep, 254.0);
    EXPECT_DOUBLE_EQ(section->gridDistanceBox.decimalMaximum, 800.0);
    // Starting at 25.4, the steps reach 279.4, 533.4 and 787.4. The fourth would be 1041.4 and
    // stops at 800, and the fifth stays there. The stored value is then 800 / 25.4, about 31.5
    // inches.
    for (int i = 0; i < 5; ++i) section->gridDistanceBox.SpinStep(1);
    EXPECT_NEAR(prefs().user_grid_hdistance, 800.0 / 25.4, 1e-9);
    EXPECT_EQ(Text(section->gridDistanceBox), u"800.00 mm");
}

TEST_F(DocumentSectionTest, AlphaSliderSetsThePreferenceAndTheMatsOpacity) {
    // The fixture does not keep these two, so the test saves and restores them itself. The opacity
    // is separate state from the preference and needs its own restore.
    const std::int32_t kept = prefs().workspace_alpha_fill;
    const double keptOpacity = GetDisplayOpacity();
    ASSERT_NE(section->alphaSlider, nullptr);
    for (const int position : {35, 100, 0}) {
        SCOPED_TRACE(position);
        // TBM_SETPOS moves the thumb without notifying the parent, so OnHScroll is called next
        // with the slider's handle. The position is a percentage: 35 gives an opacity of 0.35.
        SendMessageW(section->alphaSlider, TBM_SETPOS, TRUE, position);
        EXPECT_TRUE(section->OnHScroll(0, section->alphaSlider));
        EXPECT_EQ(prefs().workspace_alpha_fill, position);
        EXPECT_DOUBLE_EQ(GetDisplayOpacity(), position / 100.0);
    }
    prefs().workspace_alpha_fill = kept;
    SetDisplayOpacity(keptOpacity);
}

TEST_F(DocumentSectionTest, Pictures) {
    // Every value set here shows in the section, so the pictures must not depend on what the
    // preferences held before.
    prefs().user_grid_hdistance = 1.0;
    prefs().user_grid_hsubdivisions = 4;
    const std::int32_t alpha = prefs().workspace_alpha_fill;
    prefs().workspace_alpha_fill = 60;
    document.matHeight = 4250;
    document.matWidth = 6000;
    section->UpdateControls();
    SetParent(section->GetHwnd(), host);
    // Moves the section to the host's corner. SWP_NOSIZE makes the two zero sizes ignored, so it
    // keeps the size its template gave it.
    SetWindowPos(section->GetHwnd(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(section->GetHwnd(), SW_SHOW);
    section_pictures::ExpectPictures(host, "document_section");
    prefs().workspace_alpha_fill = alpha;
}

}  // namespace
