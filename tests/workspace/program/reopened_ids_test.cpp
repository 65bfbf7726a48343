// A saved project of three rectangles opened in the running program: a
// rectangle drawn then, moved and the move undone goes back, and the three
// read from the file stay where they were. A drawn object that took the id
// of one read would have the undo move the other one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;

struct RECT_INCHES {
    INCHES from, to;
};

// The three rectangles of the saved project, and the one the user draws.
constexpr RECT_INCHES kSaved[] = {
    {{0.5, 0.5}, {1.5, 1.25}}, {{2.0, 0.5}, {3.0, 1.25}}, {{3.5, 0.5}, {4.5, 1.25}}};
constexpr RECT_INCHES kDrawn{{0.5, 2.5}, {1.5, 3.25}};
constexpr INCHES kMove{1.0, 1.0};

// A project of the three rectangles, with the ids given, written as the
// program writes its projects.
bool WriteProject(const fs::path& file, const std::uint32_t (&ids)[3]) {
    constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
    PROJECT_DOCUMENT document;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    document.currentPage = document.pages[0].get();
    for (int i = 0; i < 3; ++i) {
        auto* shape = new CQZ_MivoObjectShape;
        const RECT_INCHES& r = kSaved[i];
        shape->outline.AddRectangle(
            BOX_2D{r.from.x * kUnits, r.from.y * kUnits, r.to.x * kUnits, r.to.y * kUnits});
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        shape->id = ids[i];
        document.pages[0]->AddObject(shape, ADD_OBJECT_NONE, nullptr);
    }
    CQZ_MivoMeskV5 writer;
    return writer.Write(testing_support::PathOf(file), &document, MESK_WRITE_NO_PREVIEW);
}

// A shape of the saved file: its id and its box in inches.
struct SAVED_SHAPE {
    std::uint32_t id = 0;
    BOX_2D box{};
};

// The shapes of the file's current page, folders looked through.
bool ReadShapes(const fs::path& file, std::vector<SAVED_SHAPE>& shapes) {
    PROJECT_DOCUMENT document;
    CQZ_MivoMeskV5 reader;
    if (!reader.Read(testing_support::PathOf(file), &document, MESK_READ_NONE) ||
        document.currentPage == nullptr)
        return false;
    std::vector<CQZ_MivoObject*> pending(document.currentPage->root->children.begin(),
                                         document.currentPage->root->children.end());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        CQZ_MivoObject* object = pending[i];
        if (object->type != OBJECT_TYPE_SHAPE) {
            pending.insert(pending.end(), object->children.begin(), object->children.end());
            continue;
        }
        const BOX_2D& b = object->GetBounds();
        constexpr double k = INTERNAL_UNITS_PER_INCH;
        shapes.push_back({object->id, BOX_2D{b.x0 / k, b.y0 / k, b.x1 / k, b.y1 / k}});
    }
    return true;
}

bool Near(const BOX_2D& box, const RECT_INCHES& r, INCHES by = {0, 0}) {
    constexpr double kTolerance = 0.05;
    return std::abs(box.x0 - (r.from.x + by.x)) < kTolerance &&
           std::abs(box.y0 - (r.from.y + by.y)) < kTolerance &&
           std::abs(box.x1 - (r.to.x + by.x)) < kTolerance &&
           std::abs(box.y1 - (r.to.y + by.y)) < kTolerance;
}

class ReopenedIdsTest : public ProgramTest {
protected:
    // Opens the project in the program, draws the rectangle, and (with
    // `moveAndUndo`) moves it and undoes the move; then saves in place and
    // quits. The shapes of the file afterwards.
    std::vector<SAVED_SHAPE> DrawInto(const fs::path& project, bool moveAndUndo, const char* step) {
        std::vector<SAVED_SHAPE> shapes;
        program_ = std::make_unique<ProgramProcess>();
        if (!program_->Start(ZV_PROGRAM_FILE, {project.string()}, temp_.path() / "home",
                             temp_.path() / "work", server_.Name())) {
            ADD_FAILURE() << "the program did not start";
            return shapes;
        }
        const std::string title = project.filename().string();
        const Window main = input_->WaitForWindow(
            program_->pid(), title.substr(0, title.find('.')) + "\\.mesk5$", kStartSeconds);
        if (main == 0) {
            ADD_FAILURE() << "the project was not shown";
            return shapes;
        }
        input_->Focus(main);
        MAT_ON_SCREEN mat;
        PALETTE_ON_SCREEN palette;
        Screenshot shot;
        WaitUntil(
            [&] {
                shot = Screen();
                return FindMat(shot, mat) && FindPalette(shot, mat, palette);
            },
            kStartSeconds);
        DumpScreenshot(shot, std::string("-") + step + "-open");
        if (!FindMat(shot, mat) || !FindPalette(shot, mat, palette)) {
            ADD_FAILURE() << "no mat and palette";
            return shapes;
        }
        const auto x = [&](INCHES p) { return mat.X(p.x); };
        const auto y = [&](INCHES p) { return mat.Y(p.y); };
        const auto shown = [&](INCHES p, bool dark, const char* what) {
            const bool seen = WaitUntil(
                [&] {
                    shot = Screen();
                    return DarkNear(shot, x(p), y(p)) == dark;
                },
                kEffectSeconds);
            DumpScreenshot(shot, std::string("-") + step + "-" + what);
            return seen;
        };
        for (const RECT_INCHES& r : kSaved) {
            EXPECT_TRUE(shown({(r.from.x + r.to.x) / 2, r.from.y}, true, "saved"))
                << "a saved rectangle is not shown";
        }
        input_->MoveTo(mat.X(5.5), mat.Y(5.5));

        input_->Click(palette.x, palette.buttons[kShapesButton]);
        input_->Drag(x(kDrawn.from), y(kDrawn.from), x(kDrawn.to), y(kDrawn.to));
        const INCHES top{(kDrawn.from.x + kDrawn.to.x) / 2, kDrawn.from.y};
        EXPECT_TRUE(shown(top, true, "drawn")) << "no rectangle drawn";
        if (moveAndUndo) {
            input_->Click(palette.x, palette.buttons[kSelectButton]);
            // A point inside the drawn rectangle, which is still selected,
            // away from its handles.
            const INCHES grip{kDrawn.from.x + 0.25, kDrawn.from.y + 0.25};
            input_->Drag(x(grip), y(grip), x({grip.x + kMove.x, 0}), y({0, grip.y + kMove.y}));
            const INCHES movedTop{top.x + kMove.x, top.y + kMove.y};
            EXPECT_TRUE(shown(movedTop, true, "moved")) << "the rectangle did not move";
            EXPECT_TRUE(shown(top, false, "moved-away")) << "the rectangle left a copy";
            input_->Key("ctrl+z");
            EXPECT_TRUE(shown(top, true, "undone")) << "undo did not bring the rectangle back";
            EXPECT_TRUE(shown(movedTop, false, "undone-away")) << "undo left the rectangle moved";
        }
        const auto size = fs::file_size(project);
        input_->Key("ctrl+s");
        EXPECT_TRUE(WaitUntil([&] { return fs::file_size(project) != size; }, kEffectSeconds))
            << "the project was not saved";
        input_->Focus(main);
        input_->Key("ctrl+q");
        EXPECT_EQ(program_->WaitForExit(kStartSeconds), 0);
        EXPECT_TRUE(ReadShapes(project, shapes)) << "the saved project does not read";
        return shapes;
    }

    fs::path Project(const char* name, const std::uint32_t (&ids)[3]) {
        const fs::path file = temp_.path() / "work" / name;
        fs::create_directories(file.parent_path());
        EXPECT_TRUE(WriteProject(file, ids));
        return file;
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
};

TEST_F(ReopenedIdsTest, UndoOfAMoveMovesTheDrawnRectangleAndNoSavedOne) {
    // Which id a rectangle drawn after opening such a project takes, with
    // ids in the file that no new object reaches...
    const std::vector<SAVED_SHAPE> probe =
        DrawInto(Project("probe.mesk5", {1, 2, 3}), false, "probe");
    ASSERT_EQ(probe.size(), 4u);
    std::uint32_t next = 0;
    for (const SAVED_SHAPE& shape : probe)
        if (Near(shape.box, kDrawn)) next = shape.id;
    ASSERT_GT(next, 3u) << "no drawn rectangle in the saved file";

    // ...and then a project whose rectangles hold that id and those around
    // it, as a project saved in an earlier run of the program does.
    const std::uint32_t ids[3] = {next - 1, next, next + 1};
    const std::vector<SAVED_SHAPE> shapes = DrawInto(Project("design.mesk5", ids), true, "design");
    ASSERT_EQ(shapes.size(), 4u);
    int drawnBack = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        bool stayed = false;
        for (const SAVED_SHAPE& shape : shapes)
            if (Near(shape.box, kSaved[i])) stayed = true;
        EXPECT_TRUE(stayed) << "a saved rectangle moved";
    }
    for (const SAVED_SHAPE& shape : shapes) {
        if (!Near(shape.box, kDrawn)) continue;
        ++drawnBack;
        for (const std::uint32_t id : ids)
            EXPECT_NE(shape.id, id) << "the drawn one took a read id";
    }
    EXPECT_EQ(drawnBack, 1) << "the drawn rectangle is not where it was drawn";
}

}  // namespace
