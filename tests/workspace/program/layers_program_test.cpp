// The Layers section of the running program, on an X server of the test's
// own with real input: two rectangles drawn, the lower row dragged above the
// other in the list, saved: the file's order changed; Ctrl+Z gives the old
// order back; Layer > Add Layer Folder adds a folder row.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"
#include "saved_design.h"

namespace {

using namespace program_driver;

constexpr int kRowHeight = 32;

// The left x of each top-level object's outline on the saved project's
// current page, bottom first; false when the reader refuses the file.
bool ReadSaved(const std::filesystem::path& file, std::vector<int>& lefts) {
    PROJECT_DOCUMENT document;
    if (!ReadSavedProject(file, document)) return false;
    lefts.clear();
    for (CQZ_MivoObject* object : document.currentPage->root->children)
        lefts.push_back(static_cast<int>(object->GetBounds().x0));
    return true;
}

// A row of the list: its grey or light blue face.
bool RowFace(unsigned long p) {
    const int r = Screenshot::Red(p), g = Screenshot::Green(p), b = Screenshot::Blue(p);
    return (r == 200 && g == 200 && b == 200) || (r == 181 && g == 213 && b == 255);
}
// The list below its last row.
bool ListBackground(unsigned long p) {
    return Screenshot::Red(p) == 50 && Screenshot::Green(p) == 50 && Screenshot::Blue(p) == 50;
}

// The list on screen: the column through its rows and the top of its
// first row; the rows are found where a run of row faces starts right of
// the icon column.
struct LIST_ON_SCREEN {
    int x = -1;
    int top = -1;
    int rows = 0;
};

bool FindList(const Screenshot& shot, int fromX, LIST_ON_SCREEN& list) {
    // The first row face right of the mat: the list's left edge.
    for (int x = fromX; x < shot.width - 60; ++x) {
        for (int y = 0; y + 40 < shot.height; ++y) {
            if (!RowFace(shot.At(x, y)) || !RowFace(shot.At(x + 40, y))) continue;
            // A row of 32: faces down to a line, then the next row or the background.
            int bottom = y;
            while (bottom < shot.height && !ListBackground(shot.At(x, bottom))) ++bottom;
            if (bottom >= shot.height || bottom - y < kRowHeight) continue;
            list.x = x;
            list.top = y;
            list.rows = (bottom - y + kRowHeight / 2) / kRowHeight;
            return true;
        }
    }
    return false;
}

class LayersProgramTest : public ProgramTest {
protected:
    Window Start(ProgramProcess& program) {
        if (!program.Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                           server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program.pid(), kMainWindowTitle, kStartSeconds);
        if (main == 0) return 0;
        input_->Focus(main);
        Screenshot shot;
        if (!WaitUntil(
                [&] {
                    shot = Screen();
                    return FindMat(shot, mat_) && FindPalette(shot, mat_, palette_);
                },
                kStartSeconds))
            return 0;
        return main;
    }
    bool DrawRectangles(const std::vector<BOX_2D>& boxes) {
        input_->Click(palette_.x, palette_.buttons[kShapesButton]);
        for (const BOX_2D& box : boxes) {
            input_->Drag(mat_.X(box.x0), mat_.Y(box.y0), mat_.X(box.x1), mat_.Y(box.y1));
            const int middleX = mat_.X((box.x0 + box.x1) / 2);
            if (!WaitUntil([&] { return DarkNear(Screen(), middleX, mat_.Y(box.y0)); },
                           kEffectSeconds))
                return false;
        }
        input_->Click(palette_.x, palette_.buttons[kSelectButton]);
        return true;
    }
    // Waits until the list shows `rows` rows; false after the time-out.
    bool WaitForRows(int rows) {
        return WaitUntil(
            [&] {
                LIST_ON_SCREEN found;
                if (!FindList(Screen(), mat_.X(0), found)) return false;
                list_ = found;
                return found.rows == rows;
            },
            kEffectSeconds);
    }
    // The last save's please-wait window gone (the file is written before it
    // closes): keys pressed while it is up go to its loop, not the main window.
    bool SaveDone(ProgramProcess& program) {
        return input_->WaitForNoWindow(program.pid(), "^Please Wait", kEffectSeconds);
    }

    std::filesystem::path Save(ProgramProcess& program, Window main, const std::string& name,
                               bool first) {
        EXPECT_TRUE(SaveDone(program));
        input_->Focus(main);
        input_->Key("ctrl+s");
        const std::filesystem::path saved = temp_.path() / "home" / "Documents" / (name + ".mesk5");
        if (first) {
            Window chooser = 0;
            if (!WaitUntil(
                    [&] {
                        for (Window w : input_->Windows(program.pid(), "."))
                            if (w != main) chooser = w;
                        return chooser != 0;
                    },
                    kEffectSeconds))
                return {};
            input_->Focus(chooser);
            input_->Key("ctrl+a");
            input_->Type(name);
            input_->Key("Return");
            if (!WaitUntil([&] { return std::filesystem::exists(saved); }, kEffectSeconds))
                return {};
            input_->WaitForWindow(program.pid(), "^" + name + "\\.mesk5$", kEffectSeconds);
        }
        return saved;
    }

    testing_support::TempDir temp_;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
    LIST_ON_SCREEN list_;
};

TEST_F(LayersProgramTest, DraggingARowReordersTheLayersAsOneUndoStepAndAFolderIsAdded) {
    ProgramProcess program;
    const Window main = Start(program);
    ASSERT_NE(main, 0u) << "no main window with its mat";
    ASSERT_TRUE(DrawRectangles({{1.0, 1.0, 2.0, 2.0}, {3.0, 1.0, 4.0, 2.0}})) << "no rectangles";
    if (!WaitForRows(2)) DumpScreenshot(Screen(), "-no-layers-list");
    ASSERT_EQ(list_.rows, 2) << "the Layers section shows no two rows";

    const std::filesystem::path saved = Save(program, main, "layers", true);
    ASSERT_FALSE(saved.empty()) << "not saved";
    std::vector<int> before;
    ASSERT_TRUE(ReadSaved(saved, before));
    ASSERT_EQ(before.size(), 2u);
    ASSERT_LT(before[0], before[1]);  // the first drawn lies lowest

    // The lower row (the first rectangle) up above the top row.
    const int nameX = list_.x + 120;  // right of the icons, on the name
    EXPECT_TRUE(SaveDone(program));
    input_->Drag(nameX, list_.top + kRowHeight + kRowHeight / 2, nameX, list_.top + 2);
    Save(program, main, "layers", false);
    std::vector<int> after;
    EXPECT_TRUE(WaitUntil([&] { return ReadSaved(saved, after) && after.size() == 2 &&
                                       after[0] == before[1] && after[1] == before[0]; },
                          kEffectSeconds))
        << "the drag did not change the saved order";

    EXPECT_TRUE(SaveDone(program));
    input_->Focus(main);
    input_->Key("ctrl+z");
    Save(program, main, "layers", false);
    EXPECT_TRUE(WaitUntil([&] { return ReadSaved(saved, after) && after == before; },
                          kEffectSeconds))
        << "Ctrl+Z did not give the old order back";

    // Layer > Add Layer Folder: the Layer menu's first item.
    EXPECT_TRUE(SaveDone(program));
    input_->Focus(main);
    const std::size_t menusBefore = input_->Windows(program.pid(), "^$").size();
    ASSERT_TRUE(input_->Key("alt+l"));
    ASSERT_TRUE(WaitUntil(
        [&] { return input_->Windows(program.pid(), "^$").size() > menusBefore; }, kEffectSeconds))
        << "no Layer menu";
    input_->Key("Return");
    if (!WaitForRows(3)) DumpScreenshot(Screen(), "-no-folder-row");
    EXPECT_EQ(list_.rows, 3) << "Add Layer Folder added no row";
    // Quit once this save is written and its please-wait window gone: a
    // key pressed while that window is up never reaches the main window.
    const auto written = std::filesystem::last_write_time(saved);
    Save(program, main, "layers", false);
    EXPECT_TRUE(WaitUntil(
        [&] {
            std::error_code error;
            return std::filesystem::last_write_time(saved, error) != written && !error;
        },
        kEffectSeconds))
        << "the folder was not saved";
    EXPECT_TRUE(SaveDone(program));
    QuitProgram(program, main);
}

}  // namespace
