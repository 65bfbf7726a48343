// Resampling a 12-megapixel photo by 3 and by 1/3, beside ImageMagick's
// Triangle filter on one thread and libvips' resize on the same file in the
// same run (their times include reading the file).
#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "raster/resample/resample.h"

namespace {

// One generated photo feeds both sides: our resampler takes it from memory, while the outside
// tools read a PPM copy through shell commands. The photo, its file and the ImageMagick policy are
// each made on first use and then kept for the process. The benchmarks call for them before their
// loops start, so making them is not timed.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// A photo-like 24-bit picture: smooth shading with grain.
const std::vector<std::uint8_t>& Photo() {
    static const std::vector<std::uint8_t> pixels = [] {
        std::vector<std::uint8_t> bytes(std::size_t(kWidth) * kHeight * 3);
        std::uint32_t seed = 12345;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Unsigned arithmetic wraps at 32 bits, and with the fixed seed every run gets the
                // same picture.
                seed = seed * 1664525u + 1013904223u;
                // The top four bits give 0 to 15, so the grain runs from -8 to 7.
                const int grain = int(seed >> 28) - 8;
                std::uint8_t* p = &bytes[(std::size_t(y) * kWidth + x) * 3];
                // The clamp is needed at the ends: at x = 3999 the shading is 3999 * 255 / 4000 =
                // 254, and a grain of 7 would make 261, which wraps to 5 in a byte.
                p[0] = std::uint8_t(std::clamp(x * 255 / kWidth + grain, 0, 255));
                p[1] = std::uint8_t(std::clamp(y * 255 / kHeight + grain, 0, 255));
                p[2] = std::uint8_t(
                    std::clamp((x + y) * 127 / (kWidth + kHeight) + 64 + grain, 0, 255));
            }
        }
        return bytes;
    }();
    return pixels;
}

// The same photo as a PPM file for the outside tools, written once.
const std::filesystem::path& PhotoFile() {
    static const std::filesystem::path path = [] {
        const auto file = std::filesystem::temp_directory_path() / "raster_resample_bench.ppm";
        std::ofstream out(file, std::ios::binary);
        out << "P6\n" << kWidth << ' ' << kHeight << "\n255\n";
        out.write(reinterpret_cast<const char*>(Photo().data()), std::streamsize(Photo().size()));
        // The stream is destroyed as the lambda returns, so the file is flushed and closed before
        // a tool opens it.
        return file;
    }();
    return path;
}

// ImageMagick's default policy refuses the tripled photo's pixel cache; a
// policy of the run's own lets it through.
std::string ImageMagick() {
    static const std::string command = [] {
        const auto folder = std::filesystem::temp_directory_path() / "raster_resample_bench_policy";
        std::filesystem::create_directories(folder);
        // The unnamed stream closes at the end of this statement, so the policy is complete before
        // any command uses it.
        std::ofstream(folder / "policy.xml")
            << "<policymap>\n"
               "  <policy domain=\"resource\" name=\"memory\" value=\"4GiB\"/>\n"
               "  <policy domain=\"resource\" name=\"map\" value=\"4GiB\"/>\n"
               "  <policy domain=\"resource\" name=\"area\" value=\"1GP\"/>\n"
               "  <policy domain=\"resource\" name=\"disk\" value=\"16GiB\"/>\n"
               "</policymap>\n";
        // The variable is set for this one command only. The trailing space matters, as callers
        // append the quoted file name directly.
        return "MAGICK_CONFIGURE_PATH='" + folder.string() + "' /usr/bin/convert -limit thread 1 ";
    }();
    return command;
}

void Resample(benchmark::State& state, int width, int height) {
    const std::vector<std::uint8_t>& photo = Photo();
    for (auto _ : state) {
        // Each round makes a new result and frees it at the end of the round, so allocation and
        // release are part of the time.
        auto out = ResampleImagePixels(photo.data(), RESAMPLE_RECT{0, 0, kWidth, kHeight},
                                       RESAMPLE_RECT{0, 0, width, height}, 24);
        if (!out) {
            state.SkipWithError("the resampler refused the photo");
            break;
        }
        benchmark::DoNotOptimize(out.get());
    }
}

// Each round times a whole process: shell, start, reading, resampling and any output. A status of
// -1 means no child could be started; a tool the shell cannot find shows up as a nonzero exit
// code.
void RunTool(benchmark::State& state, const std::string& command) {
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
    }
}

void BM_ResampleUp3(benchmark::State& state) {
    // The result is 12000 by 9000 pixels, or 324,000,000 bytes at three bytes each.
    Resample(state, kWidth * 3, kHeight * 3);
}
void BM_ResampleDown3(benchmark::State& state) {
    // Integer division gives 1333 by 1000, the size the ImageMagick command spells out.
    Resample(state, kWidth / 3, kHeight / 3);
}

void BM_ImageMagickUp3(benchmark::State& state) {
    RunTool(state, ImageMagick() + "'" + PhotoFile().string() +
                       "' -filter Triangle -resize 300% null: 2>/dev/null");
}
void BM_ImageMagickDown3(benchmark::State& state) {
    // The exclamation mark forces exactly this size, ignoring the aspect ratio; "null:" discards
    // the result, so no output file is timed.
    RunTool(state, ImageMagick() + "'" + PhotoFile().string() +
                       "' -filter Triangle -resize 1333x1000! null: 2>/dev/null");
}
void BM_VipsUp3(benchmark::State& state) {
    const auto out = std::filesystem::temp_directory_path() / "raster_resample_bench_up.v";
    // Unlike the ImageMagick command, this one writes its result to a file, so its time includes
    // that writing.
    RunTool(state, "vips resize '" + PhotoFile().string() + "' '" + out.string() +
                       "' 3 --kernel linear 2>/dev/null");
    std::filesystem::remove(out);
}
void BM_VipsDown3(benchmark::State& state) {
    const auto out = std::filesystem::temp_directory_path() / "raster_resample_bench_down.v";
    // 4000 * 0.333333 = 1333.332 and 3000 * 0.333333 = 999.999, which round to 1333 by 1000.
    RunTool(state, "vips resize '" + PhotoFile().string() + "' '" + out.string() +
                       "' 0.333333 --kernel linear 2>/dev/null");
    std::filesystem::remove(out);
}

// Our side runs in this process and reports CPU time against its iterations; the tools run as
// children and need real time. Fixed iteration counts keep the slow runs short.
BENCHMARK(BM_ResampleUp3)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImageMagickUp3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_VipsUp3)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ResampleDown3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImageMagickDown3)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_VipsDown3)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
