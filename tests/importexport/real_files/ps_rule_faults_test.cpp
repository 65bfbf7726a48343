// Thin rules that real PostScript files laid on their device's pixels, each
// in the smallest drawing that shows it, drawn as Ghostscript draws it. A
// typesetter snaps the ends of its table rules to the device's pixels, and
// Ghostscript draws each as one dark row: they came in as two pale rows,
// falling between the pixels of the raster export. Rules off the pixels,
// and rules along a fill's edge, stay where the fill's edge is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/importexport/real_files/real_file_measure.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace real_file_tables;

class PsRuleFaults : public RealFileTableTest {};

// How a typesetter draws its rules: each end moved a quarter pixel off the
// device's pixel grid, then stroked.
const char kSnappedLine[] =
    "/SN { transform .25 sub exch .25 sub exch round .25 add exch round .25 add exch "
    "itransform } def /DL { SN moveto SN lineto stroke } def ";

TEST_F(PsRuleFaults, ThinRulesFallOnPixelsAsTheFileLaidThem) {
    struct Row {
        const char* name;
        const char* drawing;
    } rows[] = {
        {"a table's thin rules, snapped to the device's pixels",
         "0.4 setlinewidth 0 1 5 { 17.65 mul 20.4 add dup 180.7 exch 20.3 exch DL } for "
         "0 1 5 { 32.08 mul 20.3 add dup 20.4 exch 108.65 DL } for"},
        {"thin rules across one another, snapped, in colour",
         "0.6 setlinewidth 1 0 0 setrgbcolor 0 1 8 { 11.3 mul 30.2 add dup 170.6 exch 30.1 exch "
         "DL } for 0 0 1 setrgbcolor 0 1 8 { 17.4 mul 30.1 add dup 30.2 exch 120.6 DL } for"},
    };
    std::vector<PS_DRAWING> drawings;
    for (const Row& row : rows)
        drawings.push_back(
            {row.name, std::string("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 200\n"
                                   "%%EndComments\n") +
                           kSnappedLine + row.drawing + "\nshowpage\n"});
    ExpectDrawnAsGhostscriptDraws(drawings, temp.path().string());
}

}  // namespace
