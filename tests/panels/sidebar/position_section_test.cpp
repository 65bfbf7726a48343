// The Position and size section on the headless display over a page whose
// selection is the editing subsystem's: the fields by reference point and
// unit, typed positions and sizes, refused input, undo steps counted where
// the section records them, the disabled state and the picker's clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "editing/selection/selection_set.h"
#include "editing/selection/selection_set_factory.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "panels/sidebar/position_section.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/panels/sidebar/section_pictures.h"

namespace {

using namespace platform;

// Model coordinates are in internal units. The tests write inches, multiply by this on the way in
// and divide by it on the way out.
constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

// The section over the fixture's document and page; recorded undo steps
// are counted.
class TestSection : public CQZ_MivoPropertiesSectionUI4PosSize {
public:
    // Both pointers are borrowed from the fixture, which must outlive the section.
    TestSection(PROJECT_DOCUMENT* d, PAGE_DATA* p)
        : CQZ_MivoPropertiesSectionUI4PosSize(nullptr), document(d), page(p) {}
    PROJECT_DOCUMENT* Document() override { return document; }
    SELECTION_SET* Selection() override { return GetPageSelection(page); }
    // The real work stays with the base class. Only a true result counts, so an edit that changed
    // nothing does not raise undoSteps. The action is moved on and must not be touched here
    // afterwards.
    bool FinishEdit(std::unique_ptr<CQZ_UndoAction_Mivo> action) override {
        const bool recorded = CQZ_MivoPropertiesSectionUI4PosSize::FinishEdit(std::move(action));
        if (recorded) ++undoSteps;
        return recorded;
    }
    PROJECT_DOCUMENT* document;
    PAGE_DATA* page;
    int undoSteps = 0;
};

class PositionSectionTest : public ::testing::Test {
protected:
    // The reference point is shared state behind a returned reference, so each test starts it at
    // 0, the top-left corner. The page is made before the section, which takes its pointer.
    void SetUp() override {
        PropertiesReferencePoint() = 0;
        CQZ_Preferences::Global().scale_stroke = true;
        page = std::make_unique<PAGE_DATA>(&document);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = u"PositionSectionHost";
        RegisterClassExW(&wc);
        host = CreateWindowExW(0, u"PositionSectionHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                               400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(host, nullptr);
        hostDialog.SetHwnd(host, true);
        section = std::make_unique<TestSection>(&document, page.get());
        ASSERT_TRUE(section->CreateChild(MAKEINTRESOURCEW(section->TemplateId()), nullptr,
                                         &hostDialog, section->DialogNumber(), false));
        headless::PumpMessages();
    }
    // The section is destroyed while its parent dialog and the page still exist. The reference
    // point goes back to 0 for whichever test runs next.
    void TearDown() override {
        section.reset();
        hostDialog.SetHwnd(nullptr, true);
        if (host != nullptr) DestroyWindow(host);
        PropertiesReferencePoint() = 0;
    }

    // A rectangle (inches) on the page, selected.
    CQZ_MivoObject* AddSelectedRect(double x0, double y0, double x1, double y1) {
        auto* shape = new CQZ_MivoObjectShape;
        shape->outline.AddRectangle(BOX_2D{x0 * kUnits, y0 * kUnits, x1 * kUnits, y1 * kUnits});
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(page->AddObject(shape, ADD_OBJECT_NONE, nullptr));
        // Changes the selection only; a test calls UpdateControls afterwards to bring the boxes up
        // to date.
        GetPageSelection(page.get())->Add(shape, false, false);
        return shape;
    }
    static std::u16string Text(CQZ_ControlEditBox& box) {
        std::u16string text;
        box.GetTextString(text);
        return text;
    }
    // Types into the box and leaves it, as a loss of focus does.
    void Type(CQZ_ControlEditBox& box, const char16_t* text) {
        // The handler finds the box by the window handle in LPARAM. Calling it directly applies
        // the edit at once, with no focus moved and no messages pumped.
        SetWindowTextW(box.window, text);
        section->OnControlNotify(0, reinterpret_cast<LPARAM>(box.window));
    }
    // Returns a copy in inches, so a result kept from before an edit can be compared with the
    // bounds after it.
    static BOX_2D Inches(CQZ_MivoObject* object) {
        const BOX_2D& b = object->GetBounds();
        return {b.x0 / kUnits, b.y0 / kUnits, b.x1 / kUnits, b.y1 / kUnits};
    }

    // The order of these members matters. The factory comes before the services that point to it,
    // and both come before the page, so selections can be made for as long as the page lives.
    // Destruction runs the other way, section first.
    SELECTION_SET_FACTORY factory;
    ScopedModelServices services{&MODEL_SERVICES::selectionSetFactory, &factory};
    PROJECT_DOCUMENT document;
    std::unique_ptr<PAGE_DATA> page;
    HWND host = nullptr;
    CQZ_Dialog hostDialog;
    std::unique_ptr<TestSection> section;
};

TEST_F(PositionSectionTest, ReferencePointDecidesWhatXAndYMean) {
    document.displayUnits = UNITS_INCHES;
    CQZ_MivoObject* rect = AddSelectedRect(1.0, 1.0, 3.0, 2.0);
    // Points are numbered by rows from the top left, 0 to 8, so 8 is the bottom-right corner. X
    // and Y then show the right and bottom edges, 3 and 2.
    PropertiesReferencePoint() = 8;
    section->UpdateControls();
    EXPECT_EQ(Text(section->xBox), u"3.000 in");
    EXPECT_EQ(Text(section->yBox), u"2.000 in");
    EXPECT_EQ(Text(section->widthBox), u"2.000 in");
    EXPECT_EQ(Text(section->heightBox), u"1.000 in");
    // X now means the right edge: it goes to 5, and with the width of 2 kept the left edge lands
    // at 3.
    Type(section->xBox, u"5");
    EXPECT_NEAR(Inches(rect).x0, 3.0, 1e-9);
    EXPECT_NEAR(Inches(rect).x1, 5.0, 1e-9);
    EXPECT_EQ(section->undoSteps, 1);
    EXPECT_EQ(Text(section->xBox), u"5.000 in");
    // The same value again changes nothing and records nothing.
    Type(section->xBox, u"5");
    EXPECT_EQ(section->undoSteps, 1);
    // Centre point: Y 4 puts the middle at 4.
    PropertiesReferencePoint() = 4;
    // The height of 1 is kept, so half of it lies on each side of 4: from 3.5 to 4.5.
    Type(section->yBox, u"4");
    EXPECT_NEAR(Inches(rect).y0, 3.5, 1e-9);
    EXPECT_NEAR(Inches(rect).y1, 4.5, 1e-9);
    EXPECT_EQ(section->undoSteps, 2);
}

TEST_F(PositionSectionTest, MillimetresShowAndAcceptOtherUnits) {
    document.displayUnits = UNITS_MILLIMETRES;
    CQZ_MivoObject* rect = AddSelectedRect(1.0, 1.0, 2.0, 2.0);
    section->UpdateControls();
    EXPECT_EQ(Text(section->widthBox), u"25.400 mm");
    EXPECT_EQ(Text(section->xBox), u"25.400 mm");
    // The typed unit wins over the display unit, and the box is then rewritten in millimetres: 2 x
    // 25.4 = 50.800.
    Type(section->widthBox, u"2 in");
    EXPECT_NEAR(Inches(rect).x1 - Inches(rect).x0, 2.0, 1e-6);
    // The top-left corner stays.
    EXPECT_NEAR(Inches(rect).x0, 1.0, 1e-6);
    EXPECT_NEAR(Inches(rect).y0, 1.0, 1e-6);
    EXPECT_EQ(Text(section->widthBox), u"50.800 mm");
    EXPECT_EQ(section->undoSteps, 1);
    // Back to inches: the boxes show the same lengths.
    document.displayUnits = UNITS_INCHES;
    // Only the text changes. The object keeps its 2 inches, and the box is written again in the
    // new unit.
    section->OnUnitsChanged();
    EXPECT_EQ(Text(section->widthBox), u"2.000 in");
}

TEST_F(PositionSectionTest, KeepProportionsScalesBothSides) {
    CQZ_MivoObject* rect = AddSelectedRect(1.0, 1.0, 3.0, 2.0);
    section->UpdateControls();
    // CheckDlgButton sets the mark without sending a click, so the section has to look at the
    // check box when the width is applied. The width goes from 2 to 4, and the height follows by
    // the same factor from 1 to 2.
    CheckDlgButton(section->GetHwnd(), res::IDC_POS_KEEP_PROPORTIONS, BST_CHECKED);
    Type(section->widthBox, u"4");
    EXPECT_NEAR(Inches(rect).x1 - Inches(rect).x0, 4.0, 1e-6);
    EXPECT_NEAR(Inches(rect).y1 - Inches(rect).y0, 2.0, 1e-6);
    EXPECT_NEAR(Inches(rect).x0, 1.0, 1e-6);
    EXPECT_NEAR(Inches(rect).y0, 1.0, 1e-6);
}

TEST_F(PositionSectionTest, ZeroHeightBecomesAHundredthAndLettersChangeNothing) {
    CQZ_MivoObject* rect = AddSelectedRect(1.0, 1.0, 3.0, 2.0);
    section->UpdateControls();
    // A zero size is raised to 0.01 inch and still counts as an edit, so it records one undo step.
    Type(section->heightBox, u"0");
    EXPECT_NEAR(Inches(rect).y1 - Inches(rect).y0, 0.01, 1e-6);
    EXPECT_EQ(section->undoSteps, 1);
    const BOX_2D before = Inches(rect);
    // Text that is no number is dropped and the box goes back to the object's value. The bounds
    // are compared exactly, because nothing may have been moved at all.
    Type(section->xBox, u"abc");
    EXPECT_EQ(Inches(rect).x0, before.x0);
    EXPECT_EQ(section->undoSteps, 1);
    EXPECT_EQ(Text(section->xBox), u"1.000 in");
}

TEST_F(PositionSectionTest, NothingSelectedDisablesAllButThePicker) {
    // With no selection the boxes are blank, not zero, and everything that would edit is disabled.
    // The picker stays in use because the reference point does not depend on a selection.
    section->UpdateControls();
    EXPECT_EQ(Text(section->xBox), u"");
    EXPECT_EQ(Text(section->widthBox), u"");
    EXPECT_FALSE(IsWindowEnabled(section->xBox.window));
    EXPECT_FALSE(IsWindowEnabled(section->heightBox.window));
    EXPECT_FALSE(IsWindowEnabled(section->alignTarget.window));
    EXPECT_FALSE(IsWindowEnabled(section->keepProportions.window));
    for (CQZ_ControlButton& button : section->buttons) EXPECT_FALSE(IsWindowEnabled(button.window));
    EXPECT_TRUE(IsWindowEnabled(section->picker->window));
    EXPECT_TRUE(section->picker->clickable);
    // A typed value with nothing selected edits nothing.
    Type(section->xBox, u"3");
    EXPECT_EQ(section->undoSteps, 0);
    // Picking a point shows the empty bounds.
    section->picker->OnClick(0, 0);
    EXPECT_EQ(Text(section->xBox), u"0.000 in");
}

TEST_F(PositionSectionTest, PickerClicksChooseThePointAndSurviveTinySizes) {
    HWND picker = section->picker->window;
    ASSERT_NE(picker, nullptr);
    // A 31-pixel square splits into three columns and three rows. The click at (30, 30) falls in
    // column 2 of row 2, so 2 x 3 + 2 = 8; (15, 0) falls in column 1 of row 0, so 1.
    SetWindowPos(picker, nullptr, 0, 0, 31, 31, SWP_NOMOVE | SWP_NOZORDER);
    SendMessageW(picker, WM_LBUTTONDOWN, 0, MAKELPARAM(30, 30));
    EXPECT_EQ(PropertiesReferencePoint(), 8);
    SendMessageW(picker, WM_LBUTTONDOWN, 0, MAKELPARAM(15, 0));
    EXPECT_EQ(PropertiesReferencePoint(), 1);
    // Not clickable: drawn as before, clicks change nothing.
    section->picker->Enable(false);
    SendMessageW(picker, WM_LBUTTONDOWN, 0, MAKELPARAM(30, 30));
    EXPECT_EQ(PropertiesReferencePoint(), 1);
    section->picker->Enable(true);
    // At 2 by 2 pixels there is less than one pixel for each column and row. The click must still
    // give a point from 0 to 8, here the centre, and painting at this size must work as well.
    SetWindowPos(picker, nullptr, 0, 0, 2, 2, SWP_NOMOVE | SWP_NOZORDER);
    SendMessageW(picker, WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(PropertiesReferencePoint(), 4);
    UpdateWindow(picker);
}

TEST_F(PositionSectionTest, NudgeMovesByTheStepInInches) {
    document.displayUnits = UNITS_MILLIMETRES;
    CQZ_MivoObject* rect = AddSelectedRect(1.0, 1.0, 2.0, 2.0);
    // The step is in inches even while the boxes show millimetres: X goes from 1.0 to 1.5 inches,
    // shown as 1.5 x 25.4 = 38.100 mm.
    CQZ_Preferences::Global().nudge_increment = 0.5;
    section->UpdateControls();
    section->NudgeRight();
    EXPECT_NEAR(Inches(rect).x0, 1.5, 1e-9);
    EXPECT_EQ(Text(section->xBox), u"38.100 mm");
    // Y grows downwards, so nudging up lowers it from 1.0 to 0.5.
    section->NudgeUp();
    EXPECT_NEAR(Inches(rect).y0, 0.5, 1e-9);
    EXPECT_EQ(section->undoSteps, 2);
    CQZ_Preferences::Global().nudge_increment = 0.01;
}

TEST_F(PositionSectionTest, AlignsGoToTheCutAreaOrTheSelection) {
    // Choosing a row in the list writes this global preference, so the test puts it back at the
    // end.
    const bool saved = CQZ_Preferences::Global().align_obj_page;
    CQZ_MivoObject* a = AddSelectedRect(1.0, 1.0, 2.0, 2.0);
    CQZ_MivoObject* b = AddSelectedRect(3.0, 3.0, 5.0, 4.0);
    section->UpdateControls();
    // "To Selection": the objects line up with each other.
    // The list's choice reaches the section as the list tells it.
    auto choose = [&](int row) {
        // Setting the row sends no notification, so the message a real choice would cause is sent
        // by hand. Row 0 is the page and row 1 the selection.
        section->alignTarget.SetCurSel(row);
        SendMessageW(section->GetHwnd(), WM_COMMAND,
                     MAKEWPARAM(res::IDC_POS_ALIGN_TARGET, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(section->alignTarget.window));
    };
    choose(1);
    EXPECT_FALSE(CQZ_Preferences::Global().align_obj_page);
    // The leftmost edge of the selection is the target: b moves from 3 to 1 while a is already
    // there. One undo step covers the whole command, not one for each object.
    section->AlignLeft();
    EXPECT_NEAR(Inches(b).x0, 1.0, 1e-9);
    EXPECT_EQ(section->undoSteps, 1);
    // "To Page": the cut area's edge; aligning again changes nothing and
    // records nothing.
    document.cutAreaLeft = 0.25;
    document.cutAreaTop = 0.5;
    document.cutAreaRight = 8.0;
    document.cutAreaBottom = 10.0;
    document.orientation = 0;
    choose(0);
    EXPECT_TRUE(CQZ_Preferences::Global().align_obj_page);
    section->AlignTop();
    EXPECT_NEAR(Inches(a).y0, 0.5, 1e-9);
    EXPECT_NEAR(Inches(b).y0, 0.5, 1e-9);
    EXPECT_EQ(Text(section->yBox), u"0.500 in");
    section->AlignTop();
    // One step from AlignLeft and one from the first AlignTop; the repeat adds none.
    EXPECT_EQ(section->undoSteps, 2);
    CQZ_Preferences::Global().align_obj_page = saved;
}

TEST_F(PositionSectionTest, RotateTurnsAboutTheCentreAndShowsTheNewSize) {
    CQZ_MivoObject* rect = AddSelectedRect(1.0, 1.0, 3.0, 2.0);
    section->UpdateControls();
    // One call turns by 45 degrees. The upright box around a turned 2 by 1 rectangle has sides of
    // (2 + 1) / sqrt(2), about 2.121. The centre stays at (2, 1.5) although the reference point is
    // the top-left corner.
    section->RotateClockwise();
    const BOX_2D b = Inches(rect);
    const double side = 3.0 / std::sqrt(2.0);
    EXPECT_NEAR(b.x1 - b.x0, side, 1e-6);
    EXPECT_NEAR((b.x0 + b.x1) / 2, 2.0, 1e-6);
    EXPECT_NEAR((b.y0 + b.y1) / 2, 1.5, 1e-6);
    EXPECT_EQ(Text(section->widthBox), u"2.121 in");
    EXPECT_EQ(section->undoSteps, 1);
}

// Leaving a box applies it only when it was typed into: a box the keyboard
// only passed through keeps its object as it was, though it shows a rounded
// value, and adds no undo step.
TEST_F(PositionSectionTest, LeavingABoxAppliesItOnlyWhenItWasTypedInto) {
    // A height of 1/3 cannot be shown exactly in three decimals. Applying the box's text on
    // leaving would change the object, which makes an unwanted edit visible.
    CQZ_MivoObject* rect = AddSelectedRect(1.0, 1.0, 2.0, 1.0 + 1.0 / 3.0);
    section->UpdateControls();
    // With proportions kept, the width typed further down would scale the height too and spoil the
    // last check.
    CheckDlgButton(section->GetHwnd(), res::IDC_POS_KEEP_PROPORTIONS, BST_UNCHECKED);
    // Real focus changes are used here in place of the Type helper, which reports an edit every
    // time. The focus enters the height box and leaves it with nothing typed.
    SetFocus(section->heightBox.window);
    SetFocus(section->xBox.window);
    headless::PumpMessages();
    EXPECT_EQ(section->undoSteps, 0);
    EXPECT_DOUBLE_EQ(Inches(rect).y1 - Inches(rect).y0, 1.0 / 3.0);

    SetFocus(section->widthBox.window);
    // Selects all the text, so that the typed 2 replaces it and is not inserted into the old
    // value.
    SendMessageW(section->widthBox.window, EM_SETSEL, 0, -1);
    headless::TypeText(u"2");
    headless::PumpMessages();
    // Leaving the width box applies the 2. The focus then passes through the height box again, so
    // a total of one step shows that only the typed box was applied.
    SetFocus(section->heightBox.window);
    SetFocus(section->xBox.window);
    headless::PumpMessages();
    EXPECT_EQ(section->undoSteps, 1);
    EXPECT_NEAR(Inches(rect).x1 - Inches(rect).x0, 2.0, 1e-9);
    EXPECT_NEAR(Inches(rect).y1 - Inches(rect).y0, 1.0 / 3.0, 1e-9);
}

TEST_F(PositionSectionTest, Pictures) {
    section->UpdateControls();
    SetParent(section->GetHwnd(), host);
    SetWindowPos(section->GetHwnd(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(section->GetHwnd(), SW_SHOW);
    // The empty state is pictured first, before a rectangle is added. The second picture then
    // shows filled boxes with the centre as the reference point.
    section_pictures::ExpectPictures(host, "position_section_empty");
    AddSelectedRect(1.0, 1.0, 3.0, 2.0);
    PropertiesReferencePoint() = 4;
    section->UpdateControls();
    section_pictures::ExpectPictures(host, "position_section_selected");
}

}  // namespace
