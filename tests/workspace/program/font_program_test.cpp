// The font dialogs in the running program: a typed text takes the font
// clicked in Text > Font Preview, and a project naming a font the machine
// lacks asks Missing Font, whose replacement the text shows and the saved
// file names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/document/project_document.h"
#include "model/text/glyph.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"
#include "projectfile/choice/mesk_choice.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "workspace/startup/program_services.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"
#include "test_fonts.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;

constexpr unsigned long kCellFrame = 0xBBBBBB;
constexpr unsigned long kSelectedFrame = 0x0000FF;

// The top-left corners of the grid's cells in the box, in reading order: a
// cell's top edge is a run of its frame grey at least 20 pixels long.
std::vector<std::pair<int, int>> CellCorners(const Screenshot& shot, const WINDOW_BOX& box,
                                             int& cellWidth) {
    std::vector<std::pair<int, int>> corners;
    cellWidth = 0;
    for (int y = box.y; y < std::min(shot.height, box.y + box.height); ++y) {
        for (int x = box.x; x < std::min(shot.width, box.x + box.width);) {
            int run = 0;
            const unsigned long frame = shot.At(x, y);
            if (frame != kCellFrame && frame != kSelectedFrame) {
                ++x;
                continue;
            }
            while (x + run < shot.width && shot.At(x + run, y) == frame) ++run;
            // A frame's top edge: its colour below its start too (the left
            // side).
            if (run >= 20 && y + 3 < shot.height && shot.At(x, y + 3) == frame &&
                (y == 0 || shot.At(x + run / 2, y - 1) != frame)) {
                corners.emplace_back(y, x);
                cellWidth = std::max(cellWidth, run);
            }
            x += std::max(run, 1);
        }
    }
    std::sort(corners.begin(), corners.end());
    return corners;
}

// The box around the pixels that differ between the two pictures in the
// rows from y0 to y1 of the window's box; empty (width 0) when none do.
WINDOW_BOX Changed(const Screenshot& a, const Screenshot& b, const WINDOW_BOX& window, int y0,
                   int y1) {
    int x0 = a.width, x1 = -1, top = y1, bottom = -1;
    for (int y = std::max(0, y0); y < std::min({a.height, b.height, y1}); ++y)
        for (int x = std::max(0, window.x);
             x < std::min({a.width, b.width, window.x + window.width}); ++x)
            if (a.At(x, y) != b.At(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (x1 < 0) return {};
    WINDOW_BOX box;
    box.x = x0;
    box.y = top;
    box.width = x1 - x0 + 1;
    box.height = bottom - top + 1;
    return box;
}

class FontProgramTest : public ProgramTest {
protected:
    Window Start(const std::vector<std::string>& arguments,
                 std::vector<std::string> environment = {}) {
        documents_ = temp_.path() / "home" / "Documents";
        program_ = std::make_unique<ProgramProcess>();
        program_->SetEnvironment(std::move(environment));
        if (!program_->Start(ZV_PROGRAM_FILE, arguments, temp_.path() / "home",
                             temp_.path() / "work", server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        if (main != 0) input_->Focus(main);
        return main;
    }
    void FindMatAndPalette() {
        Screenshot shot;
        WaitUntil(
            [&] { return FindMat(shot = Screen(), mat_) && FindPalette(shot, mat_, palette_); },
            kStartSeconds);
        ASSERT_TRUE(FindMat(shot, mat_)) << "no mat";
        ASSERT_TRUE(FindPalette(shot, mat_, palette_)) << "no tool palette";
        input_->MoveTo(mat_.X(4.5), mat_.Y(4.5));
    }
    // Saves through the chooser under `name` in the documents folder.
    bool Save(Window main, const std::string& name) {
        input_->Focus(main);
        input_->Key("ctrl+shift+s");
        Window chooser = 0;
        WaitUntil(
            [&] {
                for (Window w : input_->Windows(program_->pid(), "."))
                    if (w != main) chooser = w;
                return chooser != 0;
            },
            kEffectSeconds);
        if (chooser == 0) return false;
        input_->Focus(chooser);
        input_->Key("ctrl+a");
        input_->Type(name);
        input_->Key("Return");
        const fs::path file = documents_ / (name + ".mesk5");
        return WaitUntil([&] { return fs::exists(file) && fs::file_size(file) > 0; },
                         kEffectSeconds) &&
               input_->WaitForWindow(program_->pid(), "^" + name + "\\.mesk5$", kEffectSeconds) !=
                   0;
    }
    void Quit(Window main) {
        input_->Focus(main);
        input_->Key("ctrl+q");
        EXPECT_EQ(program_->WaitForExit(kStartSeconds), 0);
    }

    testing_support::TempDir temp_;
    fs::path documents_;
    std::unique_ptr<ProgramProcess> program_;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
};

TEST_F(FontProgramTest, FontPreviewGivesTheTypedTextTheClickedFont) {
    ASSERT_TRUE(fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"))
        << "DejaVu Serif is not installed";
    // "DejaVu Sans" comes before "DejaVu Serif": the second cell.
    const int serif = 1;
    const Window main =
        Start({}, {"FONTCONFIG_FILE=" + TwoFontsConfig(temp_.path() / "fontconfig")});
    ASSERT_NE(main, 0u) << "no main window";
    ASSERT_NO_FATAL_FAILURE(FindMatAndPalette());
    input_->Click(palette_.x, palette_.buttons[kTextButton]);
    input_->Click(mat_.X(1.0), mat_.Y(2.0));
    input_->Type("Abc");
    input_->Click(palette_.x, palette_.buttons[kSelectButton]);
    input_->Key("ctrl+a");

    // Text > Font Preview (the Text menu's last item), made big enough to
    // show many cells.
    const std::size_t menusBefore = input_->Windows(program_->pid(), "^$").size();
    input_->Focus(main);
    ASSERT_TRUE(input_->Key("alt+t"));
    ASSERT_TRUE(
        WaitUntil([&] { return input_->Windows(program_->pid(), "^$").size() > menusBefore; },
                  kEffectSeconds))
        << "alt+t opened no Text menu";
    input_->Key("Up");
    const Window preview =
        input_->ChooseMenuItem(program_->pid(), {"Return"}, "^Font Preview$", kEffectSeconds);
    if (preview == 0) DumpScreenshot(Screen(), "-no-font-preview");
    ASSERT_NE(preview, 0u) << "Font Preview did not open";
    // Its frame's bottom-right corner dragged out.
    const WINDOW_BOX start = input_->Geometry(preview);
    ASSERT_GT(start.width, 0);
    input_->Drag(start.x + start.width - 2, start.y + start.height - 2, 1270, 1015, 12);
    WINDOW_BOX box;
    std::vector<std::pair<int, int>> corners;
    int cellWidth = 0;
    const bool cellsShown = WaitUntil(
        [&] {
            box = input_->Geometry(preview);
            corners = CellCorners(StillScreen(5), box, cellWidth);
            return box.width > start.width + 300 && static_cast<int>(corners.size()) > serif;
        },
        kEffectSeconds);
    if (!cellsShown) DumpScreenshot(Screen(), "-grid");
    ASSERT_TRUE(cellsShown) << corners.size() << " cells in view, window " << box.x << "," << box.y
                            << " " << box.width << "x" << box.height;
    // A loaded machine may still be laying the grid out after the resize:
    // a click that selected nothing is made again where the cell now is,
    // unless the last click has taken by then.
    Screenshot before, after;
    WINDOW_BOX button;
    bool selected = false;
    for (int attempt = 0; attempt < 3 && !selected; ++attempt) {
        // The picture the click is judged against shows the whole grid, and
        // the dialog has kept its size while the picture settled, so it is
        // drawn at its new size, foot and all.
        Screenshot shot;
        ASSERT_TRUE(WaitUntil(
            [&] {
                const WINDOW_BOX was = input_->Geometry(preview);
                shot = SettledScreen(5);
                box = input_->Geometry(preview);
                corners = CellCorners(shot, box, cellWidth);
                return box.width == was.width && box.height == was.height &&
                       static_cast<int>(corners.size()) > serif;
            },
            kEffectSeconds))
            << corners.size() << " cells in view";
        const int cellTop = corners[static_cast<std::size_t>(serif)].first;
        const int cellLeft = corners[static_cast<std::size_t>(serif)].second;
        if (shot.At(cellLeft, cellTop + 3) == kSelectedFrame) {
            selected = true;
            break;
        }
        before = std::move(shot);
        input_->Click(cellLeft + cellWidth / 2, cellTop + 10);
        selected = WaitUntil([&] { return Screen().At(cellLeft, cellTop + 3) == kSelectedFrame; },
                             kEffectSeconds / 4);
    }
    if (!selected) DumpScreenshot(Screen(), "-not-selected");
    ASSERT_TRUE(selected) << "the cell was not selected";
    // "Change font" enabled: the only change in the row of the dialog's
    // buttons, one button wide (the zoom slider above it loses its focus
    // mark to the grid).
    const bool enabled = WaitUntil(
        [&] {
            after = Screen();
            button = Changed(before, after, box, box.y + box.height - 50, box.y + box.height);
            return button.width > 20 && button.width < 300;
        },
        kEffectSeconds);
    if (!enabled) {
        DumpScreenshot(before, "-before-selection");
        DumpScreenshot(after, "-not-enabled");
    }
    ASSERT_TRUE(enabled) << "Change font did not change: the foot changed over " << button.width
                         << " pixels";
    input_->Click(button.x + button.width / 2, button.y + button.height / 2);
    const bool closed = input_->WaitForNoWindow(program_->pid(), "^Font Preview$", kEffectSeconds);
    if (!closed) DumpScreenshot(Screen(), "-not-changed");
    ASSERT_TRUE(closed) << "Change font did not end the dialog";

    ASSERT_TRUE(Save(main, "preview")) << "not saved";
    Quit(main);
    // Each glyph names its font.
    const std::vector<std::string> names = SavedFontNames(documents_ / "preview.mesk5");
    EXPECT_EQ(std::count(names.begin(), names.end(), "DejaVu Serif"), 3)
        << ::testing::PrintToString(names);
}

TEST_F(FontProgramTest, AMissingFontIsAskedForAndItsReplacementShownAndSaved) {
    // A project whose text names "DejaVu Serie", which no machine has: the
    // question starts on the first font after it, DejaVu Serif.
    const fs::path project = temp_.path() / "missing.mesk5";
    {
        InstallProgramServices();
        FONT_INFO font;
        font.CreateByName(u"DejaVu Sans");
        PROJECT_DOCUMENT document;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        document.currentPage = document.pages.back().get();
        auto* text = new CQZ_MivoObjectGroupText;
        for (const char16_t code : std::u16string(u"Abc")) {
            GLYPH_LOAD_REQUEST request;
            request.font = &font;
            request.code = code;
            auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
            ASSERT_TRUE(LoadGlyphOutline(*glyph, request));
            text->InsertTypedGlyph(glyph.release(), nullptr, 0);
        }
        text->SetPosition(1.0, 1.0);
        ASSERT_TRUE(document.currentPage->AddObject(text, ADD_OBJECT_NONE, nullptr));
        ASSERT_EQ(
            SaveProjectFile(testing_support::PathOf(project), &document, MESK_WRITE_NO_PREVIEW),
            MESK_ERROR_NONE);
        std::string xml;
        {
            std::ifstream in(project, std::ios::binary);
            xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const std::string used = font.name.ToUtf8String();
        ASSERT_FALSE(used.empty());
        std::size_t replaced = 0;
        for (std::size_t at = xml.find(used); at != std::string::npos;
             at = xml.find(used, at + 1)) {
            xml.replace(at, used.size(), "DejaVu Serie");
            ++replaced;
        }
        ASSERT_GT(replaced, 0u);
        std::ofstream(project, std::ios::binary | std::ios::trunc) << xml;
    }

    documents_ = temp_.path() / "home" / "Documents";
    program_ = std::make_unique<ProgramProcess>();
    ASSERT_TRUE(program_->Start(ZV_PROGRAM_FILE, {project.string()}, temp_.path() / "home",
                                temp_.path() / "work", server_.Name()));
    const Window question = input_->WaitForWindow(program_->pid(), "^Missing Font$", kStartSeconds);
    ASSERT_NE(question, 0u) << "Missing Font did not ask";
    input_->Focus(question);
    input_->Key("Return");  // Replace, with the row it started on
    ASSERT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Missing Font$", kEffectSeconds));
    const Window shown = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
    ASSERT_NE(shown, 0u) << "no main window";
    input_->Focus(shown);
    ASSERT_NO_FATAL_FAILURE(FindMatAndPalette());
    // The text shows on the mat.
    Screenshot shot;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Screen();
            int dark = 0;
            for (int y = mat_.Y(1.0); y < mat_.Y(2.2); ++y)
                for (int x = mat_.X(1.0); x < mat_.X(3.5); ++x)
                    dark += Screenshot::Brightness(shot.At(x, y)) < 170 &&
                                    std::abs(Screenshot::Blue(shot.At(x, y)) -
                                             Screenshot::Red(shot.At(x, y))) < 40
                                ? 1
                                : 0;
            return dark > 200;
        },
        kEffectSeconds))
        << "the text is not shown";
    DumpScreenshot(shot, "-replaced");
    ASSERT_TRUE(Save(shown, "replaced")) << "not saved";
    Quit(shown);
    const std::vector<std::string> names = SavedFontNames(documents_ / "replaced.mesk5");
    EXPECT_EQ(std::count(names.begin(), names.end(), "DejaVu Serif"), 3)
        << ::testing::PrintToString(names);
    EXPECT_EQ(std::count(names.begin(), names.end(), "DejaVu Serie"), 0);
}

}  // namespace
