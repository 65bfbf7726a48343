// The picture filters on a 12-megapixel photo beside their peers, each pair
// in interleaved rounds within one process, every side on one thread:
// - median, radius 2 and 10: ours filters a copy of the photo in place;
//   OpenCV's medianBlur writes the same window's median (its result equals
//   ours byte for byte) into an output picture made before the timing;
// - stack blur, radius 5: ours blurs a copy of the photo in place (the copy
//   is made before the timing). OpenCV does the same work: two box blurs of
//   width r + 1, anchored so that together they are the stack blur's
//   triangle of radius r, edges repeated, into pictures made before the
//   rounds; the results are compared (away from the edges, where repeating
//   the first blur's edge differs from repeating the photo's, within two
//   levels: ours truncates twice, OpenCV rounds twice). libvips' gaussblur
//   (sigma 2.5, integer arithmetic, its mask cut at the same 11 taps, the
//   operation cache off) reads the same photo from memory and writes its
//   whole result to a buffer of its own;
// - reduction to 8 colours: ImageMagick's `-colors 8` runs as a process
//   that reads the photo's PPM file and writes nothing; ours reads the same
//   file and reduces it, so both times include the file's reading (the
//   tool's also its start, measured apart by the same command without the
//   reduction). pngquant reads and writes PNG files: it is reported apart,
//   without a ratio.
// The first round is the cold one and is reported apart (*_cold_ms); the
// counters give each side's median over the warm rounds and the ratio of ours
// to the peer's.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "raster/filters/filter_blur.h"
#include "raster/filters/filter_median.h"
#include "raster/filters/filter_quantize.h"
#include "warm_timing.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kBlurRadius = 5;
constexpr double kBlurSigma = 2.5;
// Results within this many levels of each other count as equal.
constexpr int kBlurTolerance = 2;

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

// The photo read back from the PPM file PhotoFile writes (its header is
// known, so only the pixels are read).
CQZ_Image ReadPhotoFile() {
    CQZ_Image image;
    image.width = kWidth;
    image.height = kHeight;
    image.bitsPerPixel = 24;
    image.pixels.resize(image.ExpectedBytes());
    std::ifstream in(PhotoFile("ppm"), std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    in.read(reinterpret_cast<char*>(image.pixels.data()), std::streamsize(image.pixels.size()));
    if (magic != "P6" || width != kWidth || height != kHeight || !in) image.pixels.clear();
    return image;
}

// True when the command ran and succeeded.
bool RunTool(const std::string& command) {
    const int status = std::system(("LC_ALL=C " + command).c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

cv::Mat PhotoMat() {
    return cv::Mat(kHeight, kWidth, CV_8UC3, const_cast<std::uint8_t*>(Photo().pixels.data()));
}

// Our filter's time on `image` refilled with the photo (the refill outside
// the timing).
template <typename APPLY>
double OnAFreshCopy(CQZ_Image& image, APPLY apply) {
    std::copy(Photo().pixels.begin(), Photo().pixels.end(), image.pixels.begin());
    return Seconds([&] {
        apply(&image);
        benchmark::DoNotOptimize(image.pixels.data());
    });
}

void StackBlur(CQZ_Image* image) {
    CQZ_ImageFilterGaussianBlur blur;
    blur.radius = kBlurRadius;
    blur.Apply(image);
}

// state.range(0): the radius.
void BM_MedianBesideOpenCv(benchmark::State& state) {
    cv::setNumThreads(1);
    const int radius = int(state.range(0));
    CQZ_Image image = Photo();
    cv::Mat out(kHeight, kWidth, CV_8UC3);
    std::vector<double> ours, opencv;
    for (auto _ : state) {
        ours.push_back(OnAFreshCopy(image, [&](CQZ_Image* picture) {
            CQZ_ImageFilterMedian2 median;
            median.radius = radius;
            median.Apply(picture);
        }));
        opencv.push_back(Seconds([&] {
            cv::medianBlur(PhotoMat(), out, 2 * radius + 1);
            benchmark::DoNotOptimize(out.data);
        }));
    }
    ReportBeside(state, "opencv", ours, opencv);
}

// The largest difference between `ours` and `theirs` (of the photo's size)
// at least `margin` pixels inside every edge.
int LargestDifferenceInside(const std::uint8_t* ours, const std::uint8_t* theirs, int margin) {
    int largest = 0;
    for (int y = margin; y < kHeight - margin; ++y) {
        const std::size_t row = std::size_t(y) * kWidth * 3;
        for (std::size_t i = std::size_t(margin) * 3; i < std::size_t(kWidth - margin) * 3; ++i)
            largest = std::max(largest, std::abs(int(ours[row + i]) - int(theirs[row + i])));
    }
    return largest;
}

// Ours blurs a copy made before its timing; OpenCV's two box blurs write
// pictures of its own made before the rounds. A box of width w anchored at
// a covers offsets -a .. w - 1 - a: anchors adding up to w - 1 = r centre
// their triangle.
void BM_StackBlurBesideOpenCvBoxes(benchmark::State& state) {
    cv::setNumThreads(1);
    CQZ_Image image = Photo();
    cv::Mat once(kHeight, kWidth, CV_8UC3), twice(kHeight, kWidth, CV_8UC3);
    const cv::Size box(kBlurRadius + 1, kBlurRadius + 1);
    const cv::Point firstAnchor(kBlurRadius / 2, kBlurRadius / 2);
    const cv::Point secondAnchor(kBlurRadius - kBlurRadius / 2, kBlurRadius - kBlurRadius / 2);
    std::vector<double> ours, opencv;
    for (auto _ : state) {
        ours.push_back(OnAFreshCopy(image, StackBlur));
        opencv.push_back(Seconds([&] {
            cv::blur(PhotoMat(), once, box, firstAnchor, cv::BORDER_REPLICATE);
            cv::blur(once, twice, box, secondAnchor, cv::BORDER_REPLICATE);
            benchmark::DoNotOptimize(twice.data);
        }));
    }
    const int difference = LargestDifferenceInside(image.pixels.data(), twice.data, 2 * kBlurRadius);
    state.counters["largest_difference"] = difference;
    if (difference > kBlurTolerance) {
        state.SkipWithError("the blurs differ");
        return;
    }
    ReportBeside(state, "opencv", ours, opencv);
}

bool StartVips() {
    static const bool started = [] {
        if (VIPS_INIT("bench_raster_filters") != 0) return false;
        vips_concurrency_set(1);
        vips_cache_set_max(0);  // every round computes its result afresh
        return true;
    }();
    return started;
}

// libvips' blur of the photo in memory, its whole result written to a buffer
// it makes (as our side makes its working pictures).
bool VipsBlur() {
    VipsImage* in = vips_image_new_from_memory(Photo().pixels.data(), Photo().pixels.size(), kWidth,
                                               kHeight, 3, VIPS_FORMAT_UCHAR);
    if (in == nullptr) return false;
    VipsImage* blurred = nullptr;
    // exp(-x² / 2σ²) falls below 0.1 between 5 and 6 pixels out: 11 taps.
    const bool made = vips_gaussblur(in, &blurred, kBlurSigma, "min_ampl", 0.1, "precision",
                                     VIPS_PRECISION_INTEGER, nullptr) == 0;
    g_object_unref(in);
    if (!made) return false;
    std::size_t size = 0;
    void* pixels = vips_image_write_to_memory(blurred, &size);
    g_object_unref(blurred);
    const bool written = pixels != nullptr && size == Photo().pixels.size();
    benchmark::DoNotOptimize(pixels);
    g_free(pixels);
    return written;
}

// The same copy-then-blur on our side.
void BM_StackBlurBesideVipsGaussblur(benchmark::State& state) {
    if (!StartVips()) {
        state.SkipWithError("libvips did not start");
        return;
    }
    CQZ_Image image = Photo();
    std::vector<double> ours, vips;
    for (auto _ : state) {
        ours.push_back(OnAFreshCopy(image, StackBlur));
        bool blurred = false;
        vips.push_back(Seconds([&] { blurred = VipsBlur(); }));
        if (!blurred) {
            state.SkipWithError(vips_error_buffer());
            return;
        }
    }
    ReportBeside(state, "vips", ours, vips);
}

// Both sides read the photo's PPM file; the tool's start and reading alone
// (the same command without the reduction) is magick_floor_ms.
void BM_Quantize8BesideImageMagick(benchmark::State& state) {
    const std::string file = "'" + PhotoFile("ppm").string() + "'";
    const std::string reduce =
        "/usr/bin/convert -limit thread 1 " + file + " -dither None -colors 8 null: 2>/dev/null";
    const std::string floor = "/usr/bin/convert -limit thread 1 " + file + " null: 2>/dev/null";
    std::vector<double> ours, magick, magickFloor;
    CQZ_Image target;
    for (auto _ : state) {
        ours.push_back(Seconds([&] {
            const CQZ_Image source = ReadPhotoFile();
            CQZ_ImageFilterQuantize2 quantize;
            quantize.colorCount = 8;
            quantize.ApplyTo(source, target);
            benchmark::DoNotOptimize(target.pixels.data());
        }));
        bool ran = true;
        magick.push_back(Seconds([&] { ran = RunTool(reduce); }));
        magickFloor.push_back(Seconds([&] { ran = RunTool(floor) && ran; }));
        if (!ran) {
            state.SkipWithError("convert failed");
            return;
        }
    }
    ReportBeside(state, "magick", ours, magick);
    state.counters["magick_floor_ms"] = WarmMedian(magickFloor) * 1e3;
}

// pngquant reads and writes PNG files and starts a process: its time is
// reported beside ours in memory, without a ratio.
void BM_Quantize8BesidePngquantApart(benchmark::State& state) {
    const auto out = std::filesystem::temp_directory_path() / "raster_filters_bench_quant.png";
    const std::string command = "pngquant --force --nofs --speed 1 --output '" + out.string() +
                                "' 8 '" + PhotoFile("png").string() + "'";
    std::vector<double> ours, pngquant;
    CQZ_Image target;
    for (auto _ : state) {
        ours.push_back(Seconds([&] {
            CQZ_ImageFilterQuantize2 quantize;
            quantize.colorCount = 8;
            quantize.ApplyTo(Photo(), target);
            benchmark::DoNotOptimize(target.pixels.data());
        }));
        bool ran = false;
        pngquant.push_back(Seconds([&] { ran = RunTool(command); }));
        if (!ran) {
            state.SkipWithError("pngquant failed");
            break;
        }
    }
    std::filesystem::remove(out);
    state.counters["ours_in_memory_ms"] = WarmMedian(ours) * 1e3;
    state.counters["pngquant_files_ms"] = WarmMedian(pngquant) * 1e3;
    state.counters["ours_cold_ms"] = ours.front() * 1e3;
}

BENCHMARK(BM_MedianBesideOpenCv)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_StackBlurBesideOpenCvBoxes)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_StackBlurBesideVipsGaussblur)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_Quantize8BesideImageMagick)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Quantize8BesidePngquantApart)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
