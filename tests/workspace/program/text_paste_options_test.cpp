// The text tool's paste and the options bar as a user meets them, on an X
// server of the test's own: a text typed, clipboard text pasted with Ctrl+V
// and undone with Ctrl+Z, read back from the saved project each time; and
// the options bar under the quick bar, as high as its controls, with the
// node tool's buttons and the rounded rectangle's box on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/text/group_text.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"
#include "saved_design.h"

namespace {

using namespace program_driver;
using testing_support::runCommand;
using testing_support::shellQuote;

// A saved text: its characters and each glyph's box, inches.
struct SAVED_TEXT {
    std::u16string characters;
    std::vector<BOX_2D> glyphs;
};

// The texts of the project file's current page, as the program's own reader
// gives them back; false when the reader refuses the file.
bool ReadTexts(const std::filesystem::path& file, std::vector<SAVED_TEXT>& texts) {
    PROJECT_DOCUMENT document;
    if (!ReadSavedProject(file, document)) return false;
    std::vector<CQZ_MivoObject*> pending(document.currentPage->root->children.begin(),
                                         document.currentPage->root->children.end());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(pending[i])) {
            SAVED_TEXT saved;
            text->GetText(saved.characters, 0, false);
            for (int g = 0; g < text->GlyphCount(); ++g) {
                const BOX_2D& b = text->GlyphAt(g)->GetBounds();
                constexpr double k = INTERNAL_UNITS_PER_INCH;
                saved.glyphs.push_back({b.x0 / k, b.y0 / k, b.x1 / k, b.y1 / k});
            }
            texts.push_back(saved);
            continue;
        }
        pending.insert(pending.end(), pending[i]->children.begin(), pending[i]->children.end());
    }
    return true;
}

// Pixels of a box of the screen darker than the mat's grid lines.
int DarkPixels(const Screenshot& shot, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(shot.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(shot.width, x1); ++x)
            if (Screenshot::Brightness(shot.At(x, y)) < 120) ++count;
    return count;
}

// The options bar as the screen shows it: its inside (within its frame
// lines) and its background colour.
struct BAR_ON_SCREEN {
    int left = 0, top = 0, right = 0, bottom = 0;
    unsigned long background = 0;
    int Height() const { return bottom - top; }
    int Middle() const { return (top + bottom) / 2; }
};

class TextPasteOptionsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        program_ = std::make_unique<ProgramProcess>();
        ASSERT_TRUE(
            program_->Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", Work(), server_.Name()));
        main_ = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        ASSERT_NE(main_, 0u) << "no main window";
        input_->Focus(main_);
        Screenshot shot;
        const bool shown = WaitUntil(
            [&] {
                shot = Screen();
                return FindMat(shot, mat_) && FindPalette(shot, mat_, palette_);
            },
            kStartSeconds);
        DumpScreenshot(shot, "-found");
        ASSERT_TRUE(shown) << "no mat with its grid and no tool palette";
        input_->MoveTo(mat_.X(3.5), mat_.Y(3.5));
    }
    void TearDown() override {
        if (program_ && program_->Running()) {
            input_->Focus(main_);
            input_->Key("ctrl+q");
            if (!input_->WaitForWindow(program_->pid(), "^Save Changes$", kEffectSeconds / 4))
                return;
            input_->Key("n");
            program_->WaitForExit(kStartSeconds);
        }
    }

    std::filesystem::path Work() const { return temp_.path() / "work"; }

    // Puts `text` (UTF-8) on the private display's clipboard and waits until
    // the clipboard gives it out.
    bool SetClipboard(const std::string& text) {
        const std::string xclip = "xclip -display " + server_.Name() + " -selection clipboard";
        if (runCommand("printf %s " + shellQuote(text) + " | " + xclip + " >/dev/null 2>&1")
                .exitCode != 0)
            return false;
        return WaitUntil(
            [&] {
                const auto out = runCommand(xclip + " -o 2>/dev/null");
                return out.exitCode == 0 && out.output == text;
            },
            kEffectSeconds);
    }

    // Saves the project and reads its texts back: the first time through the
    // file chooser, then with Ctrl+S alone; false when no file came.
    bool SaveAndRead(std::vector<SAVED_TEXT>& texts) {
        // A bare name typed into the chooser saves into the Documents folder.
        const std::filesystem::path file = temp_.path() / "home" / "Documents" / "pasted.mesk5";
        const bool first = !saved_;
        // A saved project saves again without asking; the file then shows a
        // new time.
        std::error_code error;
        const auto before = std::filesystem::last_write_time(file, error);
        input_->Key("ctrl+s");
        if (first) {
            Window chooser = 0;
            WaitUntil(
                [&] {
                    for (Window w : input_->Windows(program_->pid(), "."))
                        if (w != main_) chooser = w;
                    return chooser != 0;
                },
                kEffectSeconds);
            if (chooser == 0) return false;
            input_->Focus(chooser);
            StillScreen();
            input_->Key("ctrl+a");
            input_->Type("pasted");
            input_->Key("Return");
        }
        if (!WaitUntil(
                [&] {
                    std::error_code now;
                    const auto written = std::filesystem::last_write_time(file, now);
                    return !now && (first || written != before);
                },
                kEffectSeconds))
            return false;
        if (first &&
            input_->WaitForWindow(program_->pid(), "^pasted\\.mesk5$", kEffectSeconds) == 0)
            return false;
        saved_ = true;
        input_->Focus(main_);
        // The writer is done once the file reads whole.
        texts.clear();
        return WaitUntil(
            [&] {
                texts.clear();
                return ReadTexts(file, texts);
            },
            kEffectSeconds);
    }

    // Ctrl+V, the project saved and read back, until the text reads
    // `expected`: the program takes a new clipboard's content a moment
    // after the desktop's notice, so a paste of the content before is
    // undone and the paste pressed again. False when the text never read so.
    bool PasteUntil(const std::u16string& expected, const std::u16string& before,
                    std::vector<SAVED_TEXT>& texts) {
        return WaitUntil(
            [&] {
                input_->Key("ctrl+v");
                if (!SaveAndRead(texts) || texts.size() != 1) return false;
                if (texts[0].characters == expected) return true;
                if (texts[0].characters != before) input_->Key("ctrl+z");
                return false;
            },
            kEffectSeconds * 2);
    }

    // Finds the options bar: the strip of one colour right of the tool
    // palette, level with the palette's first button (the bar lies under
    // the quick bar, beside the palette's top).
    bool FindBar(const Screenshot& shot, BAR_ON_SCREEN& bar) const {
        const int y = palette_.buttons.empty() ? 0 : palette_.buttons[0];
        // Right of every section's controls, left of the properties column.
        const int x = mat_.X(4.0);
        if (!shot.Contains(x, y)) return false;
        bar.background = shot.At(x, y);
        int top = y, bottom = y;
        while (shot.Contains(x, top - 1) && shot.At(x, top - 1) == bar.background) --top;
        while (shot.Contains(x, bottom + 1) && shot.At(x, bottom + 1) == bar.background) ++bottom;
        // Along a row just inside the top frame line, above the controls.
        int left = x, right = x;
        const int row = top + 1;
        while (shot.Contains(left - 1, row) && shot.At(left - 1, row) == bar.background) --left;
        while (shot.Contains(right + 1, row) && shot.At(right + 1, row) == bar.background) ++right;
        bar = BAR_ON_SCREEN{left, top, right + 1, bottom + 1, bar.background};
        return bar.Height() > 0 && left < palette_.x + 80;
    }

    // The runs of the bar's middle row that are not its background and at
    // least `wide` pixels long (controls), left to right.
    static std::vector<std::pair<int, int>> Controls(const Screenshot& shot,
                                                     const BAR_ON_SCREEN& bar, int wide) {
        std::vector<std::pair<int, int>> runs;
        int start = -1;
        for (int x = bar.left + 2; x <= bar.right - 2; ++x) {
            const bool other = x < bar.right - 2 && shot.At(x, bar.Middle()) != bar.background;
            if (other && start < 0) start = x;
            if (!other && start >= 0) {
                if (x - start >= wide) runs.push_back({start, x});
                start = -1;
            }
        }
        return runs;
    }

    // Chooses a tool and waits until the bar shows what `shows` wants of it.
    bool ChooseTool(int button, const char* step,
                    const std::function<bool(const Screenshot&, const BAR_ON_SCREEN&)>& shows,
                    BAR_ON_SCREEN& bar) {
        input_->Click(palette_.x, palette_.buttons[button]);
        Screenshot shot;
        const bool seen = WaitUntil(
            [&] {
                shot = Screen();
                return FindBar(shot, bar) && shows(shot, bar);
            },
            kEffectSeconds);
        DumpScreenshot(shot, std::string("-") + step);
        return seen;
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
    Window main_ = 0;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
    bool saved_ = false;
};

constexpr INCHES kTextAt{0.5, 2.5};
// The node tool's button in the palette, under the lasso.
constexpr int kNodeButton = 2;

TEST_F(TextPasteOptionsTest, CtrlVMakesTheTextReadTheClipboardAndCtrlZPutsItBackInPlace) {
    ASSERT_EQ(runCommand("command -v xclip >/dev/null").exitCode, 0) << "xclip is needed";
    const int box[4] = {mat_.X(kTextAt.x), mat_.Y(kTextAt.y - 1.0), mat_.X(kTextAt.x + 2.5),
                        mat_.Y(kTextAt.y + 0.5)};
    const int darkBefore = DarkPixels(Screen(), box[0], box[1], box[2], box[3]);
    input_->Click(palette_.x, palette_.buttons[kTextButton]);
    input_->Click(mat_.X(kTextAt.x), mat_.Y(kTextAt.y));
    input_->Type("abc");
    ASSERT_TRUE(WaitUntil(
        [&] { return DarkPixels(Screen(), box[0], box[1], box[2], box[3]) > darkBefore + 200; },
        kEffectSeconds))
        << "the typed text did not show";
    std::vector<SAVED_TEXT> typed;
    ASSERT_TRUE(SaveAndRead(typed)) << "the project was not saved";
    ASSERT_EQ(typed.size(), 1u);
    ASSERT_EQ(typed[0].characters, u"abc");

    // The caret between b and c; the clipboard's text becomes the text's,
    // the characters it shares with it kept where they were.
    StillScreen();
    input_->Key("Left");
    ASSERT_TRUE(SetClipboard("abXc"));
    std::vector<SAVED_TEXT> pasted;
    const bool pastedIn = PasteUntil(u"abXc", u"abc", pasted);
    DumpScreenshot(StillScreen(), "-pasted");
    ASSERT_TRUE(pastedIn) << "Ctrl+V did not make the text read the clipboard's";
    ASSERT_EQ(pasted.size(), 1u);
    ASSERT_EQ(pasted[0].glyphs.size(), 4u);
    for (int i : {0, 1}) {
        EXPECT_NEAR(pasted[0].glyphs[i].x0, typed[0].glyphs[i].x0, 1e-6) << i;
        EXPECT_NEAR(pasted[0].glyphs[i].y0, typed[0].glyphs[i].y0, 1e-6) << i;
    }

    // One Ctrl+Z gives the typed text back, every glyph where it was.
    input_->Key("ctrl+z");
    std::vector<SAVED_TEXT> undone;
    ASSERT_TRUE(SaveAndRead(undone)) << "the project was not saved again";
    ASSERT_EQ(undone.size(), 1u);
    EXPECT_EQ(undone[0].characters, u"abc") << "one Undo did not give the typed text back";
    ASSERT_EQ(undone[0].glyphs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(undone[0].glyphs[i].x0, typed[0].glyphs[i].x0, 1e-6);
        EXPECT_NEAR(undone[0].glyphs[i].y0, typed[0].glyphs[i].y0, 1e-6);
        EXPECT_NEAR(undone[0].glyphs[i].x1, typed[0].glyphs[i].x1, 1e-6);
    }

    // Characters no installed font has: the text stays, and shows.
    ASSERT_TRUE(SetClipboard("\xe6\xbc\xa2\xee\x80\x80"));
    std::vector<SAVED_TEXT> unknown;
    const bool unknownIn = PasteUntil(u"\u6F22\uE000", u"abc", unknown);
    const Screenshot shot = StillScreen();
    ASSERT_TRUE(unknownIn) << "the text went";
    DumpScreenshot(shot, "-unknown");
    const int darkUnknown = DarkPixels(shot, box[0], box[1], box[2], box[3]);
    EXPECT_GT(darkUnknown, darkBefore + 100) << "the pasted characters do not show";
    input_->Key("ctrl+z");
    std::vector<SAVED_TEXT> back;
    ASSERT_TRUE(SaveAndRead(back)) << "the project was not saved again";
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].characters, u"abc");
    ASSERT_EQ(back[0].glyphs.size(), 3u);
    EXPECT_NEAR(back[0].glyphs[0].x0, typed[0].glyphs[0].x0, 1e-6);
}

TEST_F(TextPasteOptionsTest, TheOptionsBarShowsEachToolsControlsUnderTheQuickBar) {
    BAR_ON_SCREEN bar;
    // Its sections are 32 dialog units high: far more than a strip of text.
    const int tall = 40;
    // The node tool: its four node-type buttons, each with its icon.
    EXPECT_TRUE(ChooseTool(
        kNodeButton, "node",
        [&](const Screenshot& shot, const BAR_ON_SCREEN& b) {
            return b.Height() >= tall && Controls(shot, b, 16).size() == 4;
        },
        bar))
        << "the node tool's buttons are not in the bar";
    const std::vector<std::pair<int, int>> buttons = Controls(Screen(), bar, 16);
    const Screenshot nodeShot = Screen();
    for (const auto& [from, to] : buttons) {
        SCOPED_TRACE(from);
        EXPECT_GE(to - from, 20);
        EXPECT_GT(DarkPixels(nodeShot, from + 3, bar.top + 3, to - 3, bar.bottom - 3), 8)
            << "a button without its icon";
    }
    const BAR_ON_SCREEN nodeBar = bar;

    // The text tool and the shapes button's rectangle have no options: the
    // bar keeps its place and height, empty.
    for (int button : {kTextButton, kShapesButton}) {
        SCOPED_TRACE(button);
        EXPECT_TRUE(ChooseTool(
            button, button == kTextButton ? "text" : "rectangle",
            [&](const Screenshot& shot, const BAR_ON_SCREEN& b) {
                return Controls(shot, b, 4).empty();
            },
            bar));
        EXPECT_EQ(bar.top, nodeBar.top);
        EXPECT_EQ(bar.bottom, nodeBar.bottom);
    }

    // The rounded rectangle from the shapes button's list (its second row):
    // its label and its number box, with the radius in it.
    input_->MoveTo(palette_.x, palette_.buttons[kShapesButton]);
    input_->Run("click 3");
    std::string geometry;
    Window list = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (Window w : input_->Windows(program_->pid(), ".*"))
                if (w != main_ &&
                    input_->Run("getwindowgeometry --shell " + std::to_string(w), &geometry) &&
                    geometry.find("HEIGHT=") != std::string::npos &&
                    std::atoi(geometry.c_str() + geometry.find("HEIGHT=") + 7) >= 60) {
                    list = w;
                    return true;
                }
            return false;
        },
        kEffectSeconds))
        << "the shapes button's list did not show";
    auto value = [&](const std::string& key) {
        return std::atoi(geometry.c_str() + geometry.find("\n" + key + "=") + key.size() + 2);
    };
    input_->Click(value("X") + value("WIDTH") / 2, value("Y") + value("HEIGHT") / 2);
    Screenshot shot;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Screen();
            if (!FindBar(shot, bar)) return false;
            const auto runs = Controls(shot, bar, 40);
            return bar.top == nodeBar.top && !runs.empty();
        },
        kEffectSeconds))
        << "the rounded rectangle's radius box is not in the bar";
    DumpScreenshot(shot, "-rounded");
    EXPECT_GT(DarkPixels(shot, bar.left, bar.top, bar.right, bar.bottom), 40)
        << "no label or number";
}

}  // namespace
