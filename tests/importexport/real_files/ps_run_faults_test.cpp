// Faults that stopped the runs of real PostScript files part way, each in
// the smallest drawing that shows it, drawn as Ghostscript draws it: a
// filter over a string, read back with "readstring" (pstoedit writes its
// text so), left the string on the stack and the run ended there; the
// trailer of an EPS file a page includes ended the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/importexport/real_files/real_file_measure.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace real_file_tables;

class PsRunFaults : public RealFileTableTest {};

TEST_F(PsRunFaults, FiltersOverStringsReadAsFiles) {
    // Each source decodes to the bytes 60 80 120: where the box starts and
    // how wide it is.
    struct Row {
        const char* name;
        const char* file;
    } rows[] = {
        {"hexadecimal digits", "(3c5078>) /ASCIIHexDecode filter"},
        {"hexadecimal digits with spaces", "(3C 50 7 8) /ASCIIHexDecode filter"},
        {"ASCII85 characters", "(4A^8~>) /ASCII85Decode filter"},
        {"runs", "<023c507880> /RunLengthDecode filter"},
    };
    std::vector<PS_DRAWING> drawings;
    for (const Row& row : rows)
        drawings.push_back(
            {row.name, std::string("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 200\n"
                                   "%%EndComments\n/s 3 string def ") +
                           row.file +
                           " s readstring pop pop\n0.8 0.1 0.1 setrgbcolor newpath s 0 get "
                           "s 1 get moveto s 2 get 0 rlineto 0 40 rlineto closepath fill\n"
                           "0 0 1 setrgbcolor newpath 10 10 moveto 30 0 rlineto 0 30 rlineto "
                           "closepath fill\nshowpage\n"});
    ExpectDrawnAsGhostscriptDraws(drawings, temp.path().string());
}

TEST_F(PsRunFaults, EmbeddedDocumentsEndWithinThePage) {
    // An EPS file included the way groff and TeX include one: its own
    // trailer and end comments close it, not the page around it.
    struct Row {
        const char* name;
        const char* ending;
    } rows[] = {
        {"a trailer", "%%Trailer\n"},
        {"an end of file", "%%EOF\n"},
        {"a trailer and an end of file", "%%Trailer\n%%EOF\n"},
    };
    std::vector<PS_DRAWING> drawings;
    for (const Row& row : rows)
        drawings.push_back(
            {row.name, std::string("%!PS-Adobe-3.0\n%%BoundingBox: 0 0 200 200\n%%Pages: 1\n"
                                   "%%EndComments\n%%Page: 1 1\n0 0 1 setrgbcolor newpath 10 10 "
                                   "moveto 80 0 rlineto 0 80 rlineto closepath fill\n"
                                   "save /showpage {} def\n%%BeginDocument: inner.eps\n"
                                   "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 50 50\n"
                                   "%%EndComments\n%%Page: 1 1\n0 0.6 0 setrgbcolor newpath "
                                   "100 10 moveto 50 0 rlineto 0 50 rlineto closepath fill\n"
                                   "showpage\n") +
                           row.ending +
                           "%%EndDocument\nrestore\n1 0 0 setrgbcolor newpath 10 120 moveto "
                           "180 0 rlineto 0 60 rlineto closepath fill\nshowpage\n"
                           "%%Trailer\n%%EOF\n"});
    ExpectDrawnAsGhostscriptDraws(drawings, temp.path().string());
}

}  // namespace
