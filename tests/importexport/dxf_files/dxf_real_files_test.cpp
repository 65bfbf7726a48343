// DXF drawings nobody here wrote (the library a CAD program ships) and
// drawings the test makes with ezdxf, imported beside ezdxf's reading of
// them: per drawing, the imported shapes' overall bounding box equals
// ezdxf's box of the entities the importer brings in within 0.1 % of its
// size, and the total length of the imported outlines equals the length of
// ezdxf's flattened paths of the same entities within 0.5 % (and the gaps
// the join bridges). One Python
// process reads every drawing once a run (tests/data/dxf/ezdxf_reference.py)
// into the build folder. Each drawing's result is kept in
// tests/data/dxf/real_files.tsv: a drawing that matched and no longer does
// fails; one that matches now is reported, and written back with
// ZV_DXF_TABLE_WRITE=1.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "importexport/importers/dxf_importer.h"
#include "model/object/object.h"
#include "support/file_path_of.h"
#include "support/reference_cache.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kLibrary = "/usr/share/librecad";
constexpr double kBoxTolerance = 1e-3;
constexpr double kLengthTolerance = 5e-3;
constexpr double kShareThatMustMatch = 0.98;
// The widest gap the join bridges: 0.8 in x and in y.
constexpr double kJoinGap = 0.8 * 1.4142135623730951;

struct Reference {
    std::string name;  // "library/..." or "generated/..."
    std::string file;
    std::string state;  // "ok", "empty", or why ezdxf could not measure it
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // 1/96 inch, y up
    double length = 0;
    int paths = 0;  // the entities' flattened paths, before any join
};

double ParseDouble(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

// ezdxf's reading of every drawing, made once a run in the build folder and
// kept between runs: the script, the library's drawings and their names, and
// ezdxf's version find it again.
struct ReferenceRun {
    bool ran = false;
    std::string error;
    std::vector<Reference> rows;
};

const ReferenceRun& References() {
    static ReferenceRun run;
    static std::once_flag once;
    std::call_once(once, [] {
        namespace fs = std::filesystem;
        const fs::path folder = fs::current_path() / "dxf_reference";
        const fs::path archive = fs::current_path() / "dxf_reference.tar";
        const fs::path names = fs::current_path() / "dxf_reference_names.txt";
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        fs::create_directories(folder);
        const std::string library = fs::is_directory(kLibrary) ? kLibrary : "";
        std::vector<fs::path> drawings;
        if (!library.empty())
            for (const auto& entry : fs::recursive_directory_iterator(library, ignored))
                if (entry.path().extension() == ".dxf" && entry.is_regular_file(ignored))
                    drawings.push_back(entry.path());
        std::sort(drawings.begin(), drawings.end());
        {
            std::ofstream list(names, std::ios::trunc);
            for (const fs::path& drawing : drawings)
                list << fs::relative(drawing, library).string() << '\n';
        }
        std::vector<fs::path> inputs{testing_support::dataFile("dxf/ezdxf_reference.py"), names};
        inputs.insert(inputs.end(), drawings.begin(), drawings.end());
        std::string output;
        if (!testing_support::MakeReference(
                {"/usr/bin/python3 -c 'import sys, ezdxf; print(sys.version, ezdxf.__version__)'",
                 inputs,
                 "/usr/bin/python3 @IN@ . " + library + " 2>&1 && tar -cf @OUT@ .", folder},
                archive, &output) ||
            testing_support::runCommand("tar -xf " + testing_support::shellQuote(archive.string()) +
                                        " -C " + testing_support::shellQuote(folder.string()))
                    .exitCode != 0) {
            run.error = output;
            return;
        }
        run.ran = true;
        std::istringstream lines(testing_support::readFile(folder / "reference.tsv"));
        std::string line;
        while (std::getline(lines, line)) {
            const std::vector<std::string> fields = SplitTabs(line);
            if (fields.size() < 3) continue;
            Reference row;
            row.name = fields[0];
            // The drawings the script made lie in this run's folder.
            row.file = row.name.rfind("generated/", 0) == 0 ? (folder / row.name).string()
                                                            : fields[1];
            row.state = fields[2];
            if (fields.size() >= 8) {
                row.x0 = ParseDouble(fields[3]);
                row.y0 = ParseDouble(fields[4]);
                row.x1 = ParseDouble(fields[5]);
                row.y1 = ParseDouble(fields[6]);
                row.length = ParseDouble(fields[7]);
            }
            if (fields.size() >= 9) row.paths = static_cast<int>(ParseDouble(fields[8]));
            run.rows.push_back(row);
        }
    });
    return run;
}

struct Measured {
    bool imported = false;
    bool any = false;
    BOX_2D box{0, 0, 0, 0};
    double length = 0;
    int paths = 0;
};

void Measure(CQZ_MivoObject* object, Measured& out) {
    if (const CQZ_MivoPathList* list = object->GetOwnPathList()) {
        for (const BEZIER_PATH* path : list->paths) {
            if (path->nodes.empty()) continue;
            BOX_2D box{0, 0, 0, 0};
            path->GetCurveBounds(box);
            if (!out.any) {
                out.box = box;
                out.any = true;
            } else {
                out.box.x0 = std::min(out.box.x0, box.x0);
                out.box.y0 = std::min(out.box.y0, box.y0);
                out.box.x1 = std::max(out.box.x1, box.x1);
                out.box.y1 = std::max(out.box.y1, box.y1);
            }
            out.length += path->GetLength();
            ++out.paths;
        }
    }
    for (CQZ_MivoObject* child : object->children) Measure(child, out);
}

Measured ImportAndMeasure(const std::string& file) {
    CQZ_MivoObjectImporterDxf importer;
    std::unique_ptr<CQZ_MivoObject> design(importer.ImportFile(testing_support::PathOf(file), 0));
    importer.ClearBlocks();
    Measured measured;
    measured.imported = design != nullptr;
    if (design) Measure(design.get(), measured);
    return measured;
}

// "match", or why the drawing does not (kept in the table), with the
// figures behind it (printed only).
struct Verdict {
    std::string reason;
    std::string detail;
};

std::string Figures(double ours, double theirs) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << ours << " against ezdxf's " << theirs;
    return text.str();
}

Verdict Compare(const Reference& theirs, const Measured& ours) {
    if (theirs.state == "empty") return {ours.any ? "draws what ezdxf finds empty" : "match", ""};
    if (theirs.state != "ok") return {"ezdxf: " + theirs.state, ""};
    if (!ours.imported) return {"not imported", ""};
    if (!ours.any) return {"nothing imported", ""};
    // The import turns the y axis to point down.
    const double size = std::max({theirs.x1 - theirs.x0, theirs.y1 - theirs.y0, 1e-9});
    const double slack = kBoxTolerance * size;
    const bool boxMatches = std::fabs(ours.box.x0 - theirs.x0) <= slack &&
                            std::fabs(ours.box.x1 - theirs.x1) <= slack &&
                            std::fabs(-ours.box.y1 - theirs.y0) <= slack &&
                            std::fabs(-ours.box.y0 - theirs.y1) <= slack;
    // Ends that meet within the join's tolerance (0.8 in x and y) are
    // joined, and a ring whose last piece came in closes: each join moves
    // the length by at most the gap it bridges, twice when it closes a ring.
    const int bridged = 2 * std::max(0, theirs.paths - ours.paths);
    const double bridging = bridged * kJoinGap;
    const bool lengthMatches = std::fabs(ours.length - theirs.length) <=
                               kLengthTolerance * std::max(theirs.length, 1e-9) + bridging;
    if (boxMatches && lengthMatches) return {"match", ""};
    if (!boxMatches) {
        const double oursSize = std::max(ours.box.x1 - ours.box.x0, ours.box.y1 - ours.box.y0);
        return {lengthMatches ? "box" : "box and length", "size " + Figures(oursSize, size)};
    }
    return {"length", Figures(ours.length, theirs.length)};
}

std::filesystem::path TablePath() {
    return testing_support::dataFile("dxf/real_files.tsv");
}

// The kept results: name, then "match" or the reason.
std::map<std::string, std::string> KeptResults() {
    std::map<std::string, std::string> kept;
    std::istringstream lines(testing_support::readFile(TablePath()));
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) kept[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return kept;
}

// Every result of this run, written back on request once all parts ran.
std::map<std::string, std::string>& RunResults() {
    static std::map<std::string, std::string> results;
    return results;
}

void WriteBackWhenAsked() {
    if (std::getenv("ZV_DXF_TABLE_WRITE") == nullptr) return;
    std::map<std::string, std::string> merged = KeptResults();
    for (const auto& [name, result] : RunResults()) merged[name] = result;
    std::ofstream out(TablePath());
    for (const auto& [name, result] : merged) out << name << '\t' << result << '\n';
}

// Imports the drawings whose names start with `prefix` and whose place in
// that list falls in [first, last) parts of `parts`, compares each with
// ezdxf and with the kept table.
void CompareDrawings(const std::string& prefix, int part, int parts) {
    const ReferenceRun& run = References();
    ASSERT_TRUE(run.ran) << run.error;
    std::vector<const Reference*> rows;
    for (const Reference& row : run.rows)
        if (row.name.rfind(prefix, 0) == 0) rows.push_back(&row);
    if (rows.empty() && prefix == "library/") GTEST_SKIP() << "librecad-data is not installed";
    ASSERT_FALSE(rows.empty());
    const std::size_t begin = rows.size() * part / parts, end = rows.size() * (part + 1) / parts;
    const std::map<std::string, std::string> kept = KeptResults();
    int matched = 0;
    std::map<std::string, int> reasons;
    std::string others, better;
    for (std::size_t i = begin; i < end; ++i) {
        const Reference& row = *rows[i];
        const Verdict verdict = Compare(row, ImportAndMeasure(row.file));
        const std::string& result = verdict.reason;
        RunResults()[row.name] = result;
        const auto found = kept.find(row.name);
        const std::string before = found != kept.end() ? found->second : "(new)";
        if (result == "match") {
            ++matched;
            if (found != kept.end() && before != "match") better += "  " + row.name + " (was: " + before + ")\n";
            continue;
        }
        reasons[result]++;
        others += "  " + row.name + ": " + result + (verdict.detail.empty() ? "" : " (" + verdict.detail + ")") + "\n";
        EXPECT_NE(before, "match") << row.name << " matched ezdxf and no longer does: " << result;
    }
    const int count = static_cast<int>(end - begin);
    std::printf("DXF drawings %s part %d of %d: %d of %d match ezdxf\n", prefix.c_str(), part + 1,
                parts, matched, count);
    for (const auto& [reason, times] : reasons) std::printf("  %d: %s\n", times, reason.c_str());
    if (!others.empty()) std::printf("Not matching:\n%s", others.c_str());
    if (!better.empty()) std::printf("Matching now (ZV_DXF_TABLE_WRITE=1 keeps it):\n%s", better.c_str());
    EXPECT_GE(matched, static_cast<int>(std::ceil(kShareThatMustMatch * count)));
    WriteBackWhenAsked();
}

TEST(DxfRealFiles, LibraryFirstQuarter) {
    CompareDrawings("library/", 0, 4);
}
TEST(DxfRealFiles, LibrarySecondQuarter) {
    CompareDrawings("library/", 1, 4);
}
TEST(DxfRealFiles, LibraryThirdQuarter) {
    CompareDrawings("library/", 2, 4);
}
TEST(DxfRealFiles, LibraryFourthQuarter) {
    CompareDrawings("library/", 3, 4);
}
TEST(DxfRealFiles, DrawingsMadeWithEzdxf) {
    CompareDrawings("generated/", 0, 1);
}

}  // namespace
