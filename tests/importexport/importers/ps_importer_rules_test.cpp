// Thin rules a PostScript drawing laid within one row or column of its
// device's pixels come in marked to be drawn onto whole pixels again; lines
// off the pixels, slanted or curved ones, wide ones and rules along a
// fill's edge come in unmarked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "importexport/importers/ps_importer.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

// Walks the tree depth first, so marks come out in drawing order however deeply the import nests
// its groups. It tests the children but not the object passed in, and appends without clearing, so
// the caller hands in an empty vector.
void CollectStrokes(CQZ_MivoObject* object, std::vector<bool>& marks) {
    for (CQZ_MivoObject* child : object->children) {
        // Fills add no mark, which is why the last row paints four shapes but expects two marks.
        if (child->children.empty() && child->strokeType != STROKE_TYPE_NONE)
            marks.push_back(child->StrokeOnPixels());
        CollectStrokes(child, marks);
    }
}

TEST(PsImporterRules, RulesWithinThePixelsComeInMarked) {
    // A rule covers its centre line plus and minus half its width. At y 20.5 a width of 0.4 spans
    // 20.3 to 20.7, within one row; at y 20 it spans 19.8 to 20.2 and touches two. Under the 0.1
    // scale, 205 and 4 become the same 20.5 and 0.4. The curve's control points all lie on y 20.5,
    // so it is unmarked for being a curve, not for its place.
    struct Row {
        const char* name;
        const char* drawing;
        std::vector<bool> marks;  // of the stroked shapes, in drawing order
    } rows[] = {
        {"a thin rule within a row of pixels",
         "0.4 setlinewidth 10 20.5 moveto 100 20.5 lineto stroke",
         {true}},
        {"a thin rule on the edge between two rows",
         "0.4 setlinewidth 10 20 moveto 100 20 lineto stroke",
         {false}},
        {"a box's thin outline inside the pixels, and a rule down one column",
         "0.5 setlinewidth 10.4 10.6 moveto 80.4 10.6 lineto 80.4 60.6 lineto 10.4 60.6 lineto "
         "closepath stroke 120.3 10 moveto 120.3 90 lineto stroke",
         {true, true}},
        {"a thin rule under a scale: its width and place on the device count",
         "0.1 0.1 scale 4 setlinewidth 100 205 moveto 1000 205 lineto stroke",
         {true}},
        {"a slanted thin line", "0.4 setlinewidth 10 20.5 moveto 100 30.5 lineto stroke", {false}},
        {"a curve",
         "0.4 setlinewidth 10 20.5 moveto 40 20.5 70 20.5 100 20.5 curveto stroke",
         {false}},
        {"a rule of two pixels", "2 setlinewidth 10 20.5 moveto 100 20.5 lineto stroke", {false}},
        {"a rule along the edge of a fill, then one across a fill's middle",
         "0.8 setgray newpath 10 20.5 moveto 100 20.5 lineto 100 60 lineto 10 60 lineto "
         "closepath fill 0 setgray 0.4 setlinewidth 10 20.5 moveto 100 20.5 lineto stroke "
         "newpath 150 0 moveto 170 0 lineto 170 100 lineto 150 100 lineto closepath fill "
         "130 50.5 moveto 190 50.5 lineto stroke",
         {false, true}},
    };
    const testing_support::TempDir temp;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto file = temp.write(
            "rules.eps", std::string("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 200\n"
                                     "%%EndComments\n") +
                             row.drawing + "\nshowpage\n");
        CQZ_MivoObjectImporterPs importer;
        std::unique_ptr<CQZ_MivoObject> drawing(
            importer.ImportFile(testing_support::PathOf(file.string()), 0));
        // The walk dereferences the drawing, so a failed import must stop here; this ends the
        // test, leaving later rows unrun.
        ASSERT_TRUE(drawing);
        std::vector<bool> marks;
        CollectStrokes(drawing.get(), marks);
        // Comparing whole vectors also catches a missing, extra or reordered stroke.
        EXPECT_EQ(marks, row.marks);
    }
}

}  // namespace
