// An SVG design of a text and a square, imported into the running program
// (through File > Import's chooser, or named with /ii on the command line),
// selected whole and set to "Cut only" in the side bar's Style section: the
// cut sent to a cutter on a serial line holds the text's letters beside the
// square, as it does for a text typed in the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "fake_serial_cutter.h"
#include "file_chooser.h"
#include "mat_on_screen.h"
#include "plot_reading.h"
#include "serial_cut.h"
#include "side_bar_session.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;

// The square, 1 in by 0.5 in, above the text "HI" one inch high whose
// baseline lies 2.25 in down: the design is 1.75 in tall with the letters,
// 0.5 in without them.
constexpr char kDesign[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3in\" height=\"3in\" "
    "viewBox=\"0 0 216 216\">"
    "<rect x=\"36\" y=\"36\" width=\"72\" height=\"36\" fill=\"#000000\"/>"
    "<text x=\"36\" y=\"162\" style=\"font-size:72px;font-family:sans-serif;fill:#000000\">"
    "HI</text></svg>\n";
// The same design as a drawing program writes it: millimetres, a layer
// that moves its objects, the text's line in a tspan, letters outlined in
// a stroke and not filled, a font named that fontconfig stands in for.
constexpr char kLayeredDesign[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" "
    "xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\" width=\"3in\" "
    "height=\"3in\" viewBox=\"0 0 76.2 76.2\" version=\"1.1\">"
    "<g id=\"layer1\" transform=\"translate(-2,-3)\">"
    "<rect style=\"fill:#ff0000;stroke:none\" x=\"14.7\" y=\"15.7\" width=\"25.4\" "
    "height=\"12.7\"/>"
    "<text xml:space=\"preserve\" style=\"font-size:25.4px;line-height:1.25;font-family:Arial;"
    "fill:none;stroke:#000000;stroke-width:0.26\" x=\"14.7\" y=\"60.15\">"
    "<tspan sodipodi:role=\"line\" x=\"14.7\" y=\"60.15\">HI</tspan></text></g></svg>\n";
// Cutter steps an inch.
constexpr double kStepsPerInch = 1000.0;

// The pen's strokes of a plotter text: each run of pen-down points.
struct PLOT_STROKES {
    std::vector<std::vector<std::pair<double, double>>> strokes;
    BOUNDS bounds;
};

PLOT_STROKES ReadStrokes(const std::string& text) {
    PLOT_STROKES out;
    bool down = false;
    std::pair<double, double> pen{0, 0};
    std::stringstream commands(text);
    std::string command;
    while (std::getline(commands, command, ';')) {
        if (command.size() < 2) continue;
        const std::string name = command.substr(0, 2);
        if (name != "PU" && name != "PD") continue;
        std::vector<double> numbers;
        std::stringstream values(command.substr(2));
        std::string value;
        while (std::getline(values, value, ',')) numbers.push_back(std::atof(value.c_str()));
        const bool nowDown = name == "PD";
        if (nowDown && !down) out.strokes.push_back({pen});
        down = nowDown;
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
            pen = {numbers[i], numbers[i + 1]};
            if (down) out.strokes.back().push_back(pen);
        }
    }
    for (const auto& stroke : out.strokes)
        for (const auto& [x, y] : stroke) out.bounds.Add(x, y);
    return out;
}

// The cut types of the saved page's shapes, texts and the texts' letters.
struct SAVED_CUT_TYPES {
    std::vector<int> shapes, letters, texts;
    std::string Describe() const {
        std::ostringstream out;
        for (const auto& [name, list] : {std::pair{"shapes", &shapes}, std::pair{"texts", &texts},
                                         std::pair{"letters", &letters}}) {
            out << name << ":";
            for (int type : *list) out << " " << type;
            out << "; ";
        }
        return out.str();
    }
    bool AllCutOnly() const {
        auto cutOnly = [](const std::vector<int>& list) {
            return !list.empty() && std::all_of(list.begin(), list.end(), [](int type) {
                return type == CUT_DRAW_TYPE_PRINTCUT_CUT;
            });
        };
        return cutOnly(shapes) && cutOnly(letters);
    }
};

SAVED_CUT_TYPES ReadCutTypes(PROJECT_DOCUMENT& document) {
    SAVED_CUT_TYPES out;
    std::vector<CQZ_MivoObject*> pending{document.currentPage->root.get()};
    while (!pending.empty()) {
        CQZ_MivoObject* object = pending.back();
        pending.pop_back();
        int type = -1;
        if (object->type == OBJECT_TYPE_TEXT) {
            object->GetCutDrawType(type);
            out.texts.push_back(type);
            for (CQZ_MivoObject* letter : object->children) {
                letter->GetCutDrawType(type);
                out.letters.push_back(type);
            }
            continue;
        }
        if (object->type == OBJECT_TYPE_SHAPE || object->type == OBJECT_TYPE_PATH) {
            object->GetCutDrawType(type);
            out.shapes.push_back(type);
        }
        for (CQZ_MivoObject* child : object->children) pending.push_back(child);
    }
    return out;
}

class ImportedTextCutProgramTest : public SideBarSessionTest {
protected:
    void SetUp() override {
        SideBarSessionTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        ASSERT_TRUE(cutter_.Open()) << "no pseudo-terminal";
        ASSERT_TRUE(RegisterCutterPort(temp_.path() / "home", cutter_.DevicePath()));
    }

    // Waits until the imported design stands on the mat. The progress
    // display darkens the mat while the import runs: the design counts once
    // the screen stands still.
    bool WaitForDesign(int darkBefore) {
        Screenshot shot;
        const bool shown =
            WaitUntil([&] { return DarkOnMat(shot = StillScreen(2), mat_) > darkBefore + 500; },
                      kEffectSeconds);
        DumpScreenshot(shot, "-imported");
        return shown;
    }

    // Selects the whole design, sets it to "Cut only" in the Style section,
    // cuts it to the cutter and checks the strokes it received.
    void CutAllAsCutOnly() {
        input_->Focus(main_);
        input_->Key("ctrl+a");

        // The cut line type is the only field across the section's left
        // column. Its rows follow the cutter's types, so each row is tried
        // from the top until the saved project holds "Cut only".
        ASSERT_TRUE(OpenSection(ICON_STYLE, 20, 1)) << "no cut line type list";
        const SCREEN_BOX cutTypeList = fields_[0];
        ASSERT_TRUE(SaveFirstTime()) << "not saved";
        SAVED_CUT_TYPES types;
        bool cutOnly = false;
        for (int row = 0; row < 4 && !cutOnly; ++row) {
            ASSERT_TRUE(DropList(cutTypeList)) << "the cut line type list did not drop";
            input_->Key("Home");
            for (int i = 0; i < row; ++i) input_->Key("Down");
            input_->Key("Return");
            ASSERT_TRUE(input_->WaitForNoWindow(program_.pid(), "^$", kEffectSeconds));
            Save("imported");
            cutOnly = WaitUntil(
                [&] {
                    PROJECT_DOCUMENT document;
                    if (!ReadSavedProject(saved_, document)) return false;
                    types = ReadCutTypes(document);
                    return !types.shapes.empty() && types.shapes[0] == CUT_DRAW_TYPE_PRINTCUT_CUT;
                },
                kEffectSeconds);
        }
        ASSERT_TRUE(cutOnly) << "no row of the list set the square to Cut only: "
                             << types.Describe();
        ASSERT_FALSE(types.letters.empty()) << "the saved design has no letters: "
                                            << types.Describe();
        EXPECT_TRUE(types.AllCutOnly()) << types.Describe();

        // The cut to the cutter on the serial line.
        const Window settings = OpenCutSettings(*input_, program_.pid(), main_);
        ASSERT_NE(settings, 0u) << "no Cut Settings";
        ASSERT_TRUE(ChooseSerialPort(*input_, program_.pid(), settings))
            << "no connection or port list";
        ASSERT_TRUE(PressCut(*input_, program_.pid(), settings))
            << "Cut did not close the Cut Settings";
        ASSERT_TRUE(WaitForWholeJob(cutter_))
            << "the cutter received " << cutter_.ReceivedSize() << " bytes and no job end";
        std::string text;
        ASSERT_TRUE(PlotTextOfJob(cutter_.Received(), text));
        const PLOT_STROKES plot = ReadStrokes(text);
        // The square's outline and at least one for each letter.
        EXPECT_GE(plot.strokes.size(), 3u) << text;
        // The letters reach 1.75 in from the square's top; the square alone is
        // 1 in by 0.5 in.
        const double span = std::max(plot.bounds.x1 - plot.bounds.x0, plot.bounds.y1 - plot.bounds.y0);
        EXPECT_GT(span, 1.5 * kStepsPerInch) << "the cut spans " << span / kStepsPerInch
                                             << " in: " << text;
        EXPECT_TRUE(input_->WaitForNoWindow(program_.pid(), "^Cutting With Cutter", kEffectSeconds))
            << "the progress window stayed";
    }

    // Ctrl+S through Save As with the whole path: the chooser opens in the
    // folder the design came from. Later saves (Save) go to the same file.
    bool SaveFirstTime() {
        input_->Focus(main_);
        input_->Key("ctrl+s");
        const Window chooser = input_->WaitForWindow(program_.pid(), "^Save As$", kEffectSeconds);
        if (chooser == 0) return false;
        const fs::path file = temp_.path() / "imported.mesk5";
        if (!AnswerChooser(*input_, program_.pid(), chooser, file.string())) return false;
        if (!WaitUntil([&] { return fs::exists(file); }, kEffectSeconds)) return false;
        main_ = input_->WaitForWindow(program_.pid(), "^imported\\.mesk5$", kEffectSeconds);
        saved_ = file;
        return main_ != 0;
    }

    FakeSerialCutter cutter_;
};

// File > Import through the chooser.
TEST_F(ImportedTextCutProgramTest, CutOnlyCutsTheLettersOfAnImportedTextWithTheSquare) {
    const fs::path design = temp_.path() / "text-and-square.svg";
    std::ofstream(design) << kDesign;
    ASSERT_TRUE(StartProgram()) << "no main window with its mat";
    input_->MoveTo(mat_.left + 2, mat_.top + 2);
    const int darkBefore = DarkOnMat(StillScreen(), mat_);
    ASSERT_TRUE(ChooseThroughChooser(*input_, program_.pid(), main_, "ctrl+shift+i", design))
        << "no import chooser";
    ASSERT_TRUE(WaitForDesign(darkBefore)) << "the imported design is not on the mat";
    ASSERT_NO_FATAL_FAILURE(CutAllAsCutOnly());
    QuitProgram(program_, main_);
}

// The command line's /ii: the design imported while the program starts.
TEST_F(ImportedTextCutProgramTest, CutOnlyCutsTheLettersOfALayeredTextImportedAtStart) {
    const fs::path design = temp_.path() / "layered.svg";
    std::ofstream(design) << kLayeredDesign;
    ASSERT_TRUE(StartProgram({"/ii", design.string()})) << "no main window with its mat";
    input_->MoveTo(mat_.left + 2, mat_.top + 2);
    ASSERT_TRUE(WaitForDesign(0)) << "the imported design is not on the mat";
    ASSERT_NO_FATAL_FAILURE(CutAllAsCutOnly());
    QuitProgram(program_, main_);
}

}  // namespace
