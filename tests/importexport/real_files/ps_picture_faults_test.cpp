// Faults that real PostScript files showed in their pictures, each in the
// smallest drawing that shows it, drawn as Ghostscript draws it: a picture
// whose image matrix turns or flips it (groff's penguin runs its rows from
// the bottom), one whose identity matrix maps a sample to a unit (it came in
// as a speck), 1-bit pictures and masks (they came in as black blobs),
// pictures over what was painted before them (they came in behind it), and
// pictures drawn larger or smaller than their samples (they came in
// smoothed, where each sample is a sharp square).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/importexport/real_files/real_file_measure.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace real_file_tables;

struct DRAWING_ROW {
    const char* name;
    const char* drawing;
};

// Each row's drawing after `before` in an EPS file `size` points square,
// measured as ExpectDrawnAsGhostscriptDraws measures it.
void ExpectRowsDrawnAsGhostscriptDraws(int size, const std::string& before,
                                       const std::vector<DRAWING_ROW>& rows,
                                       const std::string& folder) {
    const std::string side = std::to_string(size);
    std::vector<PS_DRAWING> drawings;
    for (const DRAWING_ROW& row : rows)
        drawings.push_back({row.name, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " + side + " " +
                                          side + "\n%%EndComments\n" + before + row.drawing +
                                          "\nshowpage\n"});
    ExpectDrawnAsGhostscriptDraws(drawings, folder);
}

class PsPictureFaults : public RealFileTableTest {};

TEST_F(PsPictureFaults, PicturesFollowTheirImageMatrix) {
    // 40 x 40 grey samples, dark in the first rows and light in the last,
    // with a black first column: one point a sample, as Ghostscript draws
    // them at 72 dpi.
    const std::string samples =
        "/s 1600 string def 0 1 1599 { dup 40 mod 0 eq { s exch 0 put } "
        "{ dup dup 40 idiv 6 mul 10 add s 3 1 roll put pop } ifelse } for\n";
    const std::vector<DRAWING_ROW> rows = {
        {"rows from the top", "40 40 8 [40 0 0 -40 0 40] {s} image"},
        {"rows from the bottom", "40 40 8 [40 0 0 40 0 0] {s} image"},
        {"turned a quarter", "40 40 8 [0 40 40 0 0 0] {s} image"},
        {"mirrored", "40 40 8 [-40 0 0 -40 40 40] {s} image"},
    };
    ExpectRowsDrawnAsGhostscriptDraws(100, samples + "30 30 translate 40 40 scale\n", rows,
                                      temp.path().string());
}

TEST_F(PsPictureFaults, OneBitPicturesAndMasks) {
    // 80 x 80 samples of 1 bit, a checkerboard of 8-sample squares, one
    // sample a point as Ghostscript draws them at 72 dpi.
    const std::string bits =
        "/b 800 string def 0 1 799 { dup dup 10 mod exch 80 idiv add 2 mod 0 eq "
        "{ b exch 255 put } { b exch 0 put } ifelse } for\n";
    const std::vector<DRAWING_ROW> rows = {
        {"an identity matrix, one sample a unit", "80 80 1 [1 0 0 1 0 0] {b} image"},
        {"a 1-bit picture", "80 80 scale 80 80 1 [80 0 0 -80 0 80] {b} image"},
        {"a mask painting its zeros",
         "0 0.5 1 setrgbcolor 80 80 scale 80 80 false [80 0 0 -80 0 80] {b} imagemask"},
        {"a mask painting its ones",
         "1 0 0 setrgbcolor 80 80 scale 80 80 true [80 0 0 80 0 0] {b} imagemask"},
        {"a mask read from the file",
         "16 16 scale 16 16 true [16 0 0 -16 0 16] {currentfile 2 string readhexstring pop} "
         "imagemask\nf00f f00f f00f f00f 0ff0 0ff0 0ff0 0ff0 f00f f00f f00f f00f 0ff0 0ff0 0ff0 "
         "0ff0"},
        {"a picture read from the file beforehand",
         "/d 8 string def currentfile d readhexstring\nf0f0f0f00f0f0f0f\npop pop 8 8 scale 8 8 1 "
         "[8 0 0 -8 0 8] {d} image"},
        {"a mask in a hexadecimal string",
         "16 16 scale 16 16 true [16 0 0 -16 0 16] {<f00f f00f f00f f00f 0ff0 0ff0 0ff0 0ff0 f00f "
         "f00f f00f f00f 0ff0 0ff0 0ff0 0ff0>} imagemask"},
    };
    ExpectRowsDrawnAsGhostscriptDraws(100, bits + "10 10 translate ", rows, temp.path().string());
}

TEST_F(PsPictureFaults, ScaledPicturesKeepTheirSamplesSquare) {
    // A checkerboard of single 1-bit samples and grey samples that change
    // at every one: PostScript smooths neither unless the picture asks.
    const std::string samples =
        "/c 32 string def 0 1 31 { dup 2 idiv 2 mod 0 eq { c exch 170 put } { c exch 85 put } "
        "ifelse } for\n/g 64 string def 0 1 63 { dup 37 mul 256 mod g 3 1 roll put } for\n";
    const std::vector<DRAWING_ROW> rows = {
        {"a 1-bit checkerboard at four points a sample",
         "64 64 scale 16 16 1 [16 0 0 -16 0 16] {c} image"},
        {"grey samples at ten points a sample", "80 80 scale 8 8 8 [8 0 0 -8 0 8] {g} image"},
    };
    ExpectRowsDrawnAsGhostscriptDraws(120, samples + "10 10 translate ", rows,
                                      temp.path().string());
}

TEST_F(PsPictureFaults, PicturesPaintOverWhatCameBefore) {
    // A grey ramp of 8 x 8 samples over a filled box, and a box over the
    // picture; in a clip, and clipped itself.
    const std::string ramp =
        "/r 64 string def 0 1 63 { r exch dup 4 mul put } for\n/box { newpath 4 2 roll moveto "
        "exch dup 0 rlineto exch 0 exch rlineto neg 0 rlineto closepath fill } def\n";
    const std::vector<DRAWING_ROW> rows = {
        {"over a fill",
         "0 0 1 setrgbcolor 10 10 180 180 box gsave 40 40 translate 120 120 "
         "scale 8 8 8 [8 0 0 -8 0 8] {r} image grestore"},
        {"under a later fill",
         "gsave 20 20 translate 160 160 scale 8 8 8 [8 0 0 -8 0 8] {r} "
         "image grestore 1 0 0 setrgbcolor 60 60 80 80 box"},
        {"over a fill in a clip",
         "0 0.5 0 setrgbcolor 10 10 180 180 box gsave newpath 30 30 "
         "moveto 170 30 lineto 100 170 lineto closepath clip 20 20 "
         "translate 160 160 scale 8 8 8 [8 0 0 -8 0 8] {r} image "
         "grestore"},
    };
    ExpectRowsDrawnAsGhostscriptDraws(200, ramp, rows, temp.path().string());
}

}  // namespace
