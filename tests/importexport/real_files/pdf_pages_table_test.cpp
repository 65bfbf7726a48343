// Pages of the PDF files that Debian packages install (TeX documents of
// several engines, an office suite's form, pages of drawing programs and of
// PostScript converters), each imported and drawn as the raster export draws
// it beside pdftocairo's picture at the same size. Every PDF file of the
// folders below counts with its first, middle and last page, but of the
// TeX documentation's 200 and more files half are drawn, by a hash of their
// names (a file added to the folder leaves the others' choice as it was),
// with their middle page: the sanitized build takes two seconds a page. No
// package of the test list documents itself in scanned pages, so scans are
// made of the packages' pages as scanners' programs write them: bilevel
// pages in CCITT G4, grey and colour pages and a photograph in JPEG, each
// one picture over the whole page. The shares are kept in
// tests/data/real_files/pdf_pages.tsv.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "importexport/importers/pdf_importer.h"
#include "model/object/object.h"
#include "tests/importexport/real_file_pictures.h"
#include "tests/importexport/real_files/real_file_measure.h"
#include "tests/importexport/real_files/share_table.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace real_file_tables;
using testing_support::runCommand;
using testing_support::shellQuote;

// The folders of the packages whose PDF files the table reads (their
// packages are in scripts/packages-test.txt).
struct FOLDER {
    const char* path;
    bool sampled;  // half of its files, their middle page
};
const FOLDER kFolders[] = {
    {"/usr/share/cups/data", false},        // cups-filters: LibreOffice, cairo, Ghostscript
    {"/usr/share/doc/asymptote", false},    // asymptote-doc: pdfTeX, ImageMagick
    {"/usr/share/doc/ghostscript", false},  // ghostscript-doc
    {"/usr/share/doc/fig2dev", false},      // dvips through Ghostscript
    {"/usr/share/doc/pstoedit", false},     // pstoedit
    {"/usr/share/doc/libimage-exiftool-perl", false},  // a word processor through Quartz
    {"/usr/share/doc/shared-mime-info", false},        // shared-mime-info
    {"/usr/share/doc/libtasn1-doc", false},            // texinfo
    {"/usr/share/doc/texlive-doc", true},  // texlive-base: every TeX engine, Distiller, PStill
    {"/usr/share/texmf/doc/fonts/tex-gyre", false},  // fonts-texgyre: its own assembler, XeTeX
};

constexpr int kParts = 12;

struct PAGE_ROW {
    std::string file;
    int page;          // from 1
    std::string name;  // a made page's, which its key is
    std::string Key() const { return name.empty() ? file + " p." + std::to_string(page) : name; }
};

// Scans of the packages' pages: Ghostscript rasterises the page as a
// scanner would (@IN@ the source, @PAGE@ its page), and libtiff's or
// netpbm's programs wrap the picture in a PDF page, as scanning programs do.
struct SCAN {
    const char* name;
    const char* source;
    int page;
    const char* command;
};
const SCAN kScans[] = {
    {"scan: a text page in CCITT G4 at 150 dpi",
     "/usr/share/doc/texlive-doc/bibtex/base/btxdoc.pdf", 3,
     "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=tiffg4 -r150 @PAGES@ -sOutputFile=@OUT@.tif @IN@ && "
     "tiff2pdf -o @OUT@ @OUT@.tif"},
    {"scan: a text page in CCITT G4 at 300 dpi",
     "/usr/share/doc/texlive-doc/support/texdoc/texdoc.pdf", 8,
     "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=tiffg4 -r300 @PAGES@ -sOutputFile=@OUT@.tif @IN@ && "
     "tiff2pdf -o @OUT@ @OUT@.tif"},
    {"scan: a drawing in CCITT G4 at 200 dpi",
     "/usr/share/texmf/doc/fonts/tex-gyre/qag-info.pdf", 1,
     "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=tiffg4 -r200 @PAGES@ -sOutputFile=@OUT@.tif @IN@ && "
     "tiff2pdf -o @OUT@ @OUT@.tif"},
    {"scan: a grey page in JPEG at 150 dpi", "/usr/share/doc/fig2dev/manual.pdf", 1,
     "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=tiffgray -r150 @PAGES@ -sOutputFile=@OUT@.tif @IN@ && "
     "tiff2pdf -j -q 75 -o @OUT@ @OUT@.tif"},
    {"scan: a colour page in JPEG at 100 dpi", "/usr/share/cups/data/default-testpage.pdf", 1,
     "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=tiff24nc -r100 @PAGES@ -sOutputFile=@OUT@.tif @IN@ && "
     "tiff2pdf -j -q 80 -o @OUT@ @OUT@.tif"},
    {"scan: a photograph in JPEG", "/usr/share/doc/texlive-doc/generic/lecturer/universe.jpg", 1,
     "djpeg -pnm @IN@ | pnmtotiff > @OUT@.tif && tiff2pdf -j -q 80 -x 96 -y 96 -o @OUT@ @OUT@.tif"},
};

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The scans whose sources are installed, made once into the references'
// folder.
void AddScans(std::vector<PAGE_ROW>& rows) {
    const std::string folder = ReferenceFolder();
    for (const SCAN& scan : kScans) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(scan.source, error)) continue;
        std::string stem;
        for (const char* c = scan.name; *c; ++c) stem += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '-';
        const std::string made = folder + "/" + ReferenceName(scan.source, scan.page, "-" + stem + ".pdf");
        const std::string pages = "-dFirstPage=" + std::to_string(scan.page) +
                                  " -dLastPage=" + std::to_string(scan.page);
        std::string command = Replaced(scan.command, "@PAGES@", pages);
        // The picture between the two programs goes with the scan made.
        command = "(" + command + ") 2>/dev/null; made=$?; rm -f @OUT@.tif; exit $made";
        // Kept between runs, with the dates the programs write into it, by
        // the versions of the programs that make it.
        if (MakeOnce(made, {testing_support::kInstalledPackagesVersion, {scan.source}, command, {}}))
            rows.push_back({made, 1, scan.name});
    }
}

// FNV-1a of the file's name.
std::uint32_t NameHash(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return hash;
}

int PageCount(const std::string& file) {
    const auto result = runCommand("pdfinfo " + shellQuote(file) + " 2>/dev/null");
    const std::size_t at = result.output.find("\nPages:");
    return at == std::string::npos ? 0 : std::atoi(result.output.c_str() + at + 7);
}

// Every PDF file of the folders once (links resolved), with its pages.
const std::vector<PAGE_ROW>& Pages() {
    static const std::vector<PAGE_ROW> pages = [] {
        std::map<std::string, bool> files;  // sampled or not
        for (const FOLDER& folder : kFolders) {
            std::error_code error;
            if (!std::filesystem::is_directory(folder.path, error)) continue;
            for (const auto& entry :
                 std::filesystem::recursive_directory_iterator(folder.path, error)) {
                if (entry.path().extension() != ".pdf") continue;
                const auto real = std::filesystem::canonical(entry.path(), error);
                if (error || !std::filesystem::is_regular_file(real)) continue;
                if (folder.sampled && NameHash(real.string()) % 2 != 0) continue;
                files.emplace(real.string(), folder.sampled);
            }
        }
        std::vector<PAGE_ROW> rows;
        for (const auto& [file, sampled] : files) {
            const int count = PageCount(file);
            std::set<int> chosen;
            if (count >= 1 && sampled) chosen = {(count + 1) / 2};
            if (count >= 1 && !sampled) chosen = {1, (count + 1) / 2, count};
            for (int page : chosen) rows.push_back({file, page, {}});
        }
        AddScans(rows);
        return rows;
    }();
    return pages;
}

SHARE_TABLE& Table() {
    static SHARE_TABLE table = [] {
        SHARE_TABLE kept(testing_support::dataFile("real_files/pdf_pages.tsv").string());
        kept.Load();
        return kept;
    }();
    return table;
}

class PdfPagesTable : public RealFileTableTest, public testing::WithParamInterface<int> {};

TEST_P(PdfPagesTable, PagesLookAsPdftocairoDrawsThem) {
    const std::vector<PAGE_ROW>& pages = Pages();
    if (pages.empty()) GTEST_SKIP() << "none of the packages' folders holds a PDF file";
    TABLE_PART part(Table(), "PDF pages beside pdftocairo, part " + std::to_string(GetParam()));
    const std::string references = ReferenceFolder();
    for (std::size_t i = GetParam(); i < pages.size(); i += kParts) {
        const PAGE_ROW& row = pages[i];
        SCOPED_TRACE(row.Key());
        const std::string reference =
            references + "/" + ReferenceName(row.file, row.page, "-pdftocairo.png");
        if (!MakeOnce(reference, {testing_support::kPdftocairoVersion,
                                  {row.file},
                                  "pdftocairo -png -singlefile -r " +
                                      std::to_string(real_file_pictures::kDpi) + " -f " +
                                      std::to_string(row.page) + " -l " +
                                      std::to_string(row.page) + " @IN@ - > @OUT@ 2>/dev/null",
                                  {}})) {
            part.Fail(row.Key(), "pdftocairo could not draw the page");
            continue;
        }
        CQZ_MivoObjectImporterPdf importer;
        // In this process: the guard child's time limit is no measure of a
        // sanitized build on a busy machine.
        importer.guardInChild = false;
        CQZ_FilePath path;
        path.SetPathUtf8(row.file);
        CQZ_MivoObject* root = importer.ImportFilePage(path, row.page - 1, 0);
        if (root == nullptr) {
            part.Add(row.Key(), 1.0);
            continue;
        }
        std::string error;
        const double share = MeasureImport(root, reference, (temp / "ours.png").string(), error);
        if (share < 0) {
            part.Fail(row.Key(), error);
            continue;
        }
        part.Add(row.Key(), share);
    }
    part.Finish();
}

INSTANTIATE_TEST_SUITE_P(Parts, PdfPagesTable, testing::Range(0, kParts));

// The kept table: what it holds, and a reason for every page worse than 10 %.
TEST(PdfPagesTableKept, EveryPageWorseThanATenthSaysWhy) {
    SHARE_TABLE& table = Table();
    ASSERT_FALSE(table.Rows().empty()) << "tests/data/real_files/pdf_pages.tsv is missing";
    CheckKeptTable(table, "PDF pages beside pdftocairo");
    const std::vector<PAGE_ROW>& pages = Pages();
    if (pages.empty()) GTEST_SKIP() << "none of the packages' folders holds a PDF file";
    std::set<std::string> files;
    for (const PAGE_ROW& row : pages) files.insert(row.file);
    EXPECT_GE(pages.size(), 150u);
    EXPECT_GE(files.size(), 15u);
}

}  // namespace
