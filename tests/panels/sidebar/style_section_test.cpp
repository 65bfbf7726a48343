// The Style section inside a main window with its side bar installed: the
// style list and its marker, the shadow boxes by style and unit, the cut
// line type list filled from the primary cutter and applying the type of
// the entry picked (whatever the cutter's key order and gaps), Draw and
// its preset, and the clipping list's state; its pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cutter/jobs/cut_job_list.h"
#include "cutter/models/brantle.h"
#include "cutter/models/cutter_list.h"
#include "importexport/svg/svg_importer.h"
#include "model/group/group.h"
#include "model/text/font_cache.h"
#include "model/text/group_text.h"
#include "model/object/appearance_types.h"
#include "model/object/cut_material_preset_record.h"
#include "model/object/style_types.h"
#include "panels/install/workspace_panels.h"
#include "panels/sidebar/prop_groups.h"
#include "panels/sidebar/style_section.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/panels/sidebar/section_pictures.h"
#include "tests/workspace/window/page_commands_fixture.h"

namespace {

using namespace platform;

// A cutter whose settings offer the types in the given order.
class KeyedSettings : public CQZ_MivoCutterSettings_Brantle {
public:
    // The base class gets the cutter these settings belong to; the order is moved into keys and
    // kept as given, with no sorting and no removal of duplicates.
    KeyedSettings(CQZ_MivoCutter* cutter, std::vector<std::int32_t> order)
        : CQZ_MivoCutterSettings_Brantle(cutter), keys(std::move(order)) {}
    // Assignment replaces whatever the caller's vector held, so a list filled earlier for another
    // cutter leaves nothing behind.
    void GetCutDrawTypes(std::vector<std::int32_t>& types) const override { types = keys; }
    std::vector<std::int32_t> keys;
};
// Stands in for the primary cutter in the tests below. It carries its settings as a member, so the
// pointer GetSettings hands out is valid only as long as the cutter itself.
class KeyedCutter : public CQZ_MivoCutter_Brantle {
public:
    // The base part is already built when keyed is initialised, so passing this as a pointer to
    // the base class is fine at that point.
    explicit KeyedCutter(std::vector<std::int32_t> order) : keyed(this, std::move(order)) {}
    CQZ_MivoCutterSettings* GetSettings() override { return &keyed; }
    KeyedSettings keyed;
};

class StyleSectionTest : public PageCommandsTest {
protected:
    // The panels factory has to be in place before the base SetUp, because the side bar is looked
    // up in window_->panels straight after it. The fatal assertions stop the set-up before a null
    // section could be used.
    void SetUp() override {
        InstallWorkspacePanels();
        PageCommandsTest::SetUp();
        auto* panels = dynamic_cast<CQZ_MivoWorkspacePanels*>(window_->panels.get());
        ASSERT_NE(panels, nullptr);
        section = dynamic_cast<CQZ_MivoPropertiesSectionUI4Style*>(
            panels->sections->SectionOfType(PROP_ENTRY_STYLE));
        ASSERT_NE(section, nullptr);
        ASSERT_NE(section->GetHwnd(), nullptr);
        // Each test starts without a cutter, so the cut type list shows the generic order until a
        // test picks its own.
        UseCutter(nullptr);
    }
    // Undoes SetUp in reverse: the cutter lists go first, then the window with its panels, and the
    // factory is reset last.
    void TearDown() override {
        ClearCutterLists();
        PageCommandsTest::TearDown();
        SetWorkspacePanelsFactory(nullptr);
    }
    // The cutter becomes the primary one (null: none) and the section hears
    // of it.
    void UseCutter(CQZ_MivoCutter* cutter) {
        // Clearing comes first, so a list never holds both the previous cutter and the new one.
        ClearCutterLists();
        if (cutter != nullptr) {
            CUTTER_LIST* list = CreateCutterList(kUserCutterListId);
            list->AddCutter(cutter);
            list->SetCurrentCutter(cutter);
        }
        // Runs for null as well, which is what brings the generic entries back after a test's own
        // cutter.
        section->OnCutterChanged();
    }
    // A square one unit wide from x to x + 1, at height 1 to 2, joined to the current selection.
    // Callers space x by two so that squares stay apart. The type is set before the square is
    // added to the page, so it is not an edit made through the section.
    CQZ_MivoObject* AddRect(double x, std::int32_t cutType = 0) {
        CQZ_MivoObject* rect = undo_test::Rect(x, 1, x + 1, 2);
        rect->SetCutDrawType(cutType);
        EXPECT_TRUE(Page().AddObject(rect, ADD_OBJECT_NONE, nullptr));
        Selection().Add(rect, false, false);
        return rect;
    }
    // Calls the window's handler directly, so the same selection can be read again without
    // changing it. The tests use this after altering objects behind the section's back and to
    // check that repeated reads do not pile up rows.
    void Reselect() { window_->OnSelectionChanged(); }
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the command a user's choice would cause is sent by
    // hand: control id in the low word, notification in the high word, the list's window as
    // LPARAM. SendMessageW returns only after the section has handled it, so results can be
    // checked on the next line.
    void Pick(CQZ_ControlDropList& list, int row) {
        list.SetCurSel(row);
        SendMessageW(section->GetHwnd(), WM_COMMAND,
                     MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(list.window)), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list.window));
    }
    static std::u16string Row(CQZ_ControlDropList& list, int row) {
        // CB_GETLBTEXT takes no buffer length, so a row's text must fit in 159 characters and the
        // terminator. The zero fill makes a row that does not exist read as an empty string.
        char16_t text[160] = {};
        SendMessageW(list.window, CB_GETLBTEXT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(text));
        return text;
    }
    static std::u16string Text(CQZ_ControlEditBox& box) {
        std::u16string text;
        box.GetTextString(text);
        return text;
    }
    // Reads the control's own WS_VISIBLE bit. IsWindowVisible would also ask every parent, and
    // would answer no for a shown control inside a hidden section.
    static bool Shown(HWND control) {
        return (static_cast<std::uint32_t>(GetWindowLongW(control, GWL_STYLE)) & WS_VISIBLE) != 0;
    }
    static int CutType(CQZ_MivoObject* object) {
        // Starting at -1 keeps a type that was never filled in from passing as type 0, which is a
        // real entry.
        int type = -1;
        object->GetCutDrawType(type);
        return type;
    }

    // Found in the window's panels by SetUp and not owned here; it must not be used once the
    // window is gone.
    CQZ_MivoPropertiesSectionUI4Style* section = nullptr;
};

TEST_F(StyleSectionTest, MixedStylesShowTheMarkerAndAQuestionMark) {
    CQZ_MivoObject* shadowed = AddRect(1);
    shadowed->SetStyle(STYLE_SHADOW, true);
    shadowed->SetShadowSize(0.25);
    AddRect(3);
    Reselect();
    // The marker is one row added after the regular ones, so its index equals kStyleRowCount.
    ASSERT_EQ(section->styleList.GetCount(), kStyleRowCount + 1);
    EXPECT_EQ(section->styleList.GetCurSel(), kStyleRowCount);
    EXPECT_EQ(Row(section->styleList, kStyleRowCount), kStyleListMixedMarker);
    EXPECT_EQ(Text(section->sizeBox), u"?");
    // Mixed again: still one marker. A shadow size typed for "?" is not
    // applied.
    Reselect();
    EXPECT_EQ(section->styleList.GetCount(), kStyleRowCount + 1);
    const int steps = Actions();
    // The box still holds "?" here; the call acts as if the user had left it, and the step count
    // must stay where it was.
    section->OnControlNotify(0, reinterpret_cast<LPARAM>(section->sizeBox.window));
    EXPECT_EQ(Actions(), steps);
}

TEST_F(StyleSectionTest, ShadowStylesShowTheSizeAndPointedOnesTheMiter) {
    // Each case gives the row to pick and what it must lead to. A corner of -1 means the style has
    // no shadow corner to compare.
    struct CASE {
        int row;
        std::int32_t style, corner;
        bool size, miter;
    } cases[] = {
        {2, STYLE_SHADOW, SHADOW_ROUNDED, true, false},
        {1, STYLE_SHADOW, SHADOW_POINTED, true, true},
        {7, STYLE_SHADOW_BLACKOUT, SHADOW_STRAIGHT, true, false},
        {4, STYLE_BLACKOUT, -1, false, false},
        {0, STYLE_NORMAL, -1, false, false},
    };
    // One rectangle goes through all the cases, so boxes must disappear as well as appear: going
    // from row 1 to row 7 hides the miter box, and from row 7 to row 4 the size box. Neighbouring
    // cases must differ, since each pick is expected to record exactly one step.
    CQZ_MivoObject* rect = AddRect(1);
    Reselect();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.row);
        const int steps = Actions();
        Pick(section->styleList, c.row);
        int style = -1, corner = -1;
        rect->GetStyle(style);
        rect->GetShadowType(corner);
        EXPECT_EQ(style, c.style);
        if (c.corner >= 0) {
            EXPECT_EQ(corner, c.corner);
        }
        EXPECT_EQ(Shown(section->sizeBox.window), c.size);
        EXPECT_EQ(Shown(section->miterBox.window), c.miter);
        EXPECT_EQ(Actions(), steps + 1);
        EXPECT_EQ(LastActionName(), u"Style");
        // Pick set the list's row itself, so only after another read of the selection does the row
        // prove that the section derives it from the rectangle's style and corner.
        Reselect();
        EXPECT_EQ(section->styleList.GetCurSel(), c.row);
    }
}

TEST_F(StyleSectionTest, MillimetresShowTheShadowSizeAndStepByFive) {
    document_->displayUnits = UNITS_MILLIMETRES;
    CQZ_MivoObject* rect = AddRect(1);
    rect->SetStyle(STYLE_SHADOW, true);
    // Sizes are stored in inches whatever the display units: 0.1 × 25.4 gives the 2.540 mm
    // expected in the box.
    rect->SetShadowSize(0.1);
    Reselect();
    EXPECT_EQ(Text(section->sizeBox), u"2.540 mm");
    EXPECT_DOUBLE_EQ(section->sizeBox.decimalStep, 5.0);
    EXPECT_DOUBLE_EQ(section->sizeBox.decimalMaximum, 200.0);
    // A number typed without a unit is taken in the document's units, so 5.08 / 25.4 is stored as
    // 0.2.
    SetWindowTextW(section->sizeBox.window, u"5.08");
    section->OnControlNotify(0, reinterpret_cast<LPARAM>(section->sizeBox.window));
    double size = 0;
    rect->GetShadowSize(size);
    EXPECT_NEAR(size, 0.2, 1e-9);
    EXPECT_EQ(LastActionName(), u"Shadow size");
}

TEST_F(StyleSectionTest, MixedCutTypesAddExactlyOneMarker) {
    CQZ_MivoObject* a = AddRect(1, 0);
    AddRect(3, 1);
    // cutTypeKeys has one key for each real entry and none for the marker. With the four generic
    // entries the marker is therefore row 4 and the list has five rows.
    const int entries = static_cast<int>(section->cutTypeKeys.size());
    for (int i = 0; i < 3; ++i) {
        Reselect();
        EXPECT_EQ(section->cutTypeList.GetCount(), entries + 1);
        EXPECT_EQ(section->cutTypeList.GetCurSel(), entries);
    }
    // Both rectangles now have type 1, so the marker must go and the selected row must lead back
    // to key 1.
    a->SetCutDrawType(1);
    Reselect();
    EXPECT_EQ(section->cutTypeList.GetCount(), entries);
    EXPECT_EQ(section->cutTypeKeys[static_cast<std::size_t>(section->cutTypeList.GetCurSel())], 1);
}

// Checks the link between row and type in both directions: picking a row must set its type on both
// rectangles, and reading the selection again must find that row. In the creasing case row 1 has
// to give type 2; using the row as an index into the cutter's own order would give 8.
TEST_F(StyleSectionTest, EachEntryShowsAndAppliesItsOwnType) {
    struct CASE {
        const char* name;
        std::vector<std::int32_t> order;  // empty: no cutter (the generic order)
        std::vector<std::int32_t> listed;
        std::vector<std::u16string> texts;
    } cases[] = {
        {"generic", {}, {0, 1, 3, 4}, {u"Print & Cut", u"Draw", u"Cut only", u"Print only"}},
        {"own cutter", {4, 3, 0}, {4, 3, 0}, {u"Print only", u"Cut only", u"Print & Cut"}},
        // Creasing has no entry; the later entries keep their own types.
        {"with creasing", {0, 8, 2, 3}, {0, 2, 3}, {u"Print & Cut", u"Score", u"Cut only"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The cutter lives for one pass of the loop, so the UseCutter(nullptr) at the end of the
        // pass must take it out of the list before it is destroyed.
        std::unique_ptr<CQZ_MivoCutter> cutter;
        if (c.order.empty()) {
            UseCutter(nullptr);
        } else {
            cutter = std::make_unique<KeyedCutter>(c.order);
            UseCutter(cutter.get());
        }
        Page().ClearSelection();
        // No case lists type 9, so the first pick is a real change for both rectangles. Since the
        // two agree, no marker is added and the row count equals the listed types.
        CQZ_MivoObject* a = AddRect(1, 9);
        CQZ_MivoObject* b = AddRect(3, 9);
        Reselect();
        ASSERT_EQ(section->cutTypeList.GetCount(), static_cast<int>(c.listed.size()));
        for (std::size_t row = 0; row < c.listed.size(); ++row) {
            EXPECT_EQ(Row(section->cutTypeList, static_cast<int>(row)), c.texts[row]);
            Pick(section->cutTypeList, static_cast<int>(row));
            EXPECT_EQ(CutType(a), c.listed[row]) << row;
            EXPECT_EQ(CutType(b), c.listed[row]) << row;
            EXPECT_EQ(LastActionName(), u"Cut/Draw");
            Reselect();
            EXPECT_EQ(section->cutTypeList.GetCurSel(), static_cast<int>(row));
        }
        UseCutter(nullptr);
    }
}

TEST_F(StyleSectionTest, DrawGivesTheFirstDrawPresetAndStrokeTypeTwo) {
    // With this order, row 1 is type 1. The cutter is a local that dies before TearDown runs,
    // hence the UseCutter(nullptr) on the last line.
    KeyedCutter cutter({0, 1, 3});
    UseCutter(&cutter);
    CQZ_MivoObject* rect = AddRect(1, 0);
    Reselect();
    // The pick changes the cut type, the stroke type and the preset together, yet must count as a
    // single step, which one Undo takes back.
    const int steps = Actions();
    Pick(section->cutTypeList, 1);
    EXPECT_EQ(CutType(rect), 1);
    int stroke = -1;
    rect->GetStrokeType(stroke);
    EXPECT_EQ(stroke, 2);
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(rect->GetCutMaterialPreset(), nullptr);
    EXPECT_EQ(rect->GetCutMaterialPreset()->GetAction(), PRESET_ACTION_DRAW);
    EXPECT_EQ(Actions(), steps + 1);
    Undo();
    EXPECT_EQ(CutType(rect), 0);
    UseCutter(nullptr);
}

TEST_F(StyleSectionTest, ClippingNeedsTwoObjectsOrAGroupOfTwo) {
    struct CASE {
        const char* name;
        int rects;        // selected rectangles
        int groupOf;      // a selected group of that many (0: none)
        bool enabled;
    } cases[] = {
        {"nothing", 0, 0, false},
        {"one object", 1, 0, false},
        {"group of one", 0, 1, false},
        {"group of two", 0, 2, true},
        {"two objects", 2, 0, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        Page().ClearSelection();
        // Squares at x 0 to 1 and 2 to 3, so two of them neither touch nor overlap.
        for (int i = 0; i < c.rects; ++i) AddRect(i * 2);
        if (c.groupOf > 0) {
            auto* group = new CQZ_MivoObjectGroup;
            for (int i = 0; i < c.groupOf; ++i) group->AddChild(undo_test::Rect(i, 3, i + 1, 4));
            EXPECT_TRUE(Page().AddObject(group, ADD_OBJECT_NONE, nullptr));
            // Only the group is selected, not its children, so a group of two enables the clipping
            // list although the selection holds one object.
            Selection().Add(group, false, false);
        }
        Reselect();
        EXPECT_EQ(IsWindowEnabled(section->clipList.window) != 0, c.enabled);
        // The style list needs just something selected: a group of one enables it while the
        // clipping list stays disabled.
        EXPECT_EQ(IsWindowEnabled(section->styleList.window) != 0, c.rects + c.groupOf > 0);
    }
}

// Moves the section into a bare popup window, so the pictures hold nothing of the main window
// around it.
TEST_F(StyleSectionTest, Pictures) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = u"StyleSectionHost";
    RegisterClassExW(&wc);
    HWND host = CreateWindowExW(0, u"StyleSectionHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                                300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(host, nullptr);
    HWND view = section->GetHwnd();
    HWND parent = GetParent(view);
    SetParent(view, host);
    // SWP_NOSIZE makes the zero width and height ignored; the section keeps its size and only
    // moves to the host's corner.
    SetWindowPos(view, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(view, SW_SHOW);
    Reselect();
    section_pictures::ExpectPictures(host, "style_section_empty");
    CQZ_MivoObject* shadowed = AddRect(1, 0);
    shadowed->SetStyle(STYLE_SHADOW, true);
    AddRect(3, 1);
    Reselect();
    section_pictures::ExpectPictures(host, "style_section_mixed");
    // Must come before DestroyWindow, which destroys child windows too and would take the section
    // away from the main window.
    SetParent(view, parent);
    DestroyWindow(host);
}

// An imported design set to "Cut only" from the side bar: the text's letters
// take the type with the shapes, and the cut takes them all.
TEST_F(StyleSectionTest, CutOnlyReachesTheLettersOfAnImportedText) {
    FONT_CACHE fonts;
    ASSERT_TRUE(EnumerateSystemFonts(fonts.allFonts));
    FONT_CACHE* saved = g_currentFontCache;
    // The global points at a local cache for the length of the test, so the saved pointer is put
    // back before the function ends.
    g_currentFontCache = &fonts;
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
        "<text x='10' y='40' font-size='24'>AB</text>"
        "<rect x='10' y='60' width='20' height='20' fill='red'/></svg>";
    CQZ_MivoObjectImporterSvg importer;
    CQZ_MivoObject* design = importer.ImportMemory(svg.c_str(), int(svg.size()), 0);
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(Page().AddObject(design, ADD_OBJECT_NONE, nullptr));
    std::vector<CQZ_MivoObject*> letters;
    std::vector<CQZ_MivoObject*> pending{design};
    // Walks the design with a stack of its own, so the text is found however deep the importer
    // nests it. The drawing has one text element, whose children are the letters A and B.
    while (!pending.empty()) {
        CQZ_MivoObject* o = pending.back();
        pending.pop_back();
        if (o->type == OBJECT_TYPE_TEXT) letters.assign(o->children.begin(), o->children.end());
        for (CQZ_MivoObject* child : o->children) pending.push_back(child);
    }
    ASSERT_EQ(letters.size(), 2u);
    Page().ClearSelection();
    Selection().Add(design, false, false);
    Reselect();
    // The row is looked up by its text, since its place depends on the entries listed; -1 remains
    // if there is no such entry.
    int row = -1;
    for (int i = 0; i < section->cutTypeList.GetCount(); ++i)
        if (Row(section->cutTypeList, i) == u"Cut only") row = i;
    ASSERT_GE(row, 0);
    Pick(section->cutTypeList, row);
    for (CQZ_MivoObject* letter : letters) EXPECT_EQ(CutType(letter), CUT_DRAW_TYPE_PRINTCUT_CUT);
    CQZ_MivoCutJobList list;
    list.LoadObjects(Page().document, &Page(), CUT_PATH_OPTIONS{});
    const std::vector<CQZ_MivoObject*>& cut = list.colorGroups.loadedObjects;
    // Two letters and the rectangle: the groups holding them are not loaded as objects of their
    // own.
    EXPECT_EQ(cut.size(), 3u);
    for (CQZ_MivoObject* letter : letters)
        EXPECT_NE(std::find(cut.begin(), cut.end(), letter), cut.end());
    g_currentFontCache = saved;
}

}  // namespace
