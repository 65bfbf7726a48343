// Faults that real PostScript files showed in their paint, each in the
// smallest drawing that shows it, drawn as Ghostscript draws it: a colour
// wheel of fat stroked arcs (only its outline came in), table cells under
// thick coloured rules set in nested saves (every cell came in alike),
// dashed and capped lines, fills by winding (they came in even-odd), a
// box measured by pathbbox (it came in as a point at the origin), CMYK
// colours (they came in as a screen mixes light, not as a press prints
// inks).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/importexport/real_files/real_file_measure.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace real_file_tables;

class PsPaintFaults : public RealFileTableTest {};

TEST_F(PsPaintFaults, StrokesAndFillsKeepTheirWidthsAndColours) {
    struct Row {
        const char* name;
        const char* drawing;
    } rows[] = {
        {"a wheel of fat arcs in hue steps",
         "100 100 translate 30 setlinewidth 0 30 330 { dup 360 div 1 1 sethsbcolor "
         "newpath 0 0 60 4 -1 roll dup 30 add arc stroke } for"},
        {"cells under thick rules in nested saves",
         "/cell { newpath moveto 60 0 rlineto 0 60 rlineto -60 0 rlineto closepath } def "
         "0.2 0.6 0.4 setrgbcolor 20 20 cell fill gsave 0.9 0.3 0.2 setrgbcolor 80 20 cell "
         "fill gsave 0.3 setgray 20 80 cell fill grestore 120 80 cell fill grestore "
         "80 80 cell fill gsave 12 setlinewidth 1 0 0 setrgbcolor newpath 20 140 moveto 180 140 "
         "lineto stroke grestore 4 setlinewidth newpath 150 20 moveto 150 130 lineto stroke"},
        {"dashed and capped lines",
         "8 setlinewidth [12 6] 0 setdash newpath 20 40 moveto 180 40 lineto stroke "
         "[] 0 setdash 1 setlinecap newpath 20 100 moveto 180 100 lineto stroke "
         "2 setlinecap 1 setlinejoin newpath 40 180 moveto 100 130 lineto 160 180 lineto stroke"},
        {"CMYK inks and their mixes",
         "/box { newpath moveto 40 0 rlineto 0 40 rlineto -40 0 rlineto closepath fill } def "
         "1 0 0 0 setcmykcolor 10 10 box 0 1 0 0 setcmykcolor 60 10 box 0 0 1 0 setcmykcolor "
         "110 10 box 0 0 0 1 setcmykcolor 150 10 box 0.5 0.5 0 0 setcmykcolor 10 60 box "
         "0 1 1 0 setcmykcolor 60 60 box 0.3 0.2 0.1 0.1 setcmykcolor 110 60 box "
         "/DeviceCMYK setcolorspace 0 0.1 0.2 0.6 setcolor 10 110 box"},
        {"a fill by winding and an even-odd one",
         "/rings { newpath 2 copy moveto 80 0 rlineto 0 80 rlineto -80 0 rlineto closepath "
         "exch 20 add exch 20 add moveto 40 0 rlineto 0 40 rlineto -40 0 rlineto closepath } def "
         "0 0 1 setrgbcolor 10 10 rings fill 1 0 0 setrgbcolor 100 100 rings eofill"},
        {"a box that pathbbox measured under a turned matrix",
         "100 100 translate 30 rotate newpath -40 -20 moveto 40 -20 lineto 40 20 lineto -40 20 "
         "lineto closepath pathbbox 4 dict begin /t exch def /r exch def /b exch def /l exch def "
         "newpath l b moveto r b lineto r t lineto l t lineto closepath 0 0.4 0.8 setrgbcolor fill "
         "end"},
        {"a thin line under a scaled matrix",
         "0.05 0.05 scale 20 setlinewidth newpath 400 400 moveto 3600 3600 lineto stroke"},
    };
    std::vector<PS_DRAWING> drawings;
    for (const Row& row : rows)
        drawings.push_back(
            {row.name, std::string("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 200\n"
                                   "%%EndComments\n") +
                           row.drawing + "\nshowpage\n"});
    ExpectDrawnAsGhostscriptDraws(drawings, temp.path().string());
}

}  // namespace
