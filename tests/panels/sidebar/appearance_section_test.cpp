// The Fill and stroke section on the headless display over a page with a
// real selection and undo manager: the kind rows for one object, differing
// objects and none; the mixed row; clamped opacities; the default gradient
// and the cancelled pattern; joins that differ; widths in document units;
// one undo step per change, each undone on its own; and its pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "editing/selection/selection_set.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_pattern.h"
#include "model/object/style_record.h"
#include "panels/sidebar/appearance_section.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/model/services/user_stroke_set_fake.h"
#include "tests/panels/sidebar/section_pictures.h"

namespace {

using namespace platform;
using undo_test::Rect;

// The section over the fixture's page; its steps go to the document's
// undo manager.
class TestSection : public CQZ_MivoPropertiesSectionUI4Appearance {
public:
    // The manager stays null here. SetUp sets it before the child window is created, since
    // CreateUndoAction and AddUndoAction both dereference it.
    TestSection(PROJECT_DOCUMENT* d, PAGE_DATA* p)
        : CQZ_MivoPropertiesSectionUI4Appearance(nullptr), document(d), page(p) {}
    PROJECT_DOCUMENT* Document() override { return document; }
    SELECTION_SET* Selection() override { return GetPageSelection(page); }
    // Builds a real action from the name's string resource and notes the name as UTF-8 for the
    // tests. The name is recorded at creation, whether or not the action is added later, so steps
    // are counted on the manager and not from this list.
    std::unique_ptr<CQZ_UndoAction_Mivo> CreateUndoAction(std::uint32_t nameId) override {
        CQZ_String name;
        name.LoadResource(nameId);
        names.push_back(name.ToUtf8String());
        return std::make_unique<CQZ_UndoAction_Mivo>(document, name, manager->GetFolder(), 0);
    }
    // Hands ownership to the same manager that Steps() counts and the tests call Undo on.
    void AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action) override {
        manager->AddAction(std::move(action));
    }
    CQZ_UndoManager_Mivo* manager = nullptr;
    // Both pointers are borrowed from the fixture and must outlive the section.
    PROJECT_DOCUMENT* document;
    PAGE_DATA* page;
    std::vector<std::string> names;
};

class AppearanceSectionTest : public undo_test::UndoTest {
protected:
    // The order matters: the default style and the two line styles exist before the section does,
    // and the host window before the child dialog that needs it as parent.
    void SetUp() override {
        InitDefaultStyle();
        // Row 0 of the line style list is the pair 0, 0 and row 1 is 6, 3. The tests use the same
        // index for the row and for the styles vector.
        for (const auto& lengths : {std::pair{0.0, 0.0}, std::pair{6.0, 3.0}}) {
            auto style = std::make_unique<DASH_PATTERN>();
            style->lengths[0] = lengths.first;
            style->lengths[1] = lengths.second;
            style->Normalize();
            styles.push_back(strokes.Add(*style));
        }
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = u"AppearanceSectionHost";
        // This runs again for each test under the same class name, which nothing here unregisters,
        // so the result is not checked. The assertion on the host window is what stops a test that
        // has no usable class.
        RegisterClassExW(&wc);
        host = CreateWindowExW(0, u"AppearanceSectionHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                               400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(host, nullptr);
        hostDialog.SetHwnd(host, true);
        section = std::make_unique<TestSection>(document.get(), Page());
        section->manager = &Manager();
        ASSERT_TRUE(section->CreateChild(MAKEINTRESOURCEW(section->TemplateId()), nullptr,
                                         &hostDialog, section->DialogNumber(), false));
        // Delivers what window creation left in the queue, so that no late message reaches the
        // section in the middle of a test.
        headless::PumpMessages();
    }
    // The section goes first, while its parent window and the default style still exist. The host
    // is then detached from its dialog wrapper before being destroyed, so the wrapper never keeps
    // a dead handle. The null check covers a SetUp that stopped early.
    void TearDown() override {
        section.reset();
        hostDialog.SetHwnd(nullptr, true);
        if (host != nullptr) DestroyWindow(host);
        FreeDefaultStyle();
    }

    // Adds to the selection without clearing it, so two calls leave two objects selected. The
    // controls are not refreshed here; tests call UpdateControls once the objects are set up.
    CQZ_MivoObject* AddSelected(double x0, double y0, double x1, double y1) {
        CQZ_MivoObject* shape = Rect(x0, y0, x1, y1);
        EXPECT_TRUE(Page()->AddObject(shape, ADD_OBJECT_NONE, nullptr));
        GetPageSelection(Page())->Add(shape, false, false);
        return shape;
    }
    // Setting the row from code sends no CBN_SELCHANGE, so the notification is built by hand and
    // given straight to OnCommand. The id has to be that of the list passed in.
    void Pick(CQZ_ControlDropList& list, int row, std::uint32_t id) {
        list.SetCurSel(row);
        DIALOG_MESSAGE message{section->GetHwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(list.window)};
        section->OnCommand(id, message);
    }
    // Only the section hears of the click; the button's own window gets no message from here. A
    // check mark seen afterwards was therefore set by the section.
    void Click(std::uint32_t id) {
        DIALOG_MESSAGE message{section->GetHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0};
        section->OnCommand(id, message);
    }
    // Types into the box and leaves it, as a loss of focus does.
    void Type(CQZ_ControlEditBox& box, const char16_t* text) {
        SetWindowTextW(box.window, text);
        // The section has to tell the boxes apart by the window in the second argument, as the
        // first is 0 for each of them.
        section->OnControlNotify(0, reinterpret_cast<LPARAM>(box.window));
    }
    static std::u16string Text(CQZ_ControlEditBox& box) {
        std::u16string text;
        box.GetTextString(text);
        return text;
    }
    // Reads the control's own style bit. IsWindowVisible would also depend on the parents, and so
    // could report a shown control as hidden.
    static bool Shown(CQZ_Control& control) {
        return (GetWindowLongPtrW(control.window, GWL_STYLE) & WS_VISIBLE) != 0;
    }
    static bool Checked(CQZ_Control& button) {
        return SendMessageW(button.window, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    int Steps() { return Manager().GetActionCount(); }

    // The line styles the list shows, which undo files name.
    service_fakes::FakeUserStrokeSet strokes;
    // Declared after strokes, so it is destroyed before the set it points to.
    ScopedModelServices strokeService{&MODEL_SERVICES::userStrokeSet, &strokes};
    // Borrowed from strokes, in the order they were added.
    std::vector<DASH_PATTERN*> styles;
    HWND host = nullptr;
    CQZ_Dialog hostDialog;
    std::unique_ptr<TestSection> section;
};

TEST_F(AppearanceSectionTest, DifferingFillKindsShowTheMixedRowWhichChangesNothing) {
    CQZ_MivoObject* first = AddSelected(1, 1, 2, 2);
    CQZ_MivoObject* second = AddSelected(3, 1, 4, 2);
    first->SetFillType(FILL_TYPE_COLOR);
    second->SetFillType(FILL_TYPE_NONE);
    section->UpdateControls();
    // Four fill kinds plus the mixed row, which comes last at index 4.
    EXPECT_EQ(section->fillKindList.GetCount(), 5);
    EXPECT_EQ(section->fillKindList.GetCurSel(), 4);
    EXPECT_FALSE(Shown(section->fillButton));
    EXPECT_TRUE(IsWindowEnabled(section->lineStyleList.window));
    // Picking the mixed row by hand: no object changes, no step.
    Pick(section->fillKindList, 4, res::IDC_FILL_KIND);
    EXPECT_EQ(first->fillType, FILL_TYPE_COLOR);
    EXPECT_EQ(second->fillType, FILL_TYPE_NONE);
    EXPECT_EQ(Steps(), 0);
    // One object selected: the row goes again and the button shows.
    GetPageSelection(Page())->Remove(second);
    section->UpdateControls();
    EXPECT_EQ(section->fillKindList.GetCount(), 4);
    // Rows follow the FILL_TYPE values, so the selected row can be compared with the constant
    // directly.
    EXPECT_EQ(section->fillKindList.GetCurSel(), FILL_TYPE_COLOR);
    EXPECT_TRUE(Shown(section->fillButton));
}

TEST_F(AppearanceSectionTest, TypedOpacitiesAreClampedToTheSlider) {
    CQZ_MivoObject* object = AddSelected(1, 1, 2, 2);
    section->UpdateControls();
    struct CASE {
        const char16_t* typed;
        int percent;
        const char16_t* shown;
    };
    // For example, "150" puts the slider at 100, the text at "100 %" and the alpha at 1.0. The
    // typed text has no percent sign; the section writes it back with one.
    for (const CASE& c : {CASE{u"150", 100, u"100 %"}, CASE{u"-5", 0, u"0 %"},
                          CASE{u"40", 40, u"40 %"}}) {
        SCOPED_TRACE(std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)));
        Type(section->fillOpacityBox, c.typed);
        EXPECT_EQ(section->SliderPosition(section->fillOpacitySlider.window), c.percent);
        EXPECT_EQ(Text(section->fillOpacityBox), c.shown);
        EXPECT_DOUBLE_EQ(object->fillAlpha, c.percent / 100.0);
        Type(section->strokeOpacityBox, c.typed);
        EXPECT_EQ(section->SliderPosition(section->strokeOpacitySlider.window), c.percent);
        EXPECT_DOUBLE_EQ(object->strokeAlpha, c.percent / 100.0);
    }
}

TEST_F(AppearanceSectionTest, GradientOnObjectsWithoutOneIsOneStep) {
    CQZ_MivoObject* first = AddSelected(1, 1, 2, 2);
    CQZ_MivoObject* second = AddSelected(3, 1, 4, 2);
    section->UpdateControls();
    Pick(section->fillKindList, FILL_TYPE_GRADIENT, res::IDC_FILL_KIND);
    CQZ_MivoGradient* gradient = nullptr;
    for (CQZ_MivoObject* object : {first, second}) {
        EXPECT_EQ(object->fillType, FILL_TYPE_GRADIENT);
        // Cleared before each query, so a call that leaves its argument alone cannot pass on the
        // previous object's gradient.
        gradient = nullptr;
        object->GetGradient(gradient);
        EXPECT_NE(gradient, nullptr);
    }
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(section->names.back(), "Fill");
    EXPECT_EQ(section->fillButton.kind, FILL_TYPE_GRADIENT);
    // Undone, both are back to their colour fill without a gradient.
    EXPECT_TRUE(Manager().Undo());
    // Read from the page and not through first and second, so the check holds even if undo put
    // other objects in their place.
    for (CQZ_MivoObject* object : Page()->root->children) {
        EXPECT_EQ(object->fillType, FILL_TYPE_COLOR);
        gradient = nullptr;
        object->GetGradient(gradient);
        EXPECT_EQ(gradient, nullptr);
    }
}

TEST_F(AppearanceSectionTest, CancelledPatternShowsTheOldKindWithoutAStep) {
    CQZ_MivoObject* object = AddSelected(1, 1, 2, 2);
    section->UpdateControls();
    // No Pattern Fill dialog answers: as if cancelled.
    Pick(section->fillKindList, FILL_TYPE_PATTERN, res::IDC_FILL_KIND);
    // Pick had already moved the list to the pattern row, so the section itself must have set it
    // back.
    EXPECT_EQ(section->fillKindList.GetCurSel(), FILL_TYPE_COLOR);
    EXPECT_EQ(section->fillButton.kind, FILL_TYPE_COLOR);
    EXPECT_EQ(Page()->root->children.front()->fillType, FILL_TYPE_COLOR);
    EXPECT_EQ(Steps(), 0);
    (void)object;
}

TEST_F(AppearanceSectionTest, DifferingJoinsCheckNoJoinAndDisableTheMiter) {
    CQZ_MivoObject* first = AddSelected(1, 1, 2, 2);
    CQZ_MivoObject* second = AddSelected(3, 1, 4, 2);
    first->SetStrokeJoin(0);
    second->SetStrokeJoin(1);
    // The caps agree while the joins differ, which shows that each button group is judged
    // separately. Buttons are indexed by the value they stand for.
    first->SetStrokeCap(2);
    second->SetStrokeCap(2);
    section->UpdateControls();
    for (CQZ_ControlButtonSticky& button : section->joinButtons) EXPECT_FALSE(Checked(button));
    EXPECT_FALSE(IsWindowEnabled(section->miterBox.window));
    EXPECT_TRUE(Checked(section->capButtons[2]));
    EXPECT_FALSE(Checked(section->capButtons[0]));
    // Miter for both: one step, the miter edit comes back.
    Click(res::IDC_JOIN_MITER);
    // Only second is checked, because first had join 0 from the start.
    EXPECT_EQ(second->strokeJoin, 0);
    EXPECT_TRUE(Checked(section->joinButtons[0]));
    EXPECT_TRUE(IsWindowEnabled(section->miterBox.window));
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(section->names.back(), "Stroke");
}

TEST_F(AppearanceSectionTest, NothingSelectedChangesOnlyTheDefaults) {
    section->UpdateControls();
    EXPECT_FALSE(IsWindowEnabled(section->lineStyleList.window));
    EXPECT_EQ(section->fillKindList.GetCurSel(), GetDefaultStyle()->fillType);
    Type(section->widthBox, u"2 mm");
    // Lengths are stored at 96 units to the inch: 2 mm is 2 / 25.4 inch, about 7.56 units.
    EXPECT_NEAR(GetDefaultStyle()->strokeWidth, 2.0 / 25.4 * 96.0, 1e-9);
    Click(res::IDC_CAP_ROUND);
    EXPECT_EQ(GetDefaultStyle()->strokeCap, 1);
    Pick(section->strokeKindList, STROKE_TYPE_NONE, res::IDC_STROKE_KIND);
    EXPECT_EQ(GetDefaultStyle()->strokeType, STROKE_TYPE_NONE);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(AppearanceSectionTest, EachChangeIsOneStepUndoneOnItsOwn) {
    CQZ_MivoObject* object = AddSelected(1, 1, 2, 2);
    section->UpdateControls();
    EXPECT_EQ(Text(section->widthBox), u"1.00");
    Type(section->widthBox, u"2 mm");
    EXPECT_NEAR(object->strokeWidth, 2.0 / 25.4 * 96.0, 1e-9);
    // A bare number in the box is in document units, rounded to two decimals, so the typed "2 mm"
    // comes back as 7.56.
    EXPECT_EQ(Text(section->widthBox), u"7.56");
    Type(section->widthBox, u"abc");  // not a width: no step, the width shows again
    EXPECT_EQ(Text(section->widthBox), u"7.56");
    // Zero is refused like text that is not a number: the width stays and no step is added.
    Type(section->widthBox, u"0");
    EXPECT_NEAR(object->strokeWidth, 2.0 / 25.4 * 96.0, 1e-9);
    Click(res::IDC_CAP_SQUARE);
    Pick(section->lineStyleList, 1, res::IDC_LINE_STYLE);
    EXPECT_EQ(object->GetCustomStroke(), styles[1]);
    Pick(section->strokeKindList, STROKE_TYPE_NONE, res::IDC_STROKE_KIND);
    // Width, cap, line style and stroke kind make four steps; the two refused widths add none.
    EXPECT_EQ(Steps(), 4);
    EXPECT_EQ(section->names.back(), "Stroke");

    // Fetches the object from the page on every use, because a pointer kept from before an undo
    // may no longer be the one on the page.
    auto current = [&] { return Page()->root->children.front(); };
    // The undos run backwards through kind, line style, cap and width. After each one, the changes
    // made earlier must still be in place.
    ASSERT_TRUE(Manager().Undo());
    EXPECT_EQ(current()->strokeType, STROKE_TYPE_COLOR);
    EXPECT_EQ(current()->GetCustomStroke(), styles[1]);
    ASSERT_TRUE(Manager().Undo());
    EXPECT_EQ(current()->GetCustomStroke(), nullptr);
    EXPECT_EQ(current()->strokeCap, 2);
    ASSERT_TRUE(Manager().Undo());
    EXPECT_EQ(current()->strokeCap, 0);
    EXPECT_NEAR(current()->strokeWidth, 2.0 / 25.4 * 96.0, 1e-9);
    ASSERT_TRUE(Manager().Undo());
    EXPECT_DOUBLE_EQ(current()->strokeWidth, 1.0);
}

TEST_F(AppearanceSectionTest, LineStyleListSelectsTheCommonStyle) {
    CQZ_MivoObject* object = AddSelected(1, 1, 2, 2);
    object->SetCustomStroke(styles[1], false);
    section->UpdateControls();
    EXPECT_EQ(section->lineStyleList.GetCount(), 2);
    EXPECT_EQ(section->lineStyleList.GetCurSel(), 1);
    // A style outside the list shows the first row.
    DASH_PATTERN other;
    other.lengths[0] = 9;
    other.Normalize();
    object->SetCustomStroke(&other, false);
    section->UpdateControls();
    EXPECT_EQ(section->lineStyleList.GetCurSel(), 0);
    // The object keeps the pointer it was given and stays on the page after this test body ends,
    // so the local style is taken off before it goes out of scope.
    object->SetCustomStroke(nullptr, false);
}

TEST_F(AppearanceSectionTest, Pictures) {
    section->UpdateControls();
    // The pictures are taken of the host, so the section is made its child, moved to its top left
    // corner at unchanged size, and shown.
    SetParent(section->GetHwnd(), host);
    SetWindowPos(section->GetHwnd(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(section->GetHwnd(), SW_SHOW);
    section_pictures::ExpectPictures(host, "appearance_section_empty");
    CQZ_MivoObject* object = AddSelected(1, 1, 2, 2);
    object->SetStrokeJoin(1);
    section->UpdateControls();
    section_pictures::ExpectPictures(host, "appearance_section_selected");
}

}  // namespace
