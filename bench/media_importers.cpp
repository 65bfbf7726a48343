// Opening a 24-megapixel photo as JPEG, PNG and TIFF through the media
// importer registry (lookup, Open and a whole ReadImage at 32 bits), beside
// djpeg, pngtopnm and tifftopnm decoding the same files in the same run
// (their times include writing the picture to /dev/null).
#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "raster/media/media_importer_registry.h"

namespace {

// Compares in-process decoding with command-line decoders on one generated picture. Each benchmark
// function only names a format and passes it to OpenThroughRegistry or RunTool, which both call
// MakeFiles before their timed loop. What the two sides share is the set of files in the temporary
// directory, found by extension through BenchFile.
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

std::filesystem::path BenchFile(const char* extension) {
    return std::filesystem::temp_directory_path() /
           (std::string("media_importers_bench.") + extension);
}

// A photo-like picture with grain, written once as PPM and converted into
// the three formats by cjpeg, pnmtopng and pnmtotiff.
void MakeFiles() {
    // A static initialiser runs once per process, so later benchmarks reuse the files.
    static const bool made = [] {
        // After changing the size or the pattern, delete the old tif, or the earlier pictures are
        // used again.
        if (std::filesystem::exists(BenchFile("tif"))) return true;  // from an earlier run
        std::vector<std::uint8_t> bytes(std::size_t(kWidth) * kHeight * 3);
        std::uint32_t seed = 777;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                seed = seed * 1664525u + 1013904223u;
                // The top four bits give 0 to 15, so grain runs from -8 to 7. At x = 3000 red is
                // 127 plus grain; at x = 0 a negative grain is clamped to 0.
                const int grain = int(seed >> 28) - 8;
                std::uint8_t* p = &bytes[(std::size_t(y) * kWidth + x) * 3];
                p[0] = std::uint8_t(std::clamp(x * 255 / kWidth + grain, 0, 255));
                p[1] = std::uint8_t(std::clamp(y * 255 / kHeight + grain, 0, 255));
                p[2] = std::uint8_t(std::clamp((x ^ y) & 255, 0, 255));
            }
        }
        const auto ppm = BenchFile("ppm");
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << kWidth << ' ' << kHeight << "\n255\n";
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Closing flushes the buffered tail to disk before the converters read the file.
        out.close();
        const std::string source = "'" + ppm.string() + "'";
        // Chained with &&, the command returns 0 only if all three converters succeed.
        return std::system(("cjpeg -quality 90 " + source + " > '" + BenchFile("jpg").string() +
                            "' && pnmtopng " + source + " > '" + BenchFile("png").string() +
                            "' 2>/dev/null && pnmtotiff -lzw " + source + " > '" +
                            BenchFile("tif").string() + "' 2>/dev/null")
                               .c_str()) == 0;
    }();
    benchmark::DoNotOptimize(made);
}

void OpenThroughRegistry(benchmark::State& state, const char* extension) {
    MakeFiles();
    // The registry outlives a single benchmark, so only the first one installs it, outside the
    // timing.
    if (FindMediaImporterRegistry() == nullptr) InstallMediaImporters();
    CQZ_FilePath path;
    path.SetPathUtf8(BenchFile(extension).string());
    for (auto _ : state) {
        // Importer and picture live for one iteration, so allocating and freeing them is part of
        // the time.
        std::unique_ptr<CQZ_MediaImporter> importer =
            FindMediaImporterForFile(FindMediaImporterRegistry(), path);
        CQZ_Image picture;
        if (!importer || !importer->Open(path) || !importer->ReadImage(0, &picture, nullptr, 32)) {
            state.SkipWithError("the registry could not open the file");
            break;
        }
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}

void RunTool(benchmark::State& state, const std::string& tool, const char* extension) {
    MakeFiles();
    const std::string command = tool + " '" + BenchFile(extension).string() + "' > /dev/null 2>&1";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        // Covers a shell that could not be started, a death by signal and a non-zero exit, such as
        // 127 for a tool that is not installed.
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
    }
}

void BM_RegistryJpeg(benchmark::State& state) {
    OpenThroughRegistry(state, "jpg");
}
void BM_Djpeg(benchmark::State& state) {
    RunTool(state, "djpeg", "jpg");
}
void BM_RegistryPng(benchmark::State& state) {
    OpenThroughRegistry(state, "png");
}
void BM_Pngtopnm(benchmark::State& state) {
    RunTool(state, "pngtopnm", "png");
}
void BM_RegistryTiff(benchmark::State& state) {
    OpenThroughRegistry(state, "tif");
}
void BM_Tifftopnm(benchmark::State& state) {
    RunTool(state, "tifftopnm", "tif");
}

// Wall time is needed for a fair comparison: the tools work in child processes, whose CPU time is
// not counted as the benchmark's own.
BENCHMARK(BM_RegistryJpeg)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Djpeg)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RegistryPng)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Pngtopnm)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RegistryTiff)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Tifftopnm)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
