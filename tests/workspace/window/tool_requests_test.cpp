// The tools' requests that edit the page, through the real main window and
// its undo history: the empty text the selection tool removes, the
// eyedropper's fill and stroke picks, and the error box.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "editing/undo/undo_manager.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/prefs_load_save.h"
#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "model/object/object_counters.h"
#include "model/object/style_record.h"
#include "model/text/glyph_attributes.h"
#include "model/text/group_text.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "support/env_guard.h"
#include "support/file_path_of.h"
#include "support/installed_fonts.h"
#include "support/temp_dir.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/workspace/window/workspace_fixture.h"
#include "tools/base/tool_workspace.h"
#include "tools/pick/eyedropper_tool.h"
#include "workspace/startup/document_services.h"
#include "workspace/window/document_undo.h"
#include "workspace/window/workspace_dialog5.h"
#include "workspace/window/workspace_tool_host.h"

using namespace platform;
using testing_support::TempDir;

namespace {

// A colour from 0x00BBGGRR.
CQZ_Color ColorOf(std::uint32_t bgr) {
    CQZ_Color colour{};
    colour.SetRgb((bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0, ((bgr >> 16) & 0xFF) / 255.0);
    return colour;
}

struct FILL_STROKE {
    std::int32_t fillType, strokeType;
    std::uint32_t fill, stroke;
};

FILL_STROKE StyleOf(CQZ_MivoObject* object) {
    return {object->fillType, object->strokeType, object->FillColorRef(), object->StrokeColorRef()};
}

bool operator==(const FILL_STROKE& a, const FILL_STROKE& b) {
    return a.fillType == b.fillType && a.strokeType == b.strokeType && a.fill == b.fill &&
           a.stroke == b.stroke;
}

class ToolRequestsTest : public WorkspaceWindowTest {
protected:
    void SetUp() override {
        WorkspaceWindowTest::SetUp();
        static TempDir runtime;
        env_.Set("XDG_RUNTIME_DIR", runtime.path().string());
        // New documents get their undo managers.
        InstallDocumentServices();
        // The new-object style the picks also change.
        InitDefaultStyle();
        Create();
        document_ = OpenDocument(12000, 12000, 0);
        ASSERT_NE(document_, nullptr);
        ASSERT_NE(DocumentUndoManager(document_), nullptr);
        headless::PumpMessages();
    }
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        WorkspaceWindowTest::TearDown();
        FreeDefaultStyle();
    }

    PAGE_DATA& Page() { return *document_->currentPage; }
    SELECTION_SET& Selection() { return *GetPageSelection(&Page()); }
    int Actions() { return UndoSteps(document_); }
    CQZ_MivoObject* AddRect(double x, std::uint32_t fill, std::uint32_t stroke) {
        CQZ_MivoObject* shape = undo_test::Rect(x, 0, x + 1, 1);
        shape->SetFillType(1);
        shape->SetFillColor(ColorOf(fill));
        shape->SetStrokeType(1);
        shape->SetStrokeColor(ColorOf(stroke));
        EXPECT_TRUE(Page().AddObject(shape, ADD_OBJECT_NONE, nullptr));
        return shape;
    }
    // A click of the tool at the point (inches), less the tool's hot spot.
    void ClickWith(std::int32_t tool, double x, double y, int offsetX = 0, int offsetY = 0) {
        window_->SetCurrentTool(tool, false);
        double vx = 0, vy = 0;
        window_->matView.DocumentToView(x, y, vx, vy);
        POINT p{static_cast<int>(std::lround(vx)) - offsetX,
                static_cast<int>(std::lround(vy)) - offsetY};
        ClientToScreen(window_->matView.GetHwnd(), &p);
        clock_ += 1000;
        headless::MouseMove(p);
        headless::MouseButton(headless::Button::Left, true, p, clock_);
        headless::PumpMessages();
        headless::MouseButton(headless::Button::Left, false, p, clock_ + 10);
        headless::PumpMessages();
    }
    // A click of the eyedropper tool with its tip on the point (inches).
    void ClickWithEyedropper(double x, double y) {
        ClickWith(TOOL_TYPE_DROPPER, x, y, CQZ_MivoToolUI_EyeDropper::kTipOffsetX,
                  CQZ_MivoToolUI_EyeDropper::kTipOffsetY);
    }

    PROJECT_DOCUMENT* document_ = nullptr;
    DWORD clock_ = 1000;
};

TEST_F(ToolRequestsTest, ChoosingTheSelectionToolRemovesAnEmptyTextAsOneStep) {
    CQZ_MivoObject* shape = AddRect(0, 0x0000FF, 0);
    auto* empty = new CQZ_MivoObjectGroupText;
    ASSERT_TRUE(Page().AddObject(empty, ADD_OBJECT_NONE, nullptr));
    Page().ClearSelection();
    Selection().Add(empty, false, false);
    const int before = Actions();
    window_->SetCurrentTool(TOOL_TYPE_ARROW, false);
    ASSERT_EQ(Page().root->children.size(), 1u);
    EXPECT_EQ(Page().root->children.front(), shape);
    EXPECT_TRUE(Selection().GetObjects().empty());
    EXPECT_EQ(Actions(), before + 1);
    EXPECT_EQ(LastUndoName(document_), u"Delete text");
    // Undo chooses the document's tool again; with the selection tool the
    // empty text brought back would go again at once.
    window_->SetCurrentTool(TOOL_TYPE_HAND, false);
    ASSERT_TRUE(window_->OnEditUndo());
    EXPECT_EQ(Page().root->children.size(), 2u);
    EXPECT_EQ(Actions(), before);

    // A selection without empty texts makes no step.
    Page().ClearSelection();
    Selection().Add(shape, false, false);
    const int now = Actions();
    window_->SetCurrentTool(TOOL_TYPE_ARROW, false);
    EXPECT_EQ(Actions(), now);
}

TEST_F(ToolRequestsTest, TheEyedropperGivesThePickedFillAndStrokeToTheSelection) {
    CQZ_MivoObject* target = AddRect(0, 0x0000FF, 0x00FF00);
    CQZ_MivoObject* other = AddRect(2, 0x123456, 0xFFFFFF);
    CQZ_MivoObject* source = AddRect(4, 0xABCDEF, 0x654321);
    const FILL_STROKE targetBefore = StyleOf(target), otherBefore = StyleOf(other);
    Page().ClearSelection();
    Selection().Add(target, false, false);
    Selection().Add(other, false, false);

    // A preview changes nothing.
    window_->toolHost->PickFillFrom(source, 0, 0, PICK_STYLE_PREVIEW, nullptr);
    window_->toolHost->PickStrokeFrom(source, PICK_STYLE_PREVIEW, nullptr);
    EXPECT_TRUE(StyleOf(target) == targetBefore);

    const int before = Actions();
    ClickWithEyedropper(4.5, 0.5);
    EXPECT_TRUE(StyleOf(target) == StyleOf(source));
    EXPECT_TRUE(StyleOf(other) == StyleOf(source));
    ASSERT_NE(GetDefaultStyle(), nullptr);
    EXPECT_EQ(GetDefaultStyle()->fillColor.ToColorRef(), source->FillColorRef());
    EXPECT_EQ(GetDefaultStyle()->strokeColor.ToColorRef(), source->StrokeColorRef());
    EXPECT_NE(GetDefaultStyle()->fillColor.ToColorRef(), targetBefore.fill);
    EXPECT_EQ(Actions(), before + 1);

    // One step brings both halves of both objects back, and takes them again.
    ASSERT_TRUE(window_->OnEditUndo());
    CQZ_MivoObject* undoneTarget = Page().root->children[0];
    CQZ_MivoObject* undoneOther = Page().root->children[1];
    EXPECT_TRUE(StyleOf(undoneTarget) == targetBefore);
    EXPECT_TRUE(StyleOf(undoneOther) == otherBefore);
    window_->OnEditRedo();
    EXPECT_TRUE(StyleOf(Page().root->children[0]) == StyleOf(Page().root->children[2]));
}

// Typing with the text tool goes through the window: each character one
// "Add text" step, and undo takes the last one back; a command ends the
// typing first.
TEST_F(ToolRequestsTest, TypingWithTheTextToolAddsOneStepPerCharacter) {
    GLYPH_ATTRIBUTES saved;
    saved.CopyFrom(DefaultGlyphAttributes());
    ASSERT_TRUE(DefaultGlyphAttributes().font.LoadFromFile(
        testing_support::PathOf(testing_support::kDejaVuSans)));
    const int before = Actions();
    ClickWith(TOOL_TYPE_TEXT, 2, 2);
    headless::TypeText(u"Hi");
    headless::PumpMessages();
    ASSERT_EQ(Page().root->children.size(), 1u);
    auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(Page().root->children.front());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GlyphCount(), 2);
    EXPECT_EQ(Actions(), before + 2);
    EXPECT_EQ(LastUndoName(document_), u"Add text");

    ASSERT_TRUE(window_->OnEditUndo());
    ASSERT_EQ(Page().root->children.size(), 1u);
    text = dynamic_cast<CQZ_MivoObjectGroupText*>(Page().root->children.front());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GlyphCount(), 1);

    // A command first ends the tool's open edit: the caret goes.
    ClickWith(TOOL_TYPE_TEXT, 2, 2);
    headless::TypeText(u"o");
    headless::PumpMessages();
    ASSERT_TRUE(window_->matView.caretActive);
    Page().ClearSelection();
    Selection().Add(Page().root->children.front(), false, false);
    window_->OnObjectGroup();
    EXPECT_FALSE(window_->matView.caretActive);
    window_->SetCurrentTool(TOOL_TYPE_HAND, false);
    DefaultGlyphAttributes().CopyFrom(saved);
}

TEST_F(ToolRequestsTest, TheErrorBoxShowsTheTextsAsTheyAre) {
    std::u16string caption, shownText;
    headless::SetModalHandler([&](HWND box) {
        char16_t buffer[256] = {};
        GetWindowTextW(box, buffer, 256);
        caption = buffer;
        GetWindowTextW(GetDlgItem(box, 0xFFFF), buffer, 256);
        shownText = buffer;
        headless::PressKey(VK_RETURN);
    });
    window_->toolHost->ShowErrorBox(u"Text on a Path", u"Cannot create %s at 100%");
    // The tool asks from its input handler: the box comes once it is done.
    EXPECT_TRUE(caption.empty()) << "the box ran inside the tool's handler";
    headless::PumpMessages();
    EXPECT_EQ(caption, u"Text on a Path");
    EXPECT_EQ(shownText, u"Cannot create %s at 100%");
}

}  // namespace
