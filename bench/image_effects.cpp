// Previewing the image effects on a 12-megapixel picture: Apply of each
// effect (the picture decoded once before, as a dialog's first preview
// does) beside its filter's ApplyTo alone on the same picture, which is the
// floor.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/app_folders.h"
#include "foundation/files/file_path.h"
#include "model/kinds/image.h"
#include "model/kinds/picture_codec.h"
#include "raster/filters/filter_black_white.h"
#include "raster/filters/filter_brightness.h"
#include "raster/filters/filter_grayscale.h"
#include "raster/filters/filter_halftone.h"
#include "shapeops/effects/image_fx.h"

namespace {

// Times image effects against their bare pixel filters on one synthetic picture. Source builds the
// pixels once and Image wraps them in a stored image object; the Apply runs reach the picture
// through that object, while the floor runs hand the pixels straight to a filter. Preview and
// Floor hold the two timed loops, and each does one untimed pass first so that one-off costs stay
// out of the figures. A pair compares fairly only while the effect and its filter use equal
// settings.
constexpr std::uint32_t kWidth = 4000;
constexpr std::uint32_t kHeight = 3000;

// A 4000 x 3000 picture of ramps with some transparency.
const CQZ_Image& Source() {
    static const CQZ_Image picture = [] {
        CQZ_Image made;
        made.width = kWidth;
        made.height = kHeight;
        made.bitsPerPixel = 32;
        // 4000 x 3000 x 4 is 48,000,000 bytes, with no padding between rows; the index below
        // relies on that.
        made.pixels.resize(std::size_t(kWidth) * kHeight * 4);
        for (std::uint32_t y = 0; y < kHeight; ++y) {
            for (std::uint32_t x = 0; x < kWidth; ++x) {
                std::uint8_t* p = &made.pixels[(std::size_t(y) * kWidth + x) * 4];
                p[0] = static_cast<std::uint8_t>(x * 255 / kWidth);
                p[1] = static_cast<std::uint8_t>(y * 255 / kHeight);
                // Wraps every 256 steps, giving fine diagonal detail beside the two smooth ramps:
                // x = 100, y = 20 gives 960 & 0xFF = 192.
                p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF);
                // The left half is opaque and the right half partly transparent, so a run meets
                // both cases.
                p[3] = static_cast<std::uint8_t>(x < kWidth / 2 ? 255 : 128);
            }
        }
        return made;
    }();
    return picture;
}

// The image object of the picture, stored in a folder of the benchmark's own.
CQZ_MivoObjectImage& Image() {
    // Held by a static pointer for the whole process, so its address stays valid as a key in each
    // effect's entries.
    static CQZ_MivoObjectImage* image = [] {
        // The process id in the name keeps two benchmark processes running at once out of each
        // other's folder.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("zv_image_fx_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "assets");
        CQZ_FilePath assets;
        assets.SetPathUtf8((folder / "assets").string());
        // The assets folder must exist and be set before SetPicture is asked to store the picture.
        GetAppFolders().folders[APP_FOLDER_ASSETS] = assets;
        auto* made = new CQZ_MivoObjectImage;
        made->SetPicture(Source(), SET_PICTURE_STORE);
        return made;
    }();
    return *image;
}

// Enters the image by hand as the effect's single entry, keeping entryCount in step with the map;
// the code below reads the result through entries.begin().
template <class Fx>
void Preview(benchmark::State& state, Fx& fx) {
    fx.entries[&Image()] = std::make_unique<IMAGE_FX_ENTRY>();
    fx.entryCount = 1;
    fx.Apply();  // decodes the picture once, as the first preview does
    for (auto _ : state) {
        fx.Apply();
        benchmark::DoNotOptimize(fx.entries.begin()->second->picture.get());
    }
    // 0 here means Apply left no picture, so the time beside it does not measure a finished
    // preview.
    state.counters["written"] = fx.entries.begin()->second->picture != nullptr ? 1 : 0;
}

// The target has the source's size and is reused in every iteration, so its allocation is never
// timed.
template <class Filter>
void Floor(benchmark::State& state, Filter& filter) {
    CQZ_Image target;
    target.width = kWidth;
    target.height = kHeight;
    target.bitsPerPixel = 32;
    target.pixels.resize(std::size_t(kWidth) * kHeight * 4);
    filter.ApplyTo(Source(), target);  // the target's pages are touched once, as Apply's are
    for (auto _ : state) {
        filter.ApplyTo(Source(), target);
        benchmark::DoNotOptimize(target.pixels.data());
    }
}

void BM_BlackWhite_Apply(benchmark::State& state) {
    CQZ_MivoImageFxBlackWhite fx;
    Preview(state, fx);
}
void BM_BlackWhite_Floor(benchmark::State& state) {
    CQZ_ImageFilterBlackWhite filter;
    filter.SetSetting(filter.threshold, 128);
    Floor(state, filter);
}
void BM_Brightness_Apply(benchmark::State& state) {
    CQZ_MivoImageFxBrightness fx;
    // Must equal the value in BM_Brightness_Floor, or the two runs time different work.
    fx.settings.brightness = 30;
    Preview(state, fx);
}
void BM_Brightness_Floor(benchmark::State& state) {
    CQZ_ImageFilterBrightness filter;
    filter.SetSetting(filter.brightness, 30);
    Floor(state, filter);
}
void BM_Grayscale_Apply(benchmark::State& state) {
    CQZ_MivoImageFxGrayscale fx;
    Preview(state, fx);
}
void BM_Grayscale_Floor(benchmark::State& state) {
    CQZ_ImageFilterGrayscale filter;
    Floor(state, filter);
}
void BM_Halftone_Apply(benchmark::State& state) {
    // Neither halftone run changes a setting, so the pair depends on the defaults of the effect
    // and of the filter agreeing.
    CQZ_MivoImageFxHalftone fx;
    Preview(state, fx);
}
void BM_Halftone_Floor(benchmark::State& state) {
    CQZ_ImageFilterHalftone filter;
    Floor(state, filter);
}

}  // namespace

BENCHMARK(BM_BlackWhite_Apply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlackWhite_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Brightness_Apply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Brightness_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grayscale_Apply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grayscale_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Halftone_Apply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Halftone_Floor)->Unit(benchmark::kMillisecond);
