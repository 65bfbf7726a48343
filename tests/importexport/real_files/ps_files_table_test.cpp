// PostScript and EPS files nobody here wrote, each imported and drawn as the
// raster export draws it beside Ghostscript's picture of its first page at
// the same size: every such file of the folders below (Ghostscript's and
// pstoedit's examples, groff's examples and manuals, TeX packages' figures,
// a plotter converter's tests), and files the test makes with gnuplot,
// groff, fig2dev, tex and dvips, pnmtops, asymptote, pstoedit and graphviz.
// The shares are kept in tests/data/real_files/ps_files.tsv.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "importexport/importers/ps_importer.h"
#include "model/object/object.h"
#include "tests/importexport/real_file_pictures.h"
#include "tests/importexport/real_files/real_file_measure.h"
#include "tests/importexport/real_files/share_table.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace real_file_tables;
using testing_support::runCommand;

const char* const kFolders[] = {
    "/usr/share/doc/pstoedit/examples",  // pstoedit, with Ghostscript's examples
    "/usr/share/doc/groff-base",         // groff's examples and manuals
    "/usr/share/doc/hp2xx/hp-tests",     // hp2xx
    "/usr/share/doc/texlive-doc",        // texlive-base and the TeX packages asymptote brings
};

// A file the test makes: `command` writes "out" in a folder of its own,
// where it may leave other files.
struct MADE_FILE {
    const char* name;
    const char* command;
};

const MADE_FILE kMadeFiles[] = {
    {"gnuplot-fill.eps",
     "gnuplot -e \"set terminal postscript eps color; set output 'out'; unset border; unset "
     "tics; unset key; set style fill solid; plot [0:6] sin(x) with filledcurves y1=0 lc rgb "
     "'blue'\""},
    {"gnuplot-lines.eps",
     "gnuplot -e \"set terminal postscript eps color dashed; set output 'out'; plot [0:6] "
     "sin(x) lw 3, cos(x) dt 2\""},
    {"gnuplot-map.eps",
     "gnuplot -e \"set terminal postscript eps color; set output 'out'; set view map; set "
     "pm3d; unset colorbox; set isosamples 20; splot [0:1][0:1] x*y with pm3d\""},
    {"gnuplot-boxes.eps",
     "gnuplot -e \"set terminal postscript eps mono; set output 'out'; set style fill pattern "
     "2 border; plot [0:8] floor(x) with boxes\""},
    {"groff-pic.ps",
     "printf '.PS\\nbox fill 0.5 wid 1 ht 0.5; arrow; box wid 0.5 ht 1 fill 0.2\\n"
     "circle rad 0.3 dashed\\n.PE\\n' | groff -p -Tps >out"},
    {"groff-tbl.ps",
     "printf '.TS\\nallbox;\\nc c c\\nl n "
     "n.\\nName\\tSize\\tCount\\nBox\\t12\\t3\\nRule\\t5\\t8\\n.TE\\n' "
     "| groff -t -Tps >out"},
    {"groff-text.ps",
     "printf '.LP\\nA paragraph of text that groff sets in its own Times,\\nwith \\\\fBbold\\\\fP "
     "and \\\\fIitalic\\\\fP words.\\n' | groff -ms -Tps >out"},
    {"groff-eqn.ps",
     "printf '.EQ\\nx = {-b +- sqrt {b sup 2 - 4ac}} over 2a\\n.EN\\n' | groff -e -Tps >out"},
    {"fig-polygon.eps",
     "printf '#FIG 3.2\\nLandscape\\nCenter\\nInches\\nLetter\\n100.00\\nSingle\\n-2\\n1200 2\\n"
     "2 3 0 1 0 4 50 -1 20 0.000 0 0 -1 0 0 5\\n\\t 600 600 2400 600 2400 1800 600 1800 600 "
     "600\\n2 1 0 2 0 7 40 -1 -1 0.000 0 0 -1 1 0 2\\n\\t1 1 2.00 120.00 240.00\\n\\t 600 2400 "
     "3000 2400\\n' > in.fig && fig2dev -L eps in.fig out"},
    {"fig-ellipse.eps",
     "printf '#FIG 3.2\\nLandscape\\nCenter\\nInches\\nLetter\\n100.00\\nSingle\\n-2\\n1200 2\\n"
     "1 1 1 3 1 2 50 -1 20 4.000 1 0.0000 1500 1500 900 600 1500 1500 2400 2100\\n"
     "5 1 0 2 0 7 50 -1 -1 0.000 0 0 0 0 3000.000 1500.000 2400 1500 3000 900 3600 1500\\n' "
     "> in.fig && fig2dev -L eps in.fig out"},
    {"dvips-page.ps",
     "printf '\\\\nopagenumbers\\\\hsize=3in\\\\vsize=2in\\nA few words set by tex.\\\\par\\n"
     "\\\\hrule height 2pt\\n$$\\\\sum_{i=1}^n i^2 = {n(n+1)(2n+1)\\\\over 6}$$\\n"
     "\\\\noindent\\\\vrule width 1in height 0.5in\\n\\\\bye\\n' > page.tex && "
     "tex -interaction=batchmode page.tex >/dev/null 2>&1 && dvips -q -M -o out page.dvi"},
    {"pnmtops-colour.ps",
     "awk 'BEGIN { print \"P3\"; print 48, 32; print 255; for (y = 0; y < 32; ++y) for (x = 0; "
     "x < 48; ++x) print x * 5, y * 8, (x < 24) ? 255 : 40 }' > in.ppm && pnmtops -nocenter "
     "-noturn -scale 1 in.ppm >out 2>/dev/null"},
    {"pnmtops-bits.ps",
     "pbmmake -g 40 24 > in.pbm && pnmtops -nocenter -noturn -scale 2 in.pbm >out "
     "2>/dev/null"},
    {"asy-shapes.eps",
     "printf 'size(120);\\nfill(box((0,0),(1,1)),red);\\ndraw(unitcircle,blue+2);\\n"
     "draw((0,0)--(2,1),dashed+green);\\nfilldraw(shift(1.5,0)*scale(0.4)*unitcircle,yellow,"
     "black);\\n' > a.asy && asy -f eps -o out a.asy >/dev/null 2>&1 && mv out.eps out"},
    {"asy-label.eps",
     "printf 'size(120);\\ndraw((0,0)--(1,0)--(1,1)--cycle);\\nlabel(\"$x^2+y^2$\",(0.5,0.3));\\n' "
     "> a.asy && asy -f eps -o out a.asy >/dev/null 2>&1 && mv out.eps out"},
    {"pstoedit-spiral.ps",
     "pstoedit -q -f ps /usr/share/doc/pstoedit/examples/spiral.ps out >/dev/null 2>&1"},
    {"pstoedit-colrtest.ps",
     "pstoedit -q -f ps /usr/share/doc/pstoedit/examples/colrtest.ps out >/dev/null 2>&1"},
    {"dot.eps",
     "echo 'digraph { a -> b; b -> c; a -> c; c [shape=box, style=filled, "
     "fillcolor=lightblue] }' | dot -Teps >out"},
};

constexpr int kParts = 6;

struct PS_ROW {
    std::string key;   // the file's path, or "made: " and its name
    std::string file;  // as installed, or empty for a made one
    const MADE_FILE* made = nullptr;
};

bool IsPostScriptName(std::string name) {
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".gz") == 0)
        name.resize(name.size() - 3);
    const std::string extension = std::filesystem::path(name).extension().string();
    return extension == ".ps" || extension == ".eps";
}

const std::vector<PS_ROW>& Rows() {
    static const std::vector<PS_ROW> rows = [] {
        std::set<std::string> files;
        for (const char* folder : kFolders) {
            std::error_code error;
            if (!std::filesystem::is_directory(folder, error)) continue;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
                if (!IsPostScriptName(entry.path().filename().string())) continue;
                const auto real = std::filesystem::canonical(entry.path(), error);
                if (!error && std::filesystem::is_regular_file(real)) files.insert(real.string());
            }
        }
        std::vector<PS_ROW> list;
        for (const std::string& file : files) list.push_back({file, file, nullptr});
        for (const MADE_FILE& made : kMadeFiles)
            list.push_back({std::string("made: ") + made.name, {}, &made});
        return list;
    }();
    return rows;
}

SHARE_TABLE& Table() {
    static SHARE_TABLE table = [] {
        SHARE_TABLE kept(testing_support::dataFile("real_files/ps_files.tsv").string());
        kept.Load();
        return kept;
    }();
    return table;
}

// FNV-1a of a command, so that a changed command makes its file again.
std::string CommandHash(const std::string& command) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : command) hash = (hash ^ c) * 16777619u;
    return std::to_string(hash);
}

// The file to read: a compressed one unpacked, a made one made, both once
// into the references' folder; empty when it cannot be had.
std::string FileOf(const PS_ROW& row, const std::string& references, std::string& error) {
    if (row.made) {
        const std::string target =
            references + "/made-" + CommandHash(row.made->command) + "-" + row.made->name;
        const std::string folder = target + ".work";
        std::filesystem::create_directories(folder);
        // Made in its own folder, which the command does not name: the
        // file is kept between runs (its dates and all) with the versions of
        // the programs that make it.
        if (!MakeOnce(target, {testing_support::kInstalledPackagesVersion,
                               {},
                               "export HOME=\"$PWD\" TEXMFVAR=\"$PWD\" TEXMFCACHE=\"$PWD\" && "
                               "rm -f out && " + std::string(row.made->command) +
                                   " && mv out @OUT@",
                               folder})) {
            error = "the file could not be made (are the test packages installed?)";
            return {};
        }
        return target;
    }
    const std::string& file = row.file;
    if (file.size() < 3 || file.compare(file.size() - 3, 3, ".gz") != 0) return file;
    const std::string inner = std::filesystem::path(file).stem().extension().string();
    const std::string unpacked = references + "/" + ReferenceName(file, 0, inner);
    if (!MakeOnce(unpacked, {{}, {file}, "zcat @IN@ > @OUT@", {}})) {
        error = "the file could not be unpacked";
        return {};
    }
    return unpacked;
}

class PsFilesTable : public RealFileTableTest, public testing::WithParamInterface<int> {};

TEST_P(PsFilesTable, FilesLookAsGhostscriptDrawsThem) {
    const std::vector<PS_ROW>& rows = Rows();
    TABLE_PART part(Table(),
                    "PostScript files beside Ghostscript, part " + std::to_string(GetParam()));
    const std::string references = ReferenceFolder();
    for (std::size_t i = GetParam(); i < rows.size(); i += kParts) {
        const PS_ROW& row = rows[i];
        SCOPED_TRACE(row.key);
        std::string error;
        const std::string file = FileOf(row, references, error);
        if (file.empty()) {
            part.Fail(row.key, error);
            continue;
        }
        // Beside a file of the references' folder, else named after the file.
        const std::string reference = file.rfind(references + "/", 0) == 0
                                          ? file + "-gs.png"
                                          : references + "/" + ReferenceName(file, 1, "-gs.png");
        if (!MakeOnce(reference,
                      {testing_support::kGhostscriptVersion,
                       {file},
                       "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -dFirstPage=1 "
                       "-dLastPage=1 -dTextAlphaBits=4 -dGraphicsAlphaBits=4 "
                       "-sDEVICE=png16m -r" +
                           std::to_string(real_file_pictures::kDpi) +
                           // A drawing without "showpage" shows all the
                           // same, and an error after the page was drawn
                           // still leaves its picture.
                           " -sOutputFile=@OUT@ @IN@ -c showpage >/dev/null 2>&1; test -s @OUT@",
                       {}})) {
            part.Fail(row.key, "Ghostscript could not draw the file");
            continue;
        }
        CQZ_MivoObjectImporterPs importer;
        CQZ_FilePath path;
        path.SetPathUtf8(file);
        CQZ_MivoObject* root = importer.ImportFile(path, 0);
        if (root == nullptr) {
            part.Add(row.key, 1.0);
            continue;
        }
        const double share = MeasureImport(root, reference, (temp / "ours.png").string(), error);
        if (share < 0) {
            part.Fail(row.key, error);
            continue;
        }
        part.Add(row.key, share);
    }
    part.Finish();
}

INSTANTIATE_TEST_SUITE_P(Parts, PsFilesTable, testing::Range(0, kParts));

TEST(PsFilesTableKept, EveryFileWorseThanATenthSaysWhy) {
    SHARE_TABLE& table = Table();
    ASSERT_FALSE(table.Rows().empty()) << "tests/data/real_files/ps_files.tsv is missing";
    CheckKeptTable(table, "PostScript files beside Ghostscript");
    EXPECT_GE(Rows().size(), 60u);
}

}  // namespace
