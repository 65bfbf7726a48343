// The Text and Style sections of the running program, on an X server of
// the test's own with real input: "Hello" typed and selected, 50.8 mm typed
// as its size makes the saved text 2 in (a new text is 1 in already); "Shadow" chosen as its style
// gives the saved text the shadow style; Ctrl+Z undoes each in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/style_types.h"
#include "model/text/glyph.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "side_bar_session.h"
#include "test_fonts.h"

namespace {

using namespace program_driver;

// The saved page's only text: the size of each of its glyphs (inches) and
// its style; false when the page holds no single text.
struct SAVED_TEXT {
    std::vector<double> sizes;
    int style = -1;
    bool AllSized(double inches) const {
        if (sizes.empty()) return false;
        for (double size : sizes)
            if (std::abs(size - inches) > 1e-6) return false;
        return true;
    }
};

bool ReadText(PROJECT_DOCUMENT& document, SAVED_TEXT& out) {
    PAGE_DATA* page = document.currentPage;
    if (page == nullptr || page->root == nullptr || page->root->children.size() != 1) return false;
    CQZ_MivoObject* text = page->root->children.front();
    out = SAVED_TEXT{};
    text->GetStyle(out.style);
    std::vector<CQZ_MivoObject*> pending{text};
    while (!pending.empty()) {
        CQZ_MivoObject* object = pending.back();
        pending.pop_back();
        if (auto* glyph = dynamic_cast<CQZ_MivoObjectGlyph*>(object))
            out.sizes.push_back(glyph->fontSize);
        for (CQZ_MivoObject* child : object->children) pending.push_back(child);
    }
    return !out.sizes.empty();
}

using TextStyleProgramTest = SideBarSessionTest;

TEST_F(TextStyleProgramTest, SizeAndShadowAreSavedAndUndoneOneByOne) {
    ASSERT_TRUE(StartProgram()) << "no main window with its mat";
    input_->Click(palette_.x, palette_.buttons[kTextButton]);
    input_->Click(mat_.X(0.5), mat_.Y(2.0));
    input_->Type("Hello");
    input_->Click(palette_.x, palette_.buttons[kSelectButton]);
    input_->Focus(main_);
    input_->Key("ctrl+a");
    ASSERT_FALSE(Save("text").empty()) << "not saved";
    SAVED_TEXT first;
    ASSERT_TRUE(WaitForSaved([&](PROJECT_DOCUMENT& d) { return ReadText(d, first); }))
        << "no text saved";
    ASSERT_TRUE(first.AllSized(first.sizes[0]));
    ASSERT_FALSE(first.AllSized(2.0));

    // Down the View, Font and Sizing lists and the Size box.
    ASSERT_TRUE(OpenSection(ICON_TEXT, 60, 4)) << "no Text section fields";
    TypeInto(fields_[3], "50.8 mm");
    Save("text");
    SAVED_TEXT text;
    EXPECT_TRUE(WaitForSaved([&](PROJECT_DOCUMENT& d) { return ReadText(d, text) && text.AllSized(2.0); }))
        << "the saved text is not 2 in";

    // "Shadow" is the row below "Normal".
    ASSERT_TRUE(OpenSection(ICON_STYLE, 60, 1)) << "no Style list";
    ASSERT_TRUE(ChooseInList(fields_[0], "Down", 1)) << "no style chosen";
    Save("text");
    EXPECT_TRUE(WaitForSaved([&](PROJECT_DOCUMENT& d) {
        return ReadText(d, text) && text.style == STYLE_SHADOW && text.AllSized(2.0);
    })) << "the saved text has no shadow";

    ASSERT_TRUE(UndoAndSave()) << "not saved";
    EXPECT_TRUE(WaitForSaved([&](PROJECT_DOCUMENT& d) {
        return ReadText(d, text) && text.style == STYLE_NORMAL && text.AllSized(2.0);
    })) << "Ctrl+Z kept the shadow";
    ASSERT_TRUE(UndoAndSave()) << "not saved";
    EXPECT_TRUE(WaitForSaved([&](PROJECT_DOCUMENT& d) {
        return ReadText(d, text) && text.style == STYLE_NORMAL && text.AllSized(first.sizes[0]);
    })) << "Ctrl+Z kept the size: " << (text.sizes.empty() ? 0.0 : text.sizes[0]) << " in, style "
        << text.style;
    QuitProgram(program_, main_);
}

TEST_F(TextStyleProgramTest, AFontChosenWhileTypingGoesToTheTextBeingTyped) {
    ASSERT_TRUE(std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"))
        << "DejaVu Serif is not installed";
    // The font list holds DejaVu Sans, the font a new text starts with,
    // and below it DejaVu Serif.
    program_.SetEnvironment({"FONTCONFIG_FILE=" + TwoFontsConfig(temp_.path() / "fontconfig")});
    ASSERT_TRUE(StartProgram()) << "no main window with its mat";
    input_->Click(palette_.x, palette_.buttons[kTextButton]);
    input_->Click(mat_.X(0.5), mat_.Y(2.0));
    input_->Type("Abc");
    ASSERT_TRUE(WaitUntil([&] { return DarkNear(Screen(), mat_.X(0.6), mat_.Y(2.0)); },
                          kEffectSeconds))
        << "the typed text is not shown";
    // The caret stays after "c" while the Font list (the section's second
    // field) takes the font below.
    ASSERT_TRUE(OpenSection(ICON_TEXT, 60, 4)) << "no Text section fields";
    ASSERT_TRUE(ChooseInList(fields_[1], "Down", 1)) << "no font chosen";
    input_->Click(palette_.x, palette_.buttons[kSelectButton]);
    ASSERT_FALSE(Save("typed").empty()) << "not saved";
    std::vector<std::string> fonts;
    EXPECT_TRUE(WaitForSaved([&](PROJECT_DOCUMENT&) {
        fonts = SavedFontNames(saved_);
        return fonts == std::vector<std::string>(3, "DejaVu Serif");
    })) << "the letters' fonts: " << ::testing::PrintToString(fonts);
    QuitProgram(program_, main_);
}

}  // namespace
