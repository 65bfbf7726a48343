// Faults that real PostScript files showed in the faces their text is set
// in, each in the smallest drawing that shows it, drawn as Ghostscript draws
// it: text in a narrow cut of a standard font ("Helvetica-Narrow") came in
// set in the font's normal width, its lines running past their table cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/importexport/real_files/real_file_measure.h"

namespace {

using namespace real_file_tables;

class PsFaceFaults : public RealFileTableTest {};

TEST_F(PsFaceFaults, TextTakesTheWidthItsFontNames) {
    struct Row {
        const char* name;
        const char* font;     // the name the text is set in
        const char* prepare;  // what defines it first, if anything
    } rows[] = {
        {"a narrow cut", "Helvetica-Narrow", ""},
        {"a narrow cut, bold and slanted", "Helvetica-Narrow-BoldOblique", ""},
        // A typesetter's copy of the font under a name of its own.
        {"a narrow cut copied under a marked name", "Helvetica-Narrow@0",
         "/Helvetica-Narrow findfont dup length dict begin { 1 index /FID ne { def } { pop pop } "
         "ifelse } forall currentdict end /Helvetica-Narrow@0 exch definefont pop "},
    };
    std::vector<PS_DRAWING> drawings;
    for (const Row& row : rows)
        drawings.push_back(
            {row.name,
             std::string("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 560 140\n%%EndComments\n") +
                 row.prepare + "/" + row.font +
                 " findfont 36 scalefont setfont 10 90 moveto (Predecessors and successors) show "
                 "10 30 moveto (.TD .TH .ETB cell content) show\nshowpage\n"});
    ExpectDrawnAsGhostscriptDraws(drawings, temp.path().string());
}

}  // namespace
