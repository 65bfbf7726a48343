// Saving and opening a version 5 project of 10,000 shapes on one page, with
// xmllint's check of the same file beside it for scale.
#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/shape_document.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "projectfile/v456/mesk_v456.h"

namespace {

// Three timed runs share one scratch file, and they depend on their registration order: the save
// leaves the file, the open reads it back, and the xmllint run reads it last and deletes it. A
// filter that selects only a later run finds no file from this process.
constexpr int kShapes = 10000;

// The process id keeps simultaneous runs apart while giving each benchmark here the same path. An
// empty TMPDIR counts as unset.
std::filesystem::path BenchFile() {
    const char* base = std::getenv("TMPDIR");
    return std::filesystem::path(base && *base ? base : "/tmp") /
           ("zv-bench-" + std::to_string(::getpid()) + ".mesk5");
}

CQZ_FilePath PathOf(const std::filesystem::path& file) {
    CQZ_FilePath path;
    path.SetPathUtf8(file.string());
    return path;
}

void BM_SaveProject(benchmark::State& state) {
    // The document is filled once before the loop, so only writing is timed.
    PROJECT_DOCUMENT document;
    FillDocument(document, kShapes);
    const auto file = BenchFile();
    for (auto _ : state) {
        CQZ_MivoMeskV5 writer;
        if (!writer.Write(PathOf(file), &document, MESK_WRITE_NO_PREVIEW | MESK_WRITE_NO_NOTES)) {
            state.SkipWithError("the project could not be written");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    state.SetItemsProcessed(state.iterations() * kShapes);
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_OpenProject(benchmark::State& state) {
    const auto file = BenchFile();
    for (auto _ : state) {
        PROJECT_DOCUMENT document;
        CQZ_MivoMeskV5 reader;
        // The order of the tests matters: each emptiness check guards the index after it. The
        // shapes are expected in the first child of the first page's root, and a partial read
        // fails on the count.
        if (!reader.Read(PathOf(file), &document, MESK_READ_NONE) || document.pages.empty() ||
            document.pages[0]->root->children.empty() ||
            document.pages[0]->root->children[0]->children.size() != std::size_t(kShapes)) {
            state.SkipWithError("the project did not read back");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);

// xmllint --noout on the file the save wrote: the time of a plain parse.
void BM_XmllintSameFile(benchmark::State& state) {
    const auto file = BenchFile();
    const std::string command = "xmllint --noout '" + file.string() + "' 2>/dev/null";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("xmllint did not accept the file");
            break;
        }
    }
    std::filesystem::remove(file);
}
// The work happens in a child process, which this process's own CPU time would miss, so wall time
// is used.
BENCHMARK(BM_XmllintSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
