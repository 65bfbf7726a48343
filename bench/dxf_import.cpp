// The DXF import of the largest library drawing a CAD program ships beside
// ezdxf reading the same file, interleaved and warm: each iteration imports
// the drawing, then asks one waiting Python process to read it once with
// ezdxf (timed inside that process, without its start). The counters give
// both times and their ratio (ours over ezdxf's).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/files/file_path.h"
#include "importexport/importers/dxf_importer.h"
#include "model/object/object.h"

extern char** environ;

namespace {

std::string LargestLibraryDrawing() {
    std::string largest;
    std::uintmax_t size = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/librecad", error)) {
        if (entry.path().extension() != ".dxf") continue;
        const std::uintmax_t bytes = entry.file_size(error);
        if (!error && bytes > size) {
            size = bytes;
            largest = entry.path().string();
        }
    }
    return largest;
}

// A Python process that reads the drawing with ezdxf each time it is asked
// and answers with the seconds the read took.
class EzdxfReader {
public:
    explicit EzdxfReader(const std::string& file) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        const std::string script =
            "import sys, time, ezdxf\n"
            "name = sys.argv[1]\n"
            "for line in sys.stdin:\n"
            "    start = time.perf_counter()\n"
            "    ezdxf.readfile(name)\n"
            "    print(repr(time.perf_counter() - start), flush=True)\n";
        const char* argv[] = {"/usr/bin/python3", "-c", script.c_str(), file.c_str(), nullptr};
        ok_ = posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        in_ = fdopen(toChild[1], "w");
        out_ = fdopen(fromChild[0], "r");
    }
    ~EzdxfReader() {
        if (in_ != nullptr) std::fclose(in_);
        if (out_ != nullptr) std::fclose(out_);
        if (ok_) waitpid(pid_, nullptr, 0);
    }
    // Seconds of one read; negative when the process does not answer.
    double Read() {
        if (!ok_ || in_ == nullptr || out_ == nullptr) return -1;
        std::fputs("read\n", in_);
        std::fflush(in_);
        char line[64];
        if (std::fgets(line, sizeof line, out_) == nullptr) return -1;
        return std::strtod(line, nullptr);  // Python's repr: a "C" number
    }

private:
    pid_t pid_ = 0;
    bool ok_ = false;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
};

double ImportSeconds(const CQZ_FilePath& path) {
    const auto start = std::chrono::steady_clock::now();
    CQZ_MivoObjectImporterDxf importer;
    std::unique_ptr<CQZ_MivoObject> design(importer.ImportFile(path, 0));
    importer.ClearBlocks();
    benchmark::DoNotOptimize(design.get());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DxfImportBesideEzdxf(benchmark::State& state) {
    const std::string file = LargestLibraryDrawing();
    if (file.empty()) {
        state.SkipWithError("librecad-data is not installed");
        return;
    }
    CQZ_FilePath path;
    path.SetPathUtf8(file);
    EzdxfReader ezdxf(file);
    // Warm both: the first read of each loads its code and the file.
    ImportSeconds(path);
    if (ezdxf.Read() < 0) {
        state.SkipWithError("ezdxf (python3-ezdxf) does not answer");
        return;
    }
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const double mine = ImportSeconds(path);
        state.SetIterationTime(mine);
        ours += mine;
        state.PauseTiming();
        theirs += ezdxf.Read();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["ezdxf_ms"] = theirs / n * 1e3;
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
    state.SetLabel(std::filesystem::path(file).filename().string());
}
BENCHMARK(BM_DxfImportBesideEzdxf)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
