// The Justification dialog of the side bar's Text section on texts of the
// page: the dialog checks, the width box by width mode, previews by hand
// and automatically, OK as one undo step and Cancel putting the texts'
// records back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/text/glyph.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"
#include "model/text/text_justify_format.h"
#include "support/file_path_of.h"
#include "support/installed_fonts.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace {

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;

// Each test builds its texts with NewText, adds them to the page and passes Open to RunDialog
// along with a script that drives the dialog. Results are read from the texts themselves, since
// previews and OK both change their records.
class TextJustifyDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        // A failed ASSERT in SetUp makes googletest skip the test body, so no glyph is requested
        // from a font that did not load.
        ASSERT_TRUE(sans.LoadFromFile(testing_support::PathOf(testing_support::kDejaVuSans)));
    }
    // A fully justified text of the characters with the record.
    CQZ_MivoObjectGroupText* NewText(const std::u16string& characters,
                                     const TEXT_JUSTIFY_FORMAT& format) {
        auto* text = new CQZ_MivoObjectGroupText;
        for (char16_t code : characters) {
            GLYPH_LOAD_REQUEST request;
            request.code = code;
            request.font = &sans;
            auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
            // The function returns a value, which the ASSERT macros do not allow, so a glyph that
            // fails to load is reported and the loop goes on.
            EXPECT_TRUE(LoadGlyphOutline(*glyph, request));
            // After release only the text's child list holds the glyph.
            text->AddChild(glyph.release());
        }
        text->SetJustification(TEXT_JUSTIFY_FULL);
        text->SetJustifyFormat(format);
        return text;
    }
    void Open() {
        ShowWorkspaceDialog(
            *window_, WORKSPACE_DIALOG_TEXT_JUSTIFICATION,
            CreateWorkspaceDialog(WORKSPACE_DIALOG_TEXT_JUSTIFICATION, *window_, &Page()));
    }
    // customWidth is in inches whatever unit the document shows: 2.0 reads as 50.800 mm in the
    // dialog.
    static TEXT_JUSTIFY_FORMAT Format(std::int32_t fill, std::int32_t mode, double width) {
        TEXT_JUSTIFY_FORMAT format;
        format.fillMethod = fill;
        format.widthMode = mode;
        format.customWidth = width;
        return format;
    }

    FONT_INFO sans;
};

TEST_F(TextJustifyDialogTest, PassesTheDialogChecks) {
    Add({NewText(u"ab cd", Format(TEXT_FILL_WORD, TEXT_WIDTH_CUSTOM, 3.0))});
    dialog_harness::DialogChecks({"text_justification", [&] { Open(); },
                                  [&] { return State(); }, res::IDC_JUSTIFY_WIDTH, u"2.5"});
}

TEST_F(TextJustifyDialogTest, ShowsTheFirstTextsRecordAndHidesTheWidthForTheLongestLine) {
    document_->displayUnits = UNITS_MILLIMETRES;
    // The two records differ in every field, so the values read below show that the dialog starts
    // from the first text and not the last.
    Add({NewText(u"ab", Format(TEXT_FILL_CHAR_WIDTH, TEXT_WIDTH_CUSTOM, 2.0)),
         NewText(u"cd", Format(TEXT_FILL_WORD, TEXT_WIDTH_LONGEST_LINE, 1.0))});
    const auto run = RunDialog([&] { Open(); }, [&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), u"Justification");
        EXPECT_EQ(SendMessageW(d.Item(res::IDC_JUSTIFY_ADJUST), platform::CB_GETCURSEL, 0, 0),
                  TEXT_FILL_CHAR_WIDTH);
        EXPECT_EQ(d.Text(res::IDC_JUSTIFY_WIDTH), u"50.800 mm");
        EXPECT_TRUE(d.Visible(res::IDC_JUSTIFY_WIDTH));
        d.Select(res::IDC_JUSTIFY_WIDTH_MODE, TEXT_WIDTH_LONGEST_LINE);
        EXPECT_FALSE(d.Visible(res::IDC_JUSTIFY_WIDTH));
        // Its content is ignored: OK takes the longest line.
        d.SetText(res::IDC_JUSTIFY_WIDTH, u"abc");
        // 1 is the OK button's id and 2, used further down, is Cancel's.
        d.Click(1);
    });
    EXPECT_EQ(run.dialogs, 1);
    for (CQZ_MivoObject* object : Selection().objects) {
        auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(object);
        EXPECT_EQ(text->GetJustifyFormat().widthMode, TEXT_WIDTH_LONGEST_LINE);
        // The second text began as TEXT_FILL_WORD, so this holds only if OK writes the dialog's
        // whole record to each selected text.
        EXPECT_EQ(text->GetJustifyFormat().fillMethod, TEXT_FILL_CHAR_WIDTH);
    }
}

TEST_F(TextJustifyDialogTest, PreviewsOkAndCancel) {
    struct CASE {
        const char* name;
        bool autoPreview;
        bool ok;
        int steps;                 // recorded by the dialog
        std::int32_t fillAfter;    // of the text once the dialog closed
    } cases[] = {
        {"OK without preview", false, true, 1, TEXT_FILL_CHAR_SIZE},
        {"Cancel after previews", true, false, 0, TEXT_FILL_WORD},
        {"Cancel without preview", false, false, 0, TEXT_FILL_WORD},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The text of the case before stays on the page; clearing the selection keeps the next
        // dialog from working on it as well.
        Page().ClearSelection();
        CQZ_MivoObjectGroupText* text = NewText(u"ab cd", Format(TEXT_FILL_WORD, TEXT_WIDTH_CUSTOM, 3.0));
        Add({text});
        // Counted after Add, so the difference at the end is the dialog's own steps.
        const int steps = Actions();
        RunDialog([&] { Open(); }, [&](DialogDriver& d) {
            d.Check(res::IDC_JUSTIFY_AUTO_PREVIEW, c.autoPreview);
            d.Select(res::IDC_JUSTIFY_ADJUST, TEXT_FILL_CHAR_SIZE);
            // Auto Preview off: the text waits for Preview.
            EXPECT_EQ(text->GetJustifyFormat().fillMethod,
                      c.autoPreview ? TEXT_FILL_CHAR_SIZE : TEXT_FILL_WORD);
            if (c.autoPreview) {
                // Changes the width on top of the fill method, so Cancel has two previewed fields
                // to put back: 4.0 to 3.0 and the fill method to TEXT_FILL_WORD.
                d.Type(res::IDC_JUSTIFY_WIDTH, u"4");
                EXPECT_DOUBLE_EQ(text->GetJustifyFormat().customWidth, 4.0);
                d.Click(res::IDC_JUSTIFY_PREVIEW);
            }
            d.Click(c.ok ? 1 : 2);
        });
        EXPECT_EQ(text->GetJustifyFormat().fillMethod, c.fillAfter);
        EXPECT_EQ(Actions(), steps + c.steps);
        if (c.steps == 0) {
            EXPECT_DOUBLE_EQ(text->GetJustifyFormat().customWidth, 3.0);
            // With no step recorded by the dialog, an Undo here would take back something done
            // before it opened.
            continue;
        }
        EXPECT_EQ(LastActionName(), u"Justification");
        Undo();
        EXPECT_EQ(text->GetJustifyFormat().fillMethod, TEXT_FILL_WORD);
        EXPECT_EQ(text->GetJustification(), TEXT_JUSTIFY_FULL);
    }
}

TEST_F(TextJustifyDialogTest, ACustomWidthThatIsNoPositiveNumberKeepsTheDialogOpen) {
    CQZ_MivoObjectGroupText* text = NewText(u"ab", Format(TEXT_FILL_WORD, TEXT_WIDTH_CUSTOM, 3.0));
    Add({text});
    const int steps = Actions();
    RunDialog([&] { Open(); }, [&](DialogDriver& d) {
        // Empty, zero and not a number: each is tried with Preview and with OK, and neither may
        // close the dialog. The script itself never cancels it.
        for (const char16_t* typed : {u"", u"0", u"abc"}) {
            d.SetText(res::IDC_JUSTIFY_WIDTH, typed);
            d.Click(res::IDC_JUSTIFY_PREVIEW);
            d.Click(1);
            EXPECT_TRUE(platform::IsWindowVisible(d.window));
        }
    });
    // Neither button may have let a refused width through to the text, nor recorded a step.
    EXPECT_DOUBLE_EQ(text->GetJustifyFormat().customWidth, 3.0);
    EXPECT_EQ(Actions(), steps);
}

}  // namespace
