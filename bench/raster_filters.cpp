// The picture filters on a 12-megapixel photo beside their peers, in one
// run: the median (radius 2 and 10) beside OpenCV's medianBlur, the stack
// blur (radius 5) beside OpenCV's GaussianBlur and libvips' gaussblur, and
// the reduction to 8 colours beside ImageMagick's -colors 8 and pngquant.
// OpenCV and ImageMagick run on one thread like the filters; the outside
// tools' times include reading and writing their files.
#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "raster/filters/filter_blur.h"
#include "raster/filters/filter_median.h"
#include "raster/filters/filter_quantize.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// A photo-like 24-bit picture: smooth shading, soft shapes and grain.
const CQZ_Image& Photo() {
    static const CQZ_Image photo = [] {
        CQZ_Image image;
        image.width = kWidth;
        image.height = kHeight;
        image.bitsPerPixel = 24;
        image.pixels.resize(image.ExpectedBytes());
        std::uint32_t seed = 12345;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const int grain = int(seed >> 27) - 16;
                const int dx = x - 2000, dy = y - 1500;
                const bool disc = dx * dx + dy * dy < 900 * 900;
                std::uint8_t* p = &image.pixels[(std::size_t(y) * kWidth + x) * 3];
                p[0] = std::uint8_t(std::clamp(x * 255 / kWidth + grain + (disc ? 60 : 0), 0, 255));
                p[1] = std::uint8_t(std::clamp(y * 255 / kHeight + grain, 0, 255));
                p[2] = std::uint8_t(std::clamp(
                    (x + y) * 127 / (kWidth + kHeight) + 64 + grain - (disc ? 50 : 0), 0, 255));
            }
        }
        return image;
    }();
    return photo;
}

const std::filesystem::path& PhotoFile(const char* extension) {
    static const std::filesystem::path ppm = [] {
        const auto file = std::filesystem::temp_directory_path() / "raster_filters_bench.ppm";
        std::ofstream out(file, std::ios::binary);
        out << "P6\n" << kWidth << ' ' << kHeight << "\n255\n";
        out.write(reinterpret_cast<const char*>(Photo().pixels.data()),
                  std::streamsize(Photo().pixels.size()));
        return file;
    }();
    static const std::filesystem::path png = [] {
        const auto file = std::filesystem::temp_directory_path() / "raster_filters_bench.png";
        const std::string command =
            "LC_ALL=C /usr/bin/convert '" + ppm.string() + "' '" + file.string() + "'";
        if (std::system(command.c_str()) != 0) return std::filesystem::path();
        return file;
    }();
    return std::string(extension) == "png" ? png : ppm;
}

void RunTool(benchmark::State& state, const std::string& command) {
    for (auto _ : state) {
        const int status = std::system(("LC_ALL=C " + command).c_str());
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
    }
}

cv::Mat PhotoMat() {
    return cv::Mat(kHeight, kWidth, CV_8UC3, const_cast<std::uint8_t*>(Photo().pixels.data()));
}

void BM_Median(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        CQZ_Image image = Photo();
        state.ResumeTiming();
        CQZ_ImageFilterMedian2 median;
        median.radius = int(state.range(0));
        median.Apply(&image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}

void BM_OpenCvMedianBlur(benchmark::State& state) {
    cv::setNumThreads(1);
    cv::Mat out;
    for (auto _ : state) cv::medianBlur(PhotoMat(), out, int(2 * state.range(0) + 1));
}

void BM_StackBlur5(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        CQZ_Image image = Photo();
        state.ResumeTiming();
        CQZ_ImageFilterGaussianBlur blur;
        blur.radius = 5;
        blur.Apply(&image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}

// A Gaussian of about the stack blur's spread (sigma 2.5, an 11-wide kernel).
void BM_OpenCvGaussianBlur(benchmark::State& state) {
    cv::setNumThreads(1);
    cv::Mat out;
    for (auto _ : state) cv::GaussianBlur(PhotoMat(), out, cv::Size(11, 11), 2.5);
}

void BM_VipsGaussblur(benchmark::State& state) {
    const auto out = std::filesystem::temp_directory_path() / "raster_filters_bench_blur.v";
    RunTool(state, "VIPS_CONCURRENCY=1 vips gaussblur '" + PhotoFile("ppm").string() + "' '" +
                       out.string() + "' 2.5 2>/dev/null");
    std::filesystem::remove(out);
}

void BM_Quantize8(benchmark::State& state) {
    CQZ_Image target;
    for (auto _ : state) {
        CQZ_ImageFilterQuantize2 quantize;
        quantize.colorCount = 8;
        quantize.ApplyTo(Photo(), target);
    }
}

void BM_ImageMagickColors8(benchmark::State& state) {
    RunTool(state, "/usr/bin/convert -limit thread 1 '" + PhotoFile("ppm").string() +
                       "' -dither None -colors 8 null: 2>/dev/null");
}

void BM_Pngquant8(benchmark::State& state) {
    const auto out = std::filesystem::temp_directory_path() / "raster_filters_bench_quant.png";
    RunTool(state, "pngquant --force --nofs --speed 1 --output '" + out.string() + "' 8 '" +
                       PhotoFile("png").string() + "'");
    std::filesystem::remove(out);
}

BENCHMARK(BM_Median)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenCvMedianBlur)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_StackBlur5)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenCvGaussianBlur)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VipsGaussblur)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Quantize8)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImageMagickColors8)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Pngquant8)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
