// The tool palette and the options bar in the real main window: a press on a
// palette button makes its tool the view's, choosing a tool presses its
// button and shows its options section; the shape operations are installed
// for the window's life.
#include <gtest/gtest.h>

#include "model/services/model_services.h"
#include "platform/winsys/controls/scroll_bar_messages.h"
#include "support/headless_pointer.h"
#include "tests/workspace/window/workspace_fixture.h"
#include "tools/options/footer.h"
#include "tools/options/view_sections.h"
#include "tools/palette/tools_palette.h"
#include "tools/shapeops/shape_services.h"
#include "workspace/bars/quick_bar.h"
#include "workspace/window/workspace_tool_host.h"

namespace {

using namespace platform;

class ToolBarsTest : public WorkspaceWindowTest {
protected:
    CQZ_MivoToolsPanel& Palette() { return *window_->toolPalette; }
    CQZ_MivoFooterUI4& Footer() { return *window_->footer; }
    std::int32_t CurrentTool() { return window_->GetCurrentDocument()->toolData.toolType; }
};

TEST_F(ToolBarsTest, ThePaletteAndTheBarTakeTheirPlaceholdersPlaces) {
    RecordingWorkspace& window = Create();
    ASSERT_TRUE(window.toolPalette);
    ASSERT_TRUE(window.footer);
    struct CASE {
        int itemId;
        HWND made;
    } cases[] = {
        {res::IDC_WORKSPACE_TOOLS, Palette().GetHwnd()},
        {res::IDC_WORKSPACE_FOOTER, Footer().GetHwnd()},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.itemId);
        ASSERT_NE(c.made, nullptr);
        // The layout, the bars and the welcome screen find it by the item id.
        EXPECT_EQ(GetDlgItem(window.GetHwnd(), c.itemId), c.made);
        EXPECT_EQ(GetParent(c.made), window.GetHwnd());
        EXPECT_TRUE(IsWindowVisible(c.made));
        const RECT r = ChildRect(c.made);
        EXPECT_GT(r.right - r.left, 0);
        EXPECT_GT(r.bottom - r.top, 0);
    }
    // The palette runs down the left edge, the bar lies right of it.
    EXPECT_EQ(ChildRect(Palette().GetHwnd()).left, 0);
    EXPECT_GE(ChildRect(Footer().GetHwnd()).left, ChildRect(Palette().GetHwnd()).right);
}

// The options bar lies under the quick bar, above the project bar and the
// mat, as high as its sections' controls need, and keeps its place and
// height when the window grows or the status bar goes.
TEST_F(ToolBarsTest, TheOptionsBarLiesUnderTheQuickBarAndHoldsItsSectionsControls) {
    RecordingWorkspace& window = Create();
    ASSERT_NE(OpenDocument(12000, 12000, 0), nullptr);
    ASSERT_TRUE(window.quickBar && window.footer);
    const RECT quick = ChildRect(window.quickBar->GetHwnd());
    const RECT bar = ChildRect(Footer().GetHwnd());
    EXPECT_EQ(bar.top, quick.bottom);
    EXPECT_EQ(bar.left, ChildRect(Palette().GetHwnd()).right);
    EXPECT_LE(bar.bottom, ItemRect(res::IDC_WORKSPACE_PROJECT_BAR).top);
    EXPECT_LE(bar.bottom, ItemRect(res::IDC_WORKSPACE_MAT).top);
    EXPECT_GE(bar.right, ItemRect(res::IDC_WORKSPACE_VSCROLL).right);
    // Every control of the node, zoom and star sections lies inside the bar.
    for (std::int32_t toolId :
         {std::int32_t{TOOL_TYPE_ARROW_NODE}, std::int32_t{TOOL_TYPE_ZOOM}, 23}) {
        SCOPED_TRACE(toolId);
        window.SetCurrentTool(toolId, false);
        ASSERT_NE(Footer().shownSection, nullptr);
        HWND section = Footer().shownSection->GetHwnd();
        EXPECT_TRUE(SameRect(ChildRect(section), bar));
        int controls = 0;
        for (HWND child = GetWindow(section, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT), ++controls) {
            const RECT r = ChildRect(child);
            SCOPED_TRACE(GetDlgCtrlID(child));
            EXPECT_GE(r.top, bar.top);
            EXPECT_LE(r.bottom, bar.bottom);
        }
        EXPECT_GT(controls, 0);
    }
    RECT outer{};
    GetWindowRect(window.GetHwnd(), &outer);
    MoveWindow(window.GetHwnd(), outer.left, outer.top, outer.right - outer.left + 80,
               outer.bottom - outer.top + 60, 1);
    headless::PumpMessages();
    window.ToggleStatusBar();
    const RECT after = ChildRect(Footer().GetHwnd());
    EXPECT_EQ(after.top, bar.top);
    EXPECT_EQ(after.bottom, bar.bottom);
    EXPECT_EQ(after.right, bar.right + 80);
    window.ToggleStatusBar();
}

TEST_F(ToolBarsTest, APaletteButtonPressMakesItsToolTheViews) {
    RecordingWorkspace& window = Create();
    ASSERT_NE(OpenDocument(12000, 12000, 0), nullptr);
    struct CASE {
        int member;
        std::int32_t toolId;
    } cases[] = {
        {5, TOOL_TYPE_HAND},
        {3, TOOL_TYPE_ZOOM},
        {6, TOOL_TYPE_DRAW_BEZIER},
        {9, 13},
        {12, 16},
        {13, 15},
        {18, 21},
        {0, TOOL_TYPE_ARROW},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.member);
        CQZ_MivoToolsButton* button = Palette().GetButton(c.member);
        ASSERT_NE(button->window, nullptr);
        headless::Click(button->window, 5, 5);
        headless::PumpMessages();
        EXPECT_EQ(CurrentTool(), c.toolId);
        EXPECT_EQ(window.matView.toolType, c.toolId);
        EXPECT_EQ(window.matView.currentTool, window.matView.GetToolByType(c.toolId));
        EXPECT_NE(window.matView.currentTool, nullptr);
        EXPECT_EQ(Palette().pressedButton, button);
        EXPECT_EQ(Footer().shownId, FooterSectionForTool(c.toolId));
    }
}

TEST_F(ToolBarsTest, ChoosingAToolPressesItsButtonAndShowsItsSection) {
    RecordingWorkspace& window = Create();
    ASSERT_NE(OpenDocument(12000, 12000, 0), nullptr);
    struct CASE {
        std::int32_t toolId;
        int member;
        std::int32_t section;  // the section shown afterwards
    } cases[] = {
        {TOOL_TYPE_ZOOM, 3, FOOTER_SECTION_ZOOM},
        // The zoom-out tool leaves the zoom section in the bar.
        {TOOL_TYPE_ZOOM_OUT, 4, FOOTER_SECTION_ZOOM},
        {TOOL_TYPE_TEXT, 2, FOOTER_SECTION_TEXT},
        // So does the vertical type tool with the text section.
        {TOOL_TYPE_TEXT_VERT, 2, FOOTER_SECTION_TEXT},
        {4, 2, FOOTER_SECTION_TEXT_PATH},
        {29, 2, FOOTER_SECTION_TEXT_ARCH},
        {20, 16, FOOTER_SECTION_CROP},
        {27, 18, FOOTER_SECTION_POLYGON},
        {28, 17, FOOTER_SECTION_STENCIL},
        // Ids without a section of their own change nothing in the bar.
        {12, 0, FOOTER_SECTION_STENCIL},
        {TOOL_TYPE_ARROW, 0, FOOTER_SECTION_ARROW},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.toolId);
        window.SetCurrentTool(c.toolId, false);
        EXPECT_EQ(Palette().pressedButton, Palette().GetButton(c.member));
        EXPECT_TRUE(Palette().GetButton(c.member)->IsPressed());
        EXPECT_EQ(Footer().shownId, c.section);
        CQZ_MivoFooterSectionUI* shown = Footer().shownSection;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown, Footer().SectionFor(c.section));
        EXPECT_EQ(GetParent(shown->GetHwnd()), Footer().GetHwnd());
    }
}

// A zoom from anywhere shows in the zoom section's percent box.
TEST_F(ToolBarsTest, TheZoomSectionFollowsTheDocumentsZoom) {
    RecordingWorkspace& window = Create();
    ASSERT_NE(OpenDocument(12000, 12000, 0), nullptr);
    window.SetCurrentTool(TOOL_TYPE_ZOOM, false);
    auto* section = dynamic_cast<CQZ_MivoFooterSectionUI_ToolZoom*>(Footer().shownSection);
    ASSERT_NE(section, nullptr);
    struct CASE {
        double zoom;
        const char16_t* shown;
    } cases[] = {{2.5, u"250 %"}, {0.5, u"50 %"}, {150.0, u"50 %"}};  // 150: refused
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.zoom);
        window.toolHost->SetZoomAt(c.zoom, 1.0, 1.0);
        char16_t text[32] = {};
        GetWindowTextW(section->box.window, text, 32);
        EXPECT_EQ(std::u16string(text), c.shown);
    }
}

// The scroll bars' events move the bar and the mat view with it, within the
// bar's range.
TEST_F(ToolBarsTest, TheScrollBarsScrollTheMat) {
    RecordingWorkspace& window = Create();
    ASSERT_NE(OpenDocument(12000, 12000, 0), nullptr);
    HWND horizontal = GetDlgItem(window.GetHwnd(), res::IDC_WORKSPACE_HSCROLL);
    HWND vertical = GetDlgItem(window.GetHwnd(), res::IDC_WORKSPACE_VSCROLL);
    ASSERT_NE(horizontal, nullptr);
    ASSERT_NE(vertical, nullptr);
    const int pageX = window.matView.clientWidth, pageY = window.matView.clientHeight;
    ASSERT_GT(pageX, 16);
    ASSERT_GT(pageY, 16);
    const int rangeX = 3 * pageX, rangeY = 3 * pageY;
    struct CASE {
        const char* name;
        bool vertical;
        int code, position;
        int expected;  // the position afterwards
    } cases[] = {
        {"thumb", false, SB_THUMBTRACK, 100, 100},
        {"line right", false, SB_LINEDOWN, 0, 116},
        {"line left", false, SB_LINEUP, 0, 100},
        {"page right", false, SB_PAGEDOWN, 0, 100 + pageX},
        {"page left", false, SB_PAGEUP, 0, 100},
        {"left again, kept at the start", false, SB_PAGEUP, 0, 0},
        {"end", false, SB_BOTTOM, 0, rangeX},
        {"past the end", false, SB_LINEDOWN, 0, rangeX},
        {"end of a scroll", false, SB_ENDSCROLL, 0, rangeX},
        {"start", false, SB_TOP, 0, 0},
        {"vertical thumb", true, SB_THUMBPOSITION, 40, 40},
        {"vertical page down", true, SB_PAGEDOWN, 0, 40 + pageY},
        {"vertical end", true, SB_BOTTOM, 0, rangeY},
    };
    window.SetScrollRanges(rangeX, rangeY);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HWND bar = c.vertical ? vertical : horizontal;
        SendMessageW(window.GetHwnd(), c.vertical ? WM_VSCROLL : WM_HSCROLL,
                     static_cast<WPARAM>((c.position << 16) | c.code),
                     reinterpret_cast<LPARAM>(bar));
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.expected);
        EXPECT_EQ(c.vertical ? window.matView.scrollY : window.matView.scrollX, c.expected);
    }
}

// A ruler drag on the mat reads out in the bar's ruler section, and the
// values stay after the release.
TEST_F(ToolBarsTest, TheRulersLineReadsOutInTheOptionsBar) {
    RecordingWorkspace& window = Create();
    ASSERT_NE(OpenDocument(12000, 12000, 0), nullptr);
    window.SetCurrentTool(TOOL_TYPE_RULER, false);
    ASSERT_EQ(Footer().shownId, FOOTER_SECTION_RULER);
    auto* ruler = dynamic_cast<CQZ_MivoFooterSectionUI_ToolRuler*>(Footer().shownSection);
    ASSERT_NE(ruler, nullptr);
    const HWND distance = ruler->readouts[2].window;
    ASSERT_NE(distance, nullptr);
    auto text = [](HWND readout) {
        char16_t buffer[64] = {};
        GetWindowTextW(readout, buffer, 64);
        return std::u16string(buffer);
    };
    EXPECT_EQ(text(distance), u"");
    // One inch to the right on the mat.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    window.matView.DocumentToView(1, 1, x0, y0);
    window.matView.DocumentToView(2, 1, x1, y1);
    testing_support::HeadlessPointer pointer;
    pointer.pointerWindow = window.matView.GetHwnd();
    pointer.Drag(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                 static_cast<int>(y1));
    const std::u16string shown = text(distance);
    EXPECT_NE(shown, u"");
    EXPECT_NE(shown.find(u"in."), std::u16string::npos) << std::string(shown.begin(), shown.end());
    EXPECT_EQ(text(ruler->readouts[3].window), u"0.00");
}

TEST_F(ToolBarsTest, WithoutADocumentThePaletteKeepsItsButton) {
    RecordingWorkspace& window = Create();
    CQZ_MivoToolsButton* before = Palette().pressedButton;
    const std::int32_t shown = Footer().shownId;
    window.SetCurrentTool(TOOL_TYPE_HAND, false);
    EXPECT_EQ(Palette().pressedButton, before);
    EXPECT_EQ(Footer().shownId, shown);
}

TEST_F(ToolBarsTest, TheShapeOperationsAreInstalledForTheWindowsLife) {
    const MODEL_SERVICES before = ModelServices();
    RecordingWorkspace& window = Create();
    ASSERT_TRUE(window.shapeServices);
    EXPECT_EQ(ModelServices().booleanOperationFactory, &window.shapeServices->booleanOperations);
    EXPECT_EQ(ModelServices().bitmapTracer, &window.shapeServices->tracer);
    EXPECT_EQ(ModelServices().curveFitter, &window.shapeServices->fitter);
    window_.reset();
    // None of them is left pointing into the window that went.
    EXPECT_EQ(ModelServices().booleanOperationFactory, nullptr);
    EXPECT_EQ(ModelServices().bitmapTracer, nullptr);
    EXPECT_EQ(ModelServices().curveFitter, nullptr);
    InstallModelServices(before);
}

}  // namespace
