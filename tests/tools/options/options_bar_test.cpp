// The options bar on a real mat view: the section of each tool, lengths in
// the document unit, refused values, the star slider that has the tool
// re-read its options, and the refused start offset.
#include <gtest/gtest.h>

#include <typeinfo>

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "resources/resource_ids.h"
#include "tests/tools/options/options_fixture.h"
#include "tools/base/tool_base.h"
#include "tools/options/footer.h"
#include "tools/options/option_sections.h"
#include "tools/options/text_sections.h"

namespace {

using namespace platform;
using tools_test::TextOf;

// A tool that counts the times it re-reads its options.
struct RecordingTool : CQZ_MivoTool {
    using CQZ_MivoTool::CQZ_MivoTool;
    // Overrides the tool's hook for changed options, so a test can tell both that it was called
    // and how many times.
    void ApplyOptions() override { ++applied; }
    int applied = 0;
};

struct OptionsFixture : tools_test::OptionsBarFixture {
    // The preferences are global and outlive the test, so the two values changed here are kept and
    // written back by the destructor. prefs is a member of the base fixture and is ready before
    // these initialisers run.
    OptionsFixture() : saved(prefs.brush_thick), savedStar(prefs.shape_star_radius) {}
    ~OptionsFixture() override {
        prefs.brush_thick = saved;
        prefs.shape_star_radius = savedStar;
    }
    // Gives null when the shown section is of another type, which is why the callers assert on the
    // result before using it.
    template <class Section>
    Section* Shown() {
        return dynamic_cast<Section*>(footer.shownSection);
    }

    double saved, savedStar;
};

TEST_F(OptionsFixture, EachToolShowsItsSection) {
    struct Case {
        std::int32_t tool;
        const std::type_info& section;
    };
    // Pairs a tool number with the exact class of its section. typeid compares the dynamic type,
    // so a tool listed with the plain base section fails if a derived section shows up.
    const Case cases[] = {
        {0, typeid(CQZ_MivoFooterSectionUI4_ToolArrow)},
        {16, typeid(CQZ_MivoFooterSectionUI_ToolBrush)},
        {17, typeid(CQZ_MivoFooterSectionUI_ToolErase)},
        {14, typeid(CQZ_MivoFooterSectionUI_ToolFreehand)},
        {13, typeid(CQZ_MivoFooterSectionUI_ToolEyeDropper)},
        {26, typeid(CQZ_MivoFooterSectionUI_ToolShapeRoundRect)},
        {23, typeid(CQZ_MivoFooterSectionUI_ToolShapeStar)},
        {27, typeid(CQZ_MivoFooterSectionUI_ToolShapePolygon)},
        {30, typeid(CQZ_MivoFooterSectionUI_ToolShapeSpiral)},
        {28, typeid(CQZ_MivoFooterSectionUI_ToolStencilBridge)},
        {20, typeid(CQZ_MivoFooterSectionUI_ToolCrop)},
        {29, typeid(CQZ_MivoFooterSectionUI_ToolTextArch)},
        {4, typeid(CQZ_MivoFooterSectionUI_ToolTextPath)},
        // The tools without options show the empty grey section.
        {21, typeid(CQZ_MivoFooterSectionUI)},
        {8, typeid(CQZ_MivoFooterSectionUI)},
        {2, typeid(CQZ_MivoFooterSectionUI)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        footer.ShowSection(FooterSectionForTool(c.tool));
        // Has to stop the test here: typeid on a dereferenced null pointer throws.
        ASSERT_NE(footer.shownSection, nullptr);
        EXPECT_EQ(typeid(*footer.shownSection), c.section);
        EXPECT_TRUE(IsWindowVisible(footer.shownSection->GetHwnd()));
        EXPECT_EQ(GetParent(footer.shownSection->GetHwnd()), footer.GetHwnd());
    }
    // Vertical text and zoom out leave the section shown.
    EXPECT_EQ(FooterSectionForTool(3), -1);
    EXPECT_EQ(FooterSectionForTool(7), -1);
}

TEST_F(OptionsFixture, BrushSizeIsShownAndTakenInTheDocumentUnit) {
    prefs.brush_thick = 0.25;
    // Set before the section is shown, so that the box is filled in millimetres. The preference
    // stays in inches: 0.25 * 25.4 gives 6.350.
    document->displayUnits = 1;  // millimetres
    footer.ShowSection(FOOTER_SECTION_BRUSH);
    auto* brush = Shown<CQZ_MivoFooterSectionUI_ToolBrush>();
    ASSERT_NE(brush, nullptr);
    CQZ_ControlEditBox* box = brush->Box(res::IDC_FOOTER_BRUSH_SIZE);
    EXPECT_EQ(TextOf(box->window), u"6.350 mm");
    struct Case {
        const char16_t* typed;
        double stored;
        const char16_t* shown;
    };
    const Case cases[] = {
        {u"12.7", 0.5, u"12.700 mm"},  // taken and shown in the box's form
        {u"-1", 0.5, u"12.700 mm"},    // refused: the stored size again
        {u"0", 0.5, u"12.700 mm"},
        {u"1 in", 1.0, u"25.400 mm"},  // another unit typed
    };
    // The cases build on each other. The first stores 12.7 / 25.4 = 0.5, and the two refused
    // entries must leave that 0.5 in place; "1 in" overrides the document unit and stores 1.0.
    for (const Case& c : cases) {
        // Narrows the typed text one character at a time for the trace, which works because the
        // texts are plain ASCII.
        SCOPED_TRACE(std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)));
        Commit(box, c.typed);
        EXPECT_DOUBLE_EQ(prefs.brush_thick, c.stored);
        EXPECT_EQ(TextOf(box->window), c.shown);
    }
}

TEST_F(OptionsFixture, StarSliderAt40RebuildsTheStar) {
    RecordingTool star(&view, &workspace, nullptr);
    // The recording tool stands in as the view's current tool, the one that the slider has to
    // reach.
    view.currentTool = &star;
    prefs.shape_star_radius = 0.5;
    footer.ShowSection(FOOTER_SECTION_STAR);
    auto* section = Shown<CQZ_MivoFooterSectionUI_ToolShapeStar>();
    ASSERT_NE(section, nullptr);
    // The slider counts in percent of the stored ratio, so 0.5 shows as 50 and position 40 stores
    // 0.4.
    EXPECT_EQ(SendMessageW(section->slider.window, TBM_GETPOS, 0, 0), 50);
    SendMessageW(section->slider.window, TBM_SETPOS, true, 40);
    // TBM_SETPOS moves the thumb without telling the parent, so the scroll message of a real drag
    // is sent by hand.
    SendMessageW(section->GetHwnd(), WM_HSCROLL, TB_THUMBPOSITION,
                 reinterpret_cast<LPARAM>(section->slider.window));
    headless::PumpMessages();
    EXPECT_DOUBLE_EQ(prefs.shape_star_radius, 0.4);
    // Only the number is compared; what follows it in the box is left open.
    EXPECT_EQ(TextOf(section->Box(res::IDC_FOOTER_STAR_PERCENT)->window).substr(0, 5), u"40.00");
    EXPECT_EQ(star.applied, 1);
    // The tool is a local, so the view must let go of it before it is destroyed.
    view.currentTool = nullptr;
}

TEST_F(OptionsFixture, AStartOffsetWithoutATextOnAPathBringsUpInvalidInput) {
    footer.ShowSection(FOOTER_SECTION_TEXT_PATH);
    auto* section = Shown<CQZ_MivoFooterSectionUI_ToolTextPath>();
    ASSERT_NE(section, nullptr);
    std::u16string caption;
    // Installed before the commit, because the message box holds up the call until it is closed.
    // The handler notes the caption and presses Return to close it. With no box shown the caption
    // would stay empty and the check fail.
    headless::SetModalHandler([&](HWND shown) {
        caption = TextOf(shown);
        headless::PressKey(VK_RETURN);
    });
    const std::size_t undoSteps = workspace.steps.size();
    Commit(&section->offsetBox, u"1");
    EXPECT_EQ(caption, u"Invalid Input");
    EXPECT_EQ(workspace.steps.size(), undoSteps);
}

TEST_F(OptionsFixture, ChoosingTheSameSectionAgainKeepsWhatWasTyped) {
    footer.ShowSection(FOOTER_SECTION_BRUSH);
    auto* brush = Shown<CQZ_MivoFooterSectionUI_ToolBrush>();
    ASSERT_NE(brush, nullptr);
    // Set without a commit and not a valid size, so the text survives only if showing the same
    // section again does not refill its boxes.
    SetWindowTextW(brush->Box(res::IDC_FOOTER_BRUSH_SIZE)->window, u"typed");
    footer.ShowSection(FOOTER_SECTION_BRUSH);
    EXPECT_EQ(TextOf(brush->Box(res::IDC_FOOTER_BRUSH_SIZE)->window), u"typed");
}

}  // namespace
