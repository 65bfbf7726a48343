// A folder tree of SVG and SVGZ files converted to FCM files, with and
// without keeping the folders, every failure reported and the batch going on.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "importexport/fcm/fcm_file.h"
#include "importexport/wrappers/batch_fcm.h"
#include "shapeops/clipper_cut_shape_operations.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

using testing_support::PathOf;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Sends small SVG files, plain and gzip-packed, through RunBatchFcmConversion and checks the
// callbacks, the returned failure count and the FCM files left on disk. Settings connects the
// callbacks to a BatchRun through the opaque user pointer, so that BatchRun has to outlive the
// conversion. FcmPieces reads a result back with the FCM reader, so a target passes only if it
// parses and holds the expected piece. Each test creates its output folder before it runs the
// batch.
const char kSquareSvg[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='2in' height='2in' viewBox='0 0 192 192'>"
    "<rect x='10' y='10' width='100' height='50' fill='none' stroke='black'/></svg>";

std::string GzipSvg(const std::string& text) {
    z_stream stream{};
    // Window bits of 31 are 15 for the largest window plus 16, which asks zlib for a gzip wrapper
    // in place of its own.
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY), Z_OK);
    // Asked after deflateInit2 because the bound depends on the stream's settings. With this much
    // room a single Z_FINISH call can complete the stream.
    std::string out(deflateBound(&stream, text.size()), '\0');
    // zlib declares its input pointer without const, but deflate only reads from it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Drops the unused tail of the buffer, which would otherwise follow the gzip data as zero
    // bytes.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

struct BatchRun {
    std::vector<std::string> seen;                // file callback, in order
    // Keyed by bare file name, so a second failure under the same name replaces the first reason.
    std::map<std::string, std::string> failures;  // file name -> reason
    // Stays -1 until the begin callback runs, which tells a batch that never began from one
    // announcing 0 files.
    int begun = -1;
    bool ended = false;
};

BATCH_CONVERT_SETTINGS Settings(BatchRun& run, bool keep, const fs::path& root) {
    BATCH_CONVERT_SETTINGS settings;
    settings.keepFolders = keep ? 1 : 0;
    settings.sourceRoot = PathOf(root);
    // The lambdas below capture nothing and get the run back from this pointer.
    settings.user = &run;
    settings.begin = [](int count, std::uint8_t*, void* u) {
        static_cast<BatchRun*>(u)->begun = count;
    };
    settings.file = [](int, const CQZ_FilePath& path, void* u, int) {
        static_cast<BatchRun*>(u)->seen.push_back(fs::path(path.GetPathUtf8()).filename().string());
    };
    settings.end = [](void* u) { static_cast<BatchRun*>(u)->ended = true; };
    settings.failed = [](int, const CQZ_FilePath& path, const std::u16string& reason, void* u) {
        // The reason is copied unit by unit into chars, which keeps ASCII text only; the tests
        // look at the names, not at the wording.
        static_cast<BatchRun*>(u)->failures[fs::path(path.GetPathUtf8()).filename().string()] =
            std::string(reason.begin(), reason.end());
    };
    return settings;
}

// The pieces a written FCM file holds; -1 when it does not read.
int FcmPieces(const fs::path& file) {
    const std::string text = testing_support::readFile(file);
    if (text.empty()) return -1;
    FCM_FILE fcm;
    int pieces = 0;
    // The count lives in a local variable that beginPiece reaches through the user pointer while
    // ReadFcm runs.
    fcm.user = &pieces;
    fcm.beginPiece = [](void* u) { ++*static_cast<int*>(u); };
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (!fcm.reader.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                               BIT_READER_COPY))
        return -1;
    // Pieces counted before a failed read are dropped, so a damaged file cannot pass for one with
    // a single piece.
    return ReadFcm(fcm) ? pieces : -1;
}

}  // namespace

TEST(BatchFcm, FolderTreeWithAndWithoutKeepingFolders) {
    InstallClipperCutShapeOperations();
    TempDir dir;
    const auto a = dir.write("in/a.svg", kSquareSvg);
    // Two folders deep, gzip-packed and with an upper-case extension, so one file covers all
    // three.
    const auto b = dir.write("in/sub/deeper/drawing.SVGZ", GzipSvg(kSquareSvg));
    const auto pdf = dir.write("in/drawing.pdf", "%PDF-1.4");
    // Lies outside the source root, so there is no folder below the root to keep: x.fcm is
    // expected at the top of the output in both cases.
    const auto outside = dir.write("elsewhere/x.svg", kSquareSvg);
    const std::vector<CQZ_FilePath> files = {PathOf(a), PathOf(b), PathOf(pdf), PathOf(outside)};
    const struct {
        const char* name;
        bool keep;
        std::vector<const char*> written;
    } cases[] = {
        {"flat", false, {"a.fcm", "drawing.fcm", "x.fcm"}},
        {"keep folders", true, {"a.fcm", "sub/deeper/drawing.fcm", "x.fcm"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BatchRun run;
        BATCH_CONVERT_SETTINGS settings = Settings(run, c.keep, dir / "in");
        BATCH_CONVERT_JOB job;
        job.settings = &settings;
        // The case name is part of the path, so the second run cannot pass on files left by the
        // first.
        const fs::path out = dir / (std::string("out ") + c.name) / "nested";
        job.outputFolder = PathOf(out);
        fs::create_directories(out);
        // The result is the number of files that failed. Only the PDF does, yet it is still
        // counted in the 4 announced and passed to the file callback.
        EXPECT_EQ(RunBatchFcmConversion(job, files), 1);
        EXPECT_EQ(run.begun, 4);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.seen,
                  (std::vector<std::string>{"a.svg", "drawing.SVGZ", "drawing.pdf", "x.svg"}));
        EXPECT_EQ(run.failures.count("drawing.pdf"), 1u);
        for (const char* name : c.written) {
            SCOPED_TRACE(name);
            EXPECT_EQ(FcmPieces(out / name), 1);
        }
        // Nothing was written outside the output folder.
        EXPECT_FALSE(fs::exists(dir / "elsewhere" / "x.fcm"));
        EXPECT_FALSE(fs::exists(dir / "in" / "a.fcm"));
    }
}

TEST(BatchFcm, AnUnwritableTargetIsReportedAndTheBatchGoesOn) {
    InstallClipperCutShapeOperations();
    TempDir dir;
    const auto a = dir.write("in/a.svg", kSquareSvg);
    const auto b = dir.write("in/b.svg", kSquareSvg);
    const auto broken = dir.write("in/broken.svg", "this is not svg at all");
    const fs::path out = dir / "out";
    fs::create_directories(out / "a.fcm");  // a folder where the file would go
    BatchRun run;
    BATCH_CONVERT_SETTINGS settings = Settings(run, false, dir / "in");
    BATCH_CONVERT_JOB job;
    job.settings = &settings;
    job.outputFolder = PathOf(out);
    // The good file comes last, so it is converted only if the batch survives both failures before
    // it.
    EXPECT_EQ(RunBatchFcmConversion(job, {PathOf(a), PathOf(broken), PathOf(b)}), 2);
    // A target that cannot be written is reported under the output name, a source that cannot be
    // read under its own name.
    EXPECT_EQ(run.failures.count("a.fcm"), 1u);
    EXPECT_EQ(run.failures.count("broken.svg"), 1u);
    EXPECT_EQ(FcmPieces(out / "b.fcm"), 1);

    // An empty list returns 0 without calling begin, so `begun` keeps its -1.
    BatchRun none;
    BATCH_CONVERT_SETTINGS quiet = Settings(none, false, dir / "in");
    job.settings = &quiet;
    EXPECT_EQ(RunBatchFcmConversion(job, {}), 0);
    EXPECT_EQ(none.begun, -1);
}
