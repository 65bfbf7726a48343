// The sections that act rather than store: the zoom box and slider, the
// ruler's read-out, the arched-text changes as undo steps, and the check
// boxes and lists of the option sections.
#include <gtest/gtest.h>

#include "model/document/page_data.h"
#include "model/text/group_text_arch.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/headless/headless.h"
#include "resources/resource_ids.h"
#include "tests/tools/options/options_fixture.h"
#include "editing/selection/selection_set.h"
#include "tools/options/footer.h"
#include "tools/options/option_sections.h"
#include "tools/options/text_sections.h"
#include "tools/options/view_sections.h"
#include "support/user_locale.h"

namespace {

using namespace platform;
using tools_test::TextOf;

// Sets a control of a shown section and sends the notification a user's action would cause, then
// checks the preferences, the document, the selected object and the undo steps. Settings such as
// the eraser's shape go straight to the global preferences, while arch and node changes also act
// on the selection and are recorded as steps. The preferences and arch defaults are shared by the
// whole process, so the fixture copies those it changes and puts them back in its destructor.
// Setting a list or check box from code sends no notification, so Command has to follow it.
struct SectionFixture : tools_test::OptionsBarFixture {
    SectionFixture() : savedArch(DefaultArchSettings()) {
        for (int i = 0; i < 3; ++i) savedSpiral[i] = prefs.spiralValues[i];
        savedFlags[0] = prefs.erase_keep_closed;
        savedFlags[1] = prefs.crop_selection;
        savedShape = prefs.erase_shape;
    }
    ~SectionFixture() override {
        DefaultArchSettings() = savedArch;
        for (int i = 0; i < 3; ++i) prefs.spiralValues[i] = savedSpiral[i];
        prefs.erase_keep_closed = savedFlags[0];
        prefs.crop_selection = savedFlags[1];
        prefs.erase_shape = savedShape;
    }

    TEXT_ARCH_DEFAULTS savedArch;
    double savedSpiral[3];
    bool savedFlags[2];
    std::int32_t savedShape;
};

TEST_F(SectionFixture, ZoomBoxZoomsAboutTheCentreOfTheVisibleMat) {
    footer.ShowSection(FOOTER_SECTION_ZOOM);
    auto* zoom = dynamic_cast<CQZ_MivoFooterSectionUI_ToolZoom*>(footer.shownSection);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(TextOf(zoom->box.window), u"100 %");
    // Emptied so that the count below covers the commit alone: one typed value makes exactly one
    // zoom request.
    workspace.zoomRequests.clear();
    Commit(&zoom->box, u"250");
    ASSERT_EQ(workspace.zoomRequests.size(), 1u);
    // The box and the slider work in percent and the workspace in a factor, so 250 becomes 2.5.
    // The slider and the box's text must then follow the new zoom.
    EXPECT_DOUBLE_EQ(workspace.zoomRequests[0], 2.5);
    EXPECT_DOUBLE_EQ(document->viewZoom, 2.5);
    EXPECT_EQ(SendMessageW(zoom->slider.window, TBM_GETPOS, 0, 0), 250);
    EXPECT_EQ(TextOf(zoom->box.window), u"250 %");

    // The buttons send the main menu's zoom commands to the workspace.
    workspace.calls.clear();
    Command(res::IDC_FOOTER_ZOOM_FIT, BN_CLICKED);
    EXPECT_EQ(workspace.calls, std::vector<std::string>{"OnCommand 32879"});
}

TEST_F(SectionFixture, RulerReadsOutTheMeasuredLine) {
    // The texts as written in the "C" locale (a user's locale may write a
    // decimal comma).
    testing_support::UserLocale cLocale("C");
    footer.ShowSection(FOOTER_SECTION_RULER);
    auto* ruler = dynamic_cast<CQZ_MivoFooterSectionUI_ToolRuler*>(footer.shownSection);
    ASSERT_NE(ruler, nullptr);
    struct Case {
        std::int32_t unit;
        double x1, y1, x2, y2;
        const char16_t* position;
        const char16_t* size;
        const char16_t* distance;
        const char16_t* angle;
    };
    // The points are in inches: in millimetres (1, 2) reads 25.40, 50.80. The position is the
    // first point, the size has no sign, and the angle keeps the direction from the first point to
    // the second: a line going left gives 180, one towards smaller y gives -90.
    const Case cases[] = {
        {0, 0, 0, 1, 1, u"0.00, 0.00 in.", u"1.00 x 1.00 in.", u"1.41 in.", u"45.00"},
        {1, 1, 2, 0, 2, u"25.40, 50.80 mm", u"25.40 x 0.00 mm", u"25.40 mm", u"180.00"},
        {2, 0, 1, 0, 0, u"0.00, 2.54 cm", u"0.00 x 2.54 cm", u"2.54 cm", u"-90.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        // The unit is changed while the section is already shown, so each measurement has to use
        // the document's current unit.
        document->displayUnits = c.unit;
        ruler->ShowMeasurement(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(TextOf(ruler->readouts[0].window), c.position);
        EXPECT_EQ(TextOf(ruler->readouts[1].window), c.size);
        EXPECT_EQ(TextOf(ruler->readouts[2].window), c.distance);
        EXPECT_EQ(TextOf(ruler->readouts[3].window), c.angle);
    }
}

TEST_F(SectionFixture, ArchChangesAreOneUndoStepOnlyWhenTheyChangeSomething) {
    footer.ShowSection(FOOTER_SECTION_TEXT_ARCH);
    auto* arch = dynamic_cast<CQZ_MivoFooterSectionUI_ToolTextArch*>(footer.shownSection);
    ASSERT_NE(arch, nullptr);

    // "Inside" without an arched text: the default only.
    arch->positionList.SetCurSel(1);
    // SetCurSel only moves the list's choice; the section acts on the selection-change command.
    Command(res::IDC_FOOTER_ARCH_POSITION, CBN_SELCHANGE);
    EXPECT_EQ(DefaultArchSettings().type, 1);
    EXPECT_TRUE(workspace.steps.empty());

    // Made with a radius of 2.0, which the box must show once the selection is passed to the
    // section.
    auto* text = new CQZ_MivoObjectGroupTextArch(2.0, 0);
    ASSERT_TRUE(page->AddObject(text, ADD_OBJECT_NONE, nullptr));
    Selection()->SelectOnly(text);
    footer.ShowSelection(Selection());
    EXPECT_EQ(TextOf(arch->radiusBox.window), u"2.000 in");

    // Kept so that the refused 0 can be shown to leave the default alone as well as the text.
    const double defaultRadius = DefaultArchSettings().radius;
    Commit(&arch->radiusBox, u"0");  // refused
    EXPECT_DOUBLE_EQ(text->archRadius, 2.0);
    EXPECT_DOUBLE_EQ(DefaultArchSettings().radius, defaultRadius);
    EXPECT_TRUE(workspace.steps.empty());

    Commit(&arch->radiusBox, u"3");
    // With an arched text selected, a good radius goes to the text and to the default for later
    // ones, and the two together make a single step.
    EXPECT_DOUBLE_EQ(text->archRadius, 3.0);
    EXPECT_DOUBLE_EQ(DefaultArchSettings().radius, 3.0);
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Arch Radius"});
}

TEST_F(SectionFixture, SpiralValuesOutsideTheirChecksAreShownAgain) {
    footer.ShowSection(FOOTER_SECTION_SPIRAL);
    auto* spiral = dynamic_cast<CQZ_MivoFooterOptionSection*>(footer.shownSection);
    ASSERT_NE(spiral, nullptr);
    // Known starting values, so that a refused entry has something definite to fall back to. Index
    // 0 holds the turns and index 2 the inner radius.
    prefs.spiralValues[0] = 3;
    prefs.spiralValues[2] = 0;
    struct Case {
        std::uint32_t item;
        const char16_t* typed;
        int index;
        double stored;
    };
    const Case cases[] = {
        {res::IDC_FOOTER_SPIRAL_TURNS, u"0", 0, 3},      // turns above 0
        {res::IDC_FOOTER_SPIRAL_TURNS, u"4.5", 0, 4.5},
        {res::IDC_FOOTER_SPIRAL_INNER_RADIUS, u"-1", 2, 0},  // radius 0 or above
        {res::IDC_FOOTER_SPIRAL_INNER_RADIUS, u"0", 2, 0},
        {res::IDC_FOOTER_SPIRAL_INNER_RADIUS, u"0.5", 2, 0.5},
        {res::IDC_FOOTER_SPIRAL_TURNS, u"", 0, 4.5},     // an empty box does nothing
    };
    // The order matters: the 4.5 stored by the second case is what the last one expects to find
    // after committing an empty box.
    for (const Case& c : cases) {
        // Traced by index, because a typed text may be empty and would not name the case.
        SCOPED_TRACE(static_cast<int>(&c - cases));
        Commit(spiral->Box(c.item), c.typed);
        EXPECT_DOUBLE_EQ(prefs.spiralValues[c.index], c.stored);
    }
}

TEST_F(SectionFixture, CheckBoxesAndListsStoreAtOnce) {
    footer.ShowSection(FOOTER_SECTION_ERASE);
    auto* eraser = dynamic_cast<CQZ_MivoFooterOptionSection*>(footer.shownSection);
    ASSERT_NE(eraser, nullptr);
    // Each preference is first set to the opposite of what the control will store, so the check
    // cannot pass on a value left from before.
    prefs.erase_keep_closed = true;
    SendMessageW(eraser->Check(res::IDC_FOOTER_ERASER_KEEP_CLOSED)->window, BM_SETCHECK,
                 BST_UNCHECKED, 0);
    Command(res::IDC_FOOTER_ERASER_KEEP_CLOSED, BN_CLICKED);
    EXPECT_FALSE(prefs.erase_keep_closed);

    prefs.erase_shape = 0;
    // The list already shows the new choice when the drop-down command arrives, yet the preference
    // stays 0 until the selection-change command.
    eraser->List(res::IDC_FOOTER_ERASER_SHAPE)->SetCurSel(1);
    Command(res::IDC_FOOTER_ERASER_SHAPE, CBN_DROPDOWN);  // not a selection change
    EXPECT_EQ(prefs.erase_shape, 0);
    Command(res::IDC_FOOTER_ERASER_SHAPE, CBN_SELCHANGE);
    EXPECT_EQ(prefs.erase_shape, 1);

    footer.ShowSection(FOOTER_SECTION_CROP);
    auto* crop = dynamic_cast<CQZ_MivoFooterOptionSection*>(footer.shownSection);
    ASSERT_NE(crop, nullptr);
    prefs.crop_selection = false;
    SendMessageW(crop->Check(res::IDC_FOOTER_CROP_SELECTION)->window, BM_SETCHECK, BST_CHECKED, 0);
    Command(res::IDC_FOOTER_CROP_SELECTION, BN_CLICKED);
    EXPECT_TRUE(prefs.crop_selection);
}

}  // namespace

namespace {

TEST_F(SectionFixture, NodeButtonsConvertTheSelectedNodesAsOneStep) {
    CQZ_MivoObject* shape = AddRect(1, 1, 3, 2);
    Selection()->SelectOnly(shape);
    // Selects several nodes at once, so the single step below shows that the whole selection is
    // converted together and not node by node.
    Selection()->SelectAllNodes();
    footer.ShowSection(FOOTER_SECTION_ARROW_NODE);
    Command(res::IDC_FOOTER_NODE_SMOOTH, BN_CLICKED);
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Convert node to smooth"});
    // No node is selected again in between: the selection has to outlast the first conversion for
    // the second to make its step.
    Command(res::IDC_FOOTER_NODE_CORNER, BN_CLICKED);
    EXPECT_EQ(workspace.steps,
              (std::vector<std::string>{"Convert node to smooth", "Convert node to corner"}));
    // Without selected nodes nothing changes: no step.
    Selection()->nodeSelection.ClearSelection();
    Command(res::IDC_FOOTER_NODE_CUSP, BN_CLICKED);
    EXPECT_EQ(workspace.steps.size(), 2u);
}

}  // namespace
