// Effects > Object On Path in the running program, on an X server of the
// test's own with real input events: a project with a curve and a small star
// is opened, both are selected, the dialog is chosen from the keyboard, four
// repeats after the first copy are typed and OK is pressed; the saved
// project holds the curve and one group of five stars along it, and the
// star itself is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "projectfile/choice/mesk_choice.h"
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
using testing_support::PathOf;

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
constexpr double kPi = 3.14159265358979323846;
constexpr double kStarSize = 0.5;  // inches across

// The curve first in paint order, then a five-pointed star.
bool WriteProject(const fs::path& file) {
    PROJECT_DOCUMENT document;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    document.currentPage = document.pages[0].get();
    auto* curve = new CQZ_MivoObjectShape;
    auto* along = new BEZIER_PATH;
    along->MoveTo(1 * kUnits, 5 * kUnits);
    along->CurveTo(3 * kUnits, 3 * kUnits, 6 * kUnits, 7 * kUnits, 9 * kUnits, 5 * kUnits);
    curve->outline.AddPath(along);
    curve->ApplyIdentityPathTransform(TRANSFORM_NONE);
    document.pages[0]->AddObject(curve, ADD_OBJECT_NONE, nullptr);
    auto* star = new CQZ_MivoObjectShape;
    auto* points = new BEZIER_PATH;
    const double cx = 2.0 * kUnits, cy = 1.5 * kUnits, outer = kStarSize / 2 * kUnits;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : outer * 0.4;
        const double a = -kPi / 2 + i * kPi / 5;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) points->MoveTo(x, y);
        else points->LineTo(x, y);
    }
    points->Close();
    star->outline.AddPath(points);
    star->ApplyIdentityPathTransform(TRANSFORM_NONE);
    document.pages[0]->AddObject(star, ADD_OBJECT_NONE, nullptr);
    CQZ_MivoMeskV5 writer;
    return writer.Write(PathOf(file), &document, MESK_WRITE_NO_PREVIEW);
}

// What the saved page holds: per top-level object its bounds (inches) and
// the number of leaves below it (itself when it has no children).
struct SAVED_OBJECT {
    BOX_2D bounds;
    int leaves;
    bool group;
};
int Leaves(CQZ_MivoObject* object) {
    if (object->children.empty()) return 1;
    int count = 0;
    for (CQZ_MivoObject* child : object->children) count += Leaves(child);
    return count;
}
bool ReadSaved(const fs::path& file, std::vector<SAVED_OBJECT>& objects) {
    InstallMeskV456Factory();
    PROJECT_DOCUMENT document;
    CQZ_MivoMeskReader reader;
    const bool read = reader.Read(PathOf(file), &document, MESK_READ_NONE);
    SetMeskVersionFactory(nullptr);
    if (!read || document.currentPage == nullptr || document.currentPage->root == nullptr)
        return false;
    for (CQZ_MivoObject* object : document.currentPage->root->children) {
        const BOX_2D& box = object->GetBounds();
        objects.push_back({{box.x0 / kUnits, box.y0 / kUnits, box.x1 / kUnits, box.y1 / kUnits},
                           Leaves(object), !object->children.empty()});
    }
    return true;
}

class ObjectOnPathProgramTest : public ProgramTest {
protected:
    testing_support::TempDir temp_;
};

TEST_F(ObjectOnPathProgramTest, FiveStarsAlongTheCurveAreSavedAsOneGroup) {
    const fs::path project = temp_.path() / "work" / "stars.mesk5";
    fs::create_directories(project.parent_path());
    ASSERT_TRUE(WriteProject(project));
    ProgramProcess program;
    ASSERT_TRUE(program.Start(ZV_PROGRAM_FILE, {project.string()}, temp_.path() / "home",
                              temp_.path() / "work", server_.Name()));
    const Window main = input_->WaitForWindow(program.pid(), "stars\\.mesk5$", kStartSeconds);
    ASSERT_NE(main, 0u) << "the project was not shown";
    input_->Focus(main);
    MAT_ON_SCREEN mat;
    PALETTE_ON_SCREEN palette;
    Screenshot shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
            shot = Screen();
            return FindMat(shot, mat) && FindPalette(shot, mat, palette);
        },
        kStartSeconds))
        << "no mat and palette";
    input_->MoveTo(mat.X(9.5), mat.Y(9.5));
    input_->Click(palette.x, palette.buttons[kSelectButton]);
    input_->Key("ctrl+a");

    // Effects > Object On Path: the tenth item of the menu as the window
    // shows it, nine steps down from the first.
    const std::size_t menusBefore = input_->Windows(program.pid(), "^$").size();
    ASSERT_TRUE(input_->Key("alt+c"));
    ASSERT_TRUE(WaitUntil(
        [&] { return input_->Windows(program.pid(), "^$").size() > menusBefore; },
        kEffectSeconds))
        << "alt+c opened no Effects menu";
    for (int i = 0; i < 9; ++i) input_->Key("Down");
    const Window dialog =
        input_->ChooseMenuItem(program.pid(), {"Return"}, "^Object On Path$", kEffectSeconds);
    if (dialog == 0) DumpScreenshot(Screen(), "-no-object-on-path-dialog");
    ASSERT_NE(dialog, 0u) << "Effects > Object On Path opened no dialog";
    input_->Focus(dialog);
    // The focus starts in Start Offset; two Tabs on is the count box, and
    // fourteen more reach OK, which Space presses.
    input_->Key("Tab");
    input_->Key("Tab");
    input_->Key("ctrl+a");
    input_->Type("4");
    for (int i = 0; i < 14; ++i) input_->Key("Tab");
    input_->Key("space");
    if (!input_->WaitForNoWindow(program.pid(), "^Object On Path$", kEffectSeconds))
        DumpScreenshot(Screen(), "-object-on-path-open");
    ASSERT_TRUE(input_->WaitForNoWindow(program.pid(), "^Object On Path$", 1))
        << "OK did not close the Object On Path dialog";

    input_->Focus(main);
    const auto size = fs::file_size(project);
    input_->Key("ctrl+s");
    EXPECT_TRUE(WaitUntil([&] { return fs::file_size(project) != size; }, kEffectSeconds))
        << "the project was not saved";
    QuitProgram(program, main);

    std::vector<SAVED_OBJECT> objects;
    ASSERT_TRUE(ReadSaved(project, objects));
    // The curve stays; the star is replaced by the group of its copies.
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_FALSE(objects[0].group);
    EXPECT_NEAR(objects[0].bounds.x0, 1.0, 0.01);
    EXPECT_NEAR(objects[0].bounds.x1, 9.0, 0.01);
    EXPECT_TRUE(objects[1].group);
    EXPECT_EQ(objects[1].leaves, 5);
    // Along the curve: the copies start at its start and lie in its band.
    const BOX_2D& stars = objects[1].bounds;
    EXPECT_GT(stars.x0, 1.0 - kStarSize);
    EXPECT_LT(stars.x1, 9.0 + kStarSize);
    EXPECT_GT(stars.x1 - stars.x0, 4 * kStarSize * 0.8);
    EXPECT_GT(stars.y0, objects[0].bounds.y0 - kStarSize);
    EXPECT_LT(stars.y1, objects[0].bounds.y1 + kStarSize);
}

}  // namespace
