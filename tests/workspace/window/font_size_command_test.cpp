// Text > Size: the size of new text and of the selected texts, one undo
// step "Font size" when a text changed and none otherwise.
#include <gtest/gtest.h>

#include "editing/undo/undo_action.h"
#include "model/document/data_list.h"
#include "model/text/glyph_attributes.h"
#include "model/text/group_text.h"
#include "model/text/group_text_arch.h"
#include "tools/options/footer.h"
#include "tools/options/text_sections.h"
#include "tests/editing/selection/selection_test_support.h"
#include "tests/workspace/window/recording_workspace.h"

using namespace workspace_test;
using selection_test::Rect;

namespace {

// Replaces the window of the base fixture with one that also records the undo calls. Everything a
// command does can then be compared as one string, read with Take().
class FontSizeTest : public WorkspaceTest {
protected:
    // The undo glue of the edit protocol, recording what it is given.
    class UndoRecorder : public workspace_test::RecordingWorkspace {
    public:
        // Returns a real action and not null, since the command may go on to work with it. Its
        // folder lies in the test's temporary directory.
        std::unique_ptr<CQZ_UndoAction_Mivo> CreateUndoAction(const CQZ_String& name,
                                                              std::int32_t kind) override {
            Record("CreateUndoAction", Arg(name), Arg(kind));
            return std::make_unique<CQZ_UndoAction_Mivo>(GetCurrentDocument(), name, undoFolder,
                                                         kind);
        }
        // Takes ownership and lets the action go at the end of the call. The tests need to know
        // only that it arrived, which shows as "ptr" in the record.
        void AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action) override {
            Record("AddUndoAction", Arg(action.get()));
        }
        CQZ_FilePath undoFolder;
    };

    void SetUp() override {
        WorkspaceTest::SetUp();
        // The first window is destroyed before the second is created, so the two never exist side
        // by side.
        window.reset();
        auto recorder = std::make_unique<UndoRecorder>();
        recorder->undoFolder = CQZ_FilePath(temp_.path().u16string());
        recorder->CreateModeless(platform::MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
        // Moved in last, because undoFolder is a member of the recorder's own class and is set
        // through the recorder pointer.
        window = std::move(recorder);
        ASSERT_NE(window->GetHwnd(), nullptr);
        // Creating the window may leave calls in the record, and the tests compare the whole of
        // it.
        window->calls.clear();
        DefaultGlyphAttributes().fontSize = 1.0;
    }
};

TEST_F(FontSizeTest, SizesOneToTenSetTheSizeOfNewText) {
    // The rows follow size = id - 33029: 33030 gives 1, 33032 gives 3 and 33039 gives 10. The id
    // 33025 lies outside the range and must leave the 0.5 set before each case.
    struct Case {
        std::uint32_t id;
        double size;  // 0: not a size
    };
    const Case cases[] = {{33030, 1}, {33032, 3}, {33039, 10}, {33025, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        DefaultGlyphAttributes().fontSize = 0.5;
        // The qualified name calls this class's own version of the command directly, past any
        // override in a recording class.
        window->CQZ_MivoWorkspaceDialog::SetFontSizeCommand(c.id);
        EXPECT_EQ(DefaultGlyphAttributes().fontSize, c.size > 0 ? c.size : 0.5);
        // Without a document nothing else happens.
        EXPECT_EQ(window->Take(), "RefreshFontSizeDisplay");
    }
}

TEST_F(FontSizeTest, ATextChangedIsOneUndoStepShapesAloneMakeNone) {
    auto* text = new CQZ_MivoObjectGroupText;
    NewDocument(1, {text}, {text});
    window->CQZ_MivoWorkspaceDialog::SetFontSizeCommand(33032);
    EXPECT_EQ(
        window->Take(),
        "CreateUndoAction(Font size,0) AddUndoAction(ptr) RedrawMat(0) RefreshFontSizeDisplay");

    CQZ_MivoObject* a = Rect(0, 0, 1, 1);
    CQZ_MivoObject* b = Rect(2, 0, 3, 1);
    NewDocument(1, {a, b}, {a, b});
    window->CQZ_MivoWorkspaceDialog::SetFontSizeCommand(33032);
    // The action is created before it is known whether a text will change. With shapes alone it is
    // dropped: AddUndoAction is missing from the record, so no undo step is left behind.
    EXPECT_EQ(window->Take(), "CreateUndoAction(Font size,0) RedrawMat(0) RefreshFontSizeDisplay");
}

// After a size change the side bar's sections update and the options bar's
// text section reads the selected text again.
TEST_F(FontSizeTest, TheSizeDisplayRefreshesTheSectionsAndTheTextOptions) {
    ASSERT_TRUE(window->footer);
    window->footer->ShowSection(FOOTER_SECTION_TEXT_ARCH);
    auto* arch = dynamic_cast<CQZ_MivoFooterSectionUI_ToolTextArch*>(window->footer->shownSection);
    ASSERT_NE(arch, nullptr);
    ASSERT_NE(arch->radiusBox.window, nullptr);
    // Emptied first, so that the text found at the end can only come from the refresh.
    platform::SetWindowTextW(arch->radiusBox.window, u"");
    auto* text = new CQZ_MivoObjectGroupTextArch(2.0, 0);
    NewDocument(1, {text}, {text});
    window->calls.clear();
    window->CQZ_MivoWorkspaceDialog::RefreshFontSizeDisplay();
    EXPECT_EQ(window->Take(), "UpdatePropertySections");
    char16_t shown[32] = {};
    platform::GetWindowTextW(arch->radiusBox.window, shown, 32);
    // The radius 2.0 given to the arch text above, shown with three decimals and its unit.
    EXPECT_EQ(std::u16string(shown), u"2.000 in");
}

}  // namespace
