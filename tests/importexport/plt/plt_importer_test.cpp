// Plot files read into outlines: pen-down runs become paths, pages shapes,
// and malformed or out-of-range numbers are skipped.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "importexport/plt/plt_importer.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

using testing_support::PathOf;
using testing_support::TempDir;

namespace {

// Used both for what an import gave and for what a case wants. The defaults describe a refused
// import, so a case written as {} expects no object and zero counts and sizes.
struct PltResult {
    bool made = false;
    int shapes = 0;  // 1 for a lone shape, the child count for a group
    int paths = 0;
    int anchors = 0;
    double width = 0.0, height = 0.0;  // inches
};

// Writes the text to a file, imports it and counts one level deep: the children of a group, or the
// lone object itself. Position and name are checked in here, so any case that yields an object
// checks them too.
PltResult ImportPlt(const TempDir& dir, const std::string& name, const std::string& text) {
    const auto file = dir.write(name, text);
    CQZ_MivoObjectImporterPlt importer;
    std::unique_ptr<CQZ_MivoObject> result(importer.ImportFile(PathOf(file), 0));
    PltResult r;
    if (!result) return r;
    r.made = true;
    std::vector<CQZ_MivoObject*> shapes;
    if (dynamic_cast<CQZ_MivoObjectGroup*>(result.get()))
        shapes.assign(result->children.begin(), result->children.end());
    else
        shapes.push_back(result.get());
    r.shapes = static_cast<int>(shapes.size());
    for (CQZ_MivoObject* shape : shapes) {
        CQZ_MivoPathList* list = shape->GetPathList(PATH_LIST_OWN);
        r.paths += static_cast<int>(list->paths.size());
        r.anchors += list->CountAnchorPoints();
    }
    result->GetSize(r.width, r.height);
    double left = 0, top = 0;
    result->GetPosition(left, top);
    // The outline is moved to the origin wherever its plot began: a run from 100,200 to 100,1216
    // still reports position 0,0.
    EXPECT_NEAR(left, 0.0, 1e-9);
    EXPECT_NEAR(top, 0.0, 1e-9);
    EXPECT_EQ(result->name.ToUtf8String(), name);
    return r;
}

}  // namespace

TEST(PltImporter, InstructionTable) {
    // Plot numbers are 1016 to the inch: 2032 comes out as 2.0, and the run from 200 to 1216 as
    // 1.0. In the tool block case the draw to 4064 lies behind the third block; were it read, the
    // height would be 4.0 instead of 0.0.
    const struct {
        const char* name;
        std::string text;
        PltResult want;
    } cases[] = {
        {"standard", "IN;PU0,0;PD1016,0;PD1016,1016;", {true, 1, 1, 3, 1.0, 1.0}},
        {"short forms", "U0,0 D1016,0 D1016,1016 ", {true, 1, 1, 3, 1.0, 1.0}},
        // The first number is vertical before the quarter turn: a run along
        // it ends horizontal.
        {"first number vertical", "PU0,0;PD2032,0;", {true, 1, 1, 2, 2.0, 0.0}},
        {"second number in the next token", "PU100 200;PD100,1216;", {true, 1, 1, 2, 0.0, 1.0}},
        {"decimal point", "IN;PU0,0;PD100.5,200;", {}},
        {"two pages", "PU0,0;PD1016,0;PG;PU0,0;PD0,1016;PG;", {true, 2, 2, 4, 1.0, 1.0}},
        {"two runs on one page", "PU0,0;PD1016,0;PU0,1016;PD1016,1016;", {true, 1, 2, 4, 1.0, 1.0}},
        {"third tool block ends the read",
         "TB1,2,0,4;PU0,0;PD1016,0;TB1,2,0,4;TB1,2,0,4;PU0,0;PD0,4064;",
         {true, 1, 1, 2, 1.0, 0.0}},
        {"only pen-up moves", "IN;PU0,0;PU100,100;PG;", {}},
        {"empty", "", {}},
        {"overlong number", "PU0,0;PD" + std::string(40, '1') + ",5;", {}},
        {"number beyond the design range", "PU0,0;PD30000000,0;", {}},
        {"out-of-range draw skipped, others kept",
         "PU0,0;PD99999999999,0;PD1016,0;",
         {true, 1, 1, 2, 1.0, 0.0}},
        {"unknown instructions", "IN;SP1;VS32,1;XX;PU0,0;PD0,1016;!PG;", {true, 1, 1, 2, 0.0, 1.0}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name makes a separate file for each row in the shared directory and is also the
        // name the object must carry, spaces and extension included.
        const PltResult r = ImportPlt(dir, std::string("case ") + c.name + ".plt", c.text);
        EXPECT_EQ(r.made, c.want.made);
        EXPECT_EQ(r.shapes, c.want.shapes);
        EXPECT_EQ(r.paths, c.want.paths);
        EXPECT_EQ(r.anchors, c.want.anchors);
        // The tolerance is about 20 plot units, since 0.02 times 1016 is 20.32.
        EXPECT_NEAR(r.width, c.want.width, 0.02);
        EXPECT_NEAR(r.height, c.want.height, 0.02);
    }
}

TEST(PltImporter, ClosedRunsAreMarkedClosed) {
    TempDir dir;
    // The fifth point repeats the first, 0,0, so the run ends where it began and its path must be
    // closed.
    const auto file = dir.write("square.plt", "PU0,0;PD1016,0;PD1016,1016;PD0,1016;PD0,0;");
    CQZ_MivoObjectImporterPlt importer;
    std::unique_ptr<CQZ_MivoObject> result(importer.ImportFile(PathOf(file), 0));
    ASSERT_NE(result, nullptr);
    CQZ_MivoPathList* list = result->GetPathList(PATH_LIST_OWN);
    ASSERT_EQ(list->paths.size(), 1u);
    EXPECT_TRUE(list->paths[0]->closed);
    CQZ_MivoObjectImporterPlt missing;
    EXPECT_EQ(missing.ImportFile(PathOf(dir / "missing.plt"), 0), nullptr);
}

// A named pipe with no writer would block a plain read for ever: it is
// refused at once.
TEST(PltImporter, ANamedPipeIsRefused) {
    TempDir dir;
    const auto pipe = dir / "pipe.plt";
    // The owner may read and write the pipe, so a null result does not come from missing
    // permissions.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    CQZ_MivoObjectImporterPlt importer;
    EXPECT_EQ(importer.ImportFile(PathOf(pipe), 0), nullptr);
}
