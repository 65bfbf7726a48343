// Whole folders of real SVG files that nobody here wrote (librsvg's reference
// tests, and icons, tablet layouts and wallpapers of Debian packages), each
// imported and drawn by the program's own PNG export beside rsvg-convert at
// the same size. Each file's share of differing pixels is kept in a table in
// tests/data/svg_real_files: a file that draws worse than its row fails, and
// ZV_WRITE_SVG_SHARES=1 writes the shares of a run back (keeping the rows'
// reasons). A file more than a tenth off needs a reason in its row. The
// references are drawn once per build folder and kept beside the test
// program.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>


#include "model/text/font_cache.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "svg_export_pictures.h"
#include "svg_stroke_set.h"
#include "tests/importexport/installed_fonts_test.h"

namespace svg_real_files {

namespace fs = std::filesystem;

const fs::path kReftests = "/usr/libexec/installed-tests/RSVG/fixtures/reftests";
constexpr double kWithin = 0.02, kFar = 0.10;
// What a file may draw worse than its row before it fails: the edges'
// anti-aliasing moves by a few pixels between compilers.
constexpr double kSlack = 0.005;

// Numbers of the tables are written and read in the "C" locale.
std::string ShareText(double share) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, share, std::chars_format::fixed, 4);
    return std::string(text, end.ptr);
}

std::string PercentText(double fraction) {
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, fraction * 100, std::chars_format::fixed, 1);
    return std::string(text, end.ptr) + " %";
}

struct ROW {
    double share = 0;
    std::string reason;
};

// share TAB file TAB reason; lines from '#' are notes.
std::map<std::string, ROW> ReadTable(const fs::path& table) {
    std::map<std::string, ROW> rows;
    std::ifstream in(table);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        std::size_t tab2 = line.find('\t', tab + 1);
        if (tab2 == std::string::npos) tab2 = line.size();
        ROW row;
        std::from_chars(line.data(), line.data() + tab, row.share);
        if (tab2 < line.size()) row.reason = line.substr(tab2 + 1);
        rows[line.substr(tab + 1, tab2 - tab - 1)] = row;
    }
    return rows;
}

void WriteTable(const fs::path& table, const std::map<std::string, ROW>& rows) {
    std::ofstream out(table);
    out << "# share of differing pixels\tfile\treason (needed above " << ShareText(kFar) << ")\n";
    for (const auto& [file, row] : rows)
        out << ShareText(row.share) << '\t' << file << '\t' << row.reason << '\n';
}

// The files of a set: every SVG file of its folders (recursively), less the
// reference pictures' own sources.
std::vector<fs::path> SvgFilesIn(const std::vector<fs::path>& folders) {
    std::vector<fs::path> files;
    for (const fs::path& folder : folders) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            const fs::path& path = it->path();
            if (!it->is_regular_file() || (path.extension() != ".svg" && path.extension() != ".svgz"))
                continue;
            if (path.stem().string().ends_with("-ref")) continue;
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The icons of the installed Adwaita theme that librsvg's copy does not
// hold (by name), the tablet layouts of libwacom and the first picture of
// each folder of desktop-base (the others are the same drawing at other
// sizes).
std::vector<fs::path> DebianFiles() {
    std::set<std::string> fixtureNames;
    for (const fs::path& file : SvgFilesIn({kReftests / "adwaita"}))
        fixtureNames.insert(file.filename().string());
    std::vector<fs::path> files;
    for (const fs::path& file : SvgFilesIn({"/usr/share/icons/Adwaita/scalable"}))
        if (!fixtureNames.count(file.filename().string())) files.push_back(file);
    for (const fs::path& file : SvgFilesIn({"/usr/share/libwacom/layouts"})) files.push_back(file);
    std::set<fs::path> folders;
    for (const fs::path& file : SvgFilesIn({"/usr/share/desktop-base"}))
        if (!fs::is_symlink(file) && folders.insert(file.parent_path()).second)
            files.push_back(file);
    return files;
}

struct FILE_SET {
    const char* name;  // of the test case and its table
    const char* package;
    int part, parts;  // every parts-th file from the part-th
};

std::vector<fs::path> FilesOf(const FILE_SET& set) {
    const std::string name = set.name;
    std::vector<fs::path> all;
    if (name.starts_with("Adwaita"))
        all = SvgFilesIn({kReftests / "adwaita"});
    else if (name.starts_with("Svg11"))
        all = SvgFilesIn({kReftests / "svg1.1"});
    else if (name.starts_with("Bugs"))
        all = SvgFilesIn({kReftests / "bugs"});
    else
        all = DebianFiles();
    // ZV_SVG_FILES=text keeps the files whose path holds the text, to look
    // at a few (with ZV_SVG_EXPORT_DUMP=folder for their pictures).
    const char* only = std::getenv("ZV_SVG_FILES");
    std::vector<fs::path> files;
    for (std::size_t i = set.part; i < all.size(); i += set.parts)
        if (only == nullptr || all[i].string().find(only) != std::string::npos)
            files.push_back(all[i]);
    return files;
}

// A short stable name for a cached picture.
std::string CacheKey(const fs::path& file, long zoomThousandths) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    const auto time = fs::last_write_time(file, error).time_since_epoch().count();
    const std::string text = file.string() + "|" + std::to_string(size) + "|" +
                             std::to_string(time) + "|" + std::to_string(zoomThousandths);
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.png", static_cast<unsigned long long>(hash));
    return name;
}

fs::path CacheFolder() {
    std::error_code error;
    fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path() / "svg_real_references";
    fs::create_directories(folder, error);
    return folder;
}

// rsvg-convert's picture of the file over white at the zoom (thousandths),
// drawn once per build folder and kept between runs; empty when rsvg-convert
// fails.
svg_export_pictures::RgbPicture Reference(const fs::path& file, long zoomThousandths) {
    const fs::path cached = CacheFolder() / CacheKey(file, zoomThousandths);
    // The zoom in thousandths: no decimal point for the locale to change.
    if (!fs::exists(cached) &&
        !svg_export_pictures::DrawnByRsvgConvert(
            file, "-b white -z " + std::to_string(zoomThousandths) + "e-3 2>/dev/null", cached))
        return {};
    return svg_export_pictures::ReadPngOverWhite(cached);
}

// The zoom (thousandths) that draws the file at about 192 to 480 pixels on
// its longer side: small icons by a whole factor larger, wallpapers by a
// power of two smaller (exact in thousandths, so that both sides agree on
// the picture's size).
long ZoomFor(int width, int height) {
    const int longer = std::max(width, height);
    if (longer <= 0) return 1000;
    if (longer < 128) return 1000 * static_cast<long>(std::ceil(192.0 / longer));
    long zoom = 1000;
    while (longer * zoom > 480 * 1000 && zoom > 125) zoom /= 2;
    return zoom;
}

struct TALLY {
    int exact = 0, within = 0, near = 0, far = 0;
    void Add(double share) {
        if (share == 0) ++exact;
        if (share <= kWithin)
            ++within;
        else if (share <= kFar)
            ++near;
        else
            ++far;
    }
    int Total() const { return within + near + far; }
    std::string Text() const {
        const double total = std::max(1, Total());
        return std::to_string(Total()) + " files: " + std::to_string(exact) + " exact, " +
               std::to_string(within) + " within 2 % (" + PercentText(within / total) + "), " +
               std::to_string(near) + " within 10 %, " + std::to_string(far) + " worse";
    }
};

class SvgRealFiles : public image_test::InstalledFontsTest,
                     public ::testing::WithParamInterface<FILE_SET> {};

fs::path TableOf(const FILE_SET& set) {
    return testing_support::dataFile(std::string("svg_real_files/") + set.name + ".tsv");
}

bool WriteBackRequested() {
    const char* write = std::getenv("ZV_WRITE_SVG_SHARES");
    return write != nullptr && std::string(write) == "1";
}

// One measure of a file against its row: worse than the row fails, a row
// more than a tenth off needs its reason, and a write-back keeps the share.
struct TABLE_CHECK {
    std::map<std::string, ROW>& table;
    fs::path tableFile;
    bool writeBack;
    TALLY tally;
    int better = 0;

    void Check(const std::string& key, double share) {
        tally.Add(share);
        std::printf("%s\t%s\n", ShareText(share).c_str(), key.c_str());
        if (writeBack) {
            ROW& kept = table[key];
            kept.share = share;
            if (share <= kFar) kept.reason.clear();
            return;
        }
        const auto row = table.find(key);
        if (row == table.end()) {
            ADD_FAILURE() << key << ": no row in " << tableFile << " (share " << ShareText(share)
                          << "): write the shares back with ZV_WRITE_SVG_SHARES=1";
            return;
        }
        EXPECT_LE(share, row->second.share + kSlack) << key << " draws worse than its row";
        if (share > kFar)
            EXPECT_FALSE(row->second.reason.empty())
                << key << " is more than a tenth off, with no reason";
        if (share < row->second.share - kSlack) ++better;
    }

    void Finish(const char* name) {
        if (writeBack) WriteTable(tableFile, table);
        std::printf("%s: %s\n", name, tally.Text().c_str());
        if (better > 0)
            std::printf("%s: %d files draw better than their rows: write the shares back with "
                        "ZV_WRITE_SVG_SHARES=1\n",
                        name, better);
    }
};

fs::path ExportsTableOf(const FILE_SET& set) {
    return testing_support::dataFile(std::string("svg_real_files/") + set.name + "-exports.tsv");
}

// The design as imported, exported to SVG and to PDF: each drawn by another
// program looks as the program's own PNG export of the design.
TEST_P(SvgRealFiles, ExportsDrawAsThePngExport) {
    const FILE_SET& set = GetParam();
    const std::vector<fs::path> files = FilesOf(set);
    if (files.empty()) GTEST_SKIP() << set.package << " is not installed";
    if (testing_support::runCommand("rsvg-convert --version && pdftocairo -v 2>/dev/null")
            .exitCode != 0)
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) or pdftocairo (poppler-utils) is missing";
    std::map<std::string, ROW> table = ReadTable(ExportsTableOf(set));
    TABLE_CHECK check{table, ExportsTableOf(set), WriteBackRequested(), {}};
    TALLY svgTally, pdfTally;
    const char* dump = std::getenv("ZV_SVG_EXPORT_DUMP");
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const svg_export_pictures::RgbPicture natural = Reference(file, 1000);
        if (natural.width == 0) continue;
        const long zoom = ZoomFor(natural.width, natural.height);
        const svg_export_pictures::RgbPicture wanted =
            zoom == 1000 ? natural : Reference(file, zoom);
        ASSERT_GT(wanted.width, 0);
        const svg_export_pictures::EXPORT_SHARES shares = svg_export_pictures::ExportsBesideThePng(
            file, wanted.width, wanted.height, zoom / 1000.0, temp.path());
        check.Check(file.string() + " SVG", shares.svg);
        check.Check(file.string() + " PDF", shares.pdf);
        if (dump != nullptr) {
            const std::string stem = file.stem().string();
            std::error_code error;
            for (const char* name : {"own.png", "svg.png", "pdf.png", "export.svg", "export.pdf"})
                fs::copy_file(temp / name, fs::path(dump) / (stem + "-" + name),
                              fs::copy_options::overwrite_existing, error);
        }
        svgTally.Add(shares.svg);
        pdfTally.Add(shares.pdf);
    }
    check.Finish(set.name);
    std::printf("%s SVG exports: %s\n%s PDF exports: %s\n", set.name, svgTally.Text().c_str(),
                set.name, pdfTally.Text().c_str());
}

TEST_P(SvgRealFiles, DrawAsRsvgConvertDrawsThem) {
    const FILE_SET& set = GetParam();
    const std::vector<fs::path> files = FilesOf(set);
    if (files.empty()) GTEST_SKIP() << set.package << " is not installed";
    if (testing_support::runCommand("rsvg-convert --version").exitCode != 0)
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    std::map<std::string, ROW> table = ReadTable(TableOf(set));
    TABLE_CHECK check{table, TableOf(set), WriteBackRequested(), {}};
    // The program's own stroke set, which dashed outlines point into.
    svg_test::StrokeSet strokes;
    const char* dump = std::getenv("ZV_SVG_EXPORT_DUMP");
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const svg_export_pictures::RgbPicture natural = Reference(file, 1000);
        // A file rsvg-convert refuses (a broken one, on purpose) has no
        // picture to be measured against.
        if (natural.width == 0) continue;
        const long zoom = ZoomFor(natural.width, natural.height);
        const svg_export_pictures::RgbPicture wanted =
            zoom == 1000 ? natural : Reference(file, zoom);
        ASSERT_GT(wanted.width, 0);
        const fs::path exported = temp / "exported.png";
        ASSERT_TRUE(svg_export_pictures::ExportAsThePageDrawsIt(file, wanted.width, wanted.height,
                                                                zoom / 1000.0, exported));
        check.Check(file.string(), svg_export_pictures::DifferingShare(
                                       svg_export_pictures::ReadPngOverWhite(exported), wanted));
        if (dump != nullptr) {
            const std::string stem = file.stem().string();
            std::error_code error;
            fs::copy_file(exported, fs::path(dump) / (stem + "-exported.png"),
                          fs::copy_options::overwrite_existing, error);
            fs::copy_file(CacheFolder() / CacheKey(file, zoom),
                          fs::path(dump) / (stem + "-reference.png"),
                          fs::copy_options::overwrite_existing, error);
        }
    }
    check.Finish(set.name);
}

// The parts run side by side (tests/CMakeLists.txt gives each its own entry).
INSTANTIATE_TEST_SUITE_P(
    Folders, SvgRealFiles,
    ::testing::Values(FILE_SET{"Adwaita1", "librsvg2-tests", 0, 3},
                      FILE_SET{"Adwaita2", "librsvg2-tests", 1, 3},
                      FILE_SET{"Adwaita3", "librsvg2-tests", 2, 3},
                      FILE_SET{"Svg11a", "librsvg2-tests", 0, 2},
                      FILE_SET{"Svg11b", "librsvg2-tests", 1, 2},
                      FILE_SET{"Bugs", "librsvg2-tests", 0, 1},
                      FILE_SET{"Debian1", "adwaita-icon-theme", 0, 2},
                      FILE_SET{"Debian2", "adwaita-icon-theme", 1, 2}),
    [](const ::testing::TestParamInfo<FILE_SET>& info) { return std::string(info.param.name); });

// The distribution over every table, and the reasons the far rows need.
TEST(SvgRealFileTables, FarRowsHaveReasons) {
    TALLY all, allExports;
    for (const char* name :
         {"Adwaita1", "Adwaita2", "Adwaita3", "Svg11a", "Svg11b", "Bugs", "Debian1", "Debian2"}) {
        const std::map<std::string, ROW> rows = ReadTable(TableOf(FILE_SET{name, "", 0, 1}));
        EXPECT_FALSE(rows.empty()) << name;
        const std::map<std::string, ROW> exports =
            ReadTable(ExportsTableOf(FILE_SET{name, "", 0, 1}));
        EXPECT_FALSE(exports.empty()) << name << " exports";
        TALLY exported;
        for (const auto& [key, row] : exports) {
            exported.Add(row.share);
            allExports.Add(row.share);
            if (row.share > kFar) EXPECT_FALSE(row.reason.empty()) << key;
        }
        std::printf("%s exports: %s\n", name, exported.Text().c_str());
        TALLY tally;
        for (const auto& [file, row] : rows) {
            tally.Add(row.share);
            all.Add(row.share);
            if (row.share > kFar) EXPECT_FALSE(row.reason.empty()) << file;
        }
        std::printf("%s: %s\n", name, tally.Text().c_str());
    }
    std::printf("all: %s\nall exports (SVG and PDF of each): %s\n", all.Text().c_str(),
                allExports.Text().c_str());
}

}  // namespace svg_real_files
