// The Trace Image dialog's final trace of a 6000 x 6000 scan (preparing the
// bitmap from the loaded picture, tracing it and placing the outlines at the
// picture's size), beside the potrace tool on the same prepared bitmap (its
// time includes reading the PBM and writing the SVG), in one run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/trace/trace_pipeline.h"
#include "foundation/files/file_path.h"
#include "model/object/object.h"
#include "raster/media/media_importer_registry.h"
#include "raster/png/image_png.h"

namespace {

constexpr int kSide = 6000;

// Smooth value noise in bands: ink with holes and islands, like a scanned
// drawing, as grey pixels of a 300-dpi picture file.
std::filesystem::path ScanFile() {
    // The static local runs the lambda on the first call only, so the picture is drawn and written
    // once per process and later calls just return its path.
    static const std::filesystem::path path = [] {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / "zv_bench_trace_pipeline.png";
        constexpr int kCell = 150;
        // Each pixel reads the lattice corners of its own cell and of the next one. With 6000 /
        // 150 = 40 cells, the last pixel, 5999, lies in cell 39 and reads corners 39 and 40, so 42
        // entries a side keep every read inside.
        constexpr int kGrid = kSide / kCell + 2;
        std::vector<double> lattice(kGrid * kGrid);
        // The fixed seed gives the same scan in every run, which keeps timings comparable. The
        // unsigned product wraps by definition, and the top 24 bits divided by 2^24 give values
        // from 0 up to, but not including, 1.
        std::uint32_t seed = 4242;
        for (double& value : lattice) {
            seed = seed * 1664525u + 1013904223u;
            value = (seed >> 8) / double(1u << 24);
        }
        std::vector<uint8_t> pixels(std::size_t(kSide) * kSide * 3);
        for (int y = 0; y < kSide; ++y) {
            const int gy = y / kCell;
            const double fy = (y % kCell) / double(kCell);
            // The weight has zero slope at both ends of the cell, so neighbouring cells join
            // without creases. At fy = 0.25 it is 0.0625 * 2.5 = 0.15625, at 0.5 exactly 0.5.
            const double sy = fy * fy * (3 - 2 * fy);
            for (int x = 0; x < kSide; ++x) {
                const int gx = x / kCell;
                const double fx = (x % kCell) / double(kCell);
                const double sx = fx * fx * (3 - 2 * fx);
                const double a = lattice[gy * kGrid + gx], b = lattice[gy * kGrid + gx + 1];
                const double c = lattice[(gy + 1) * kGrid + gx];
                const double d = lattice[(gy + 1) * kGrid + gx + 1];
                const double v = (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
                // The sine turns the smooth value into alternating bands. For v = 0.17 the angle
                // is 3.06 and the sine about 0.08, giving ink (20); for v = 0.08 it is 1.44 and
                // about 0.99, giving paper (255).
                const uint8_t grey = std::fabs(std::sin(v * 18.0)) < 0.45 ? 20 : 255;
                uint8_t* p = pixels.data() + (std::size_t(y) * kSide + x) * 3;
                p[0] = p[1] = p[2] = grey;
            }
        }
        RAW_BITMAP bitmap;
        bitmap.width = kSide;
        bitmap.height = kSide;
        bitmap.bitsPerPixel = 24;
        bitmap.pixels = pixels.data();
        bitmap.resolutionX = bitmap.resolutionY = 300;
        CQZ_FilePath target;
        target.SetPathUtf8(file.string());
        WritePngFileFromBitmap(bitmap, target);
        return file;
    }();
    return path;
}

// The pipeline keeps a pointer to the record beside it, so an object of this type must stay where
// it was built. The record is declared first and is therefore destroyed after the pipeline.
struct LOADED_PIPELINE {
    LOADED_PIPELINE() {
        if (FindMediaImporterRegistry() == nullptr) InstallMediaImporters();
        InitTraceParams(record);
        record.resamplePercent = 100;
        record.previewOnly = 0;
        record.despeckle = 0;
        record.blackout = 0;  // holes kept, as the tool keeps them
        pipeline.params = &record;
        CQZ_FilePath path;
        path.SetPathUtf8(ScanFile().string());
        // The source is adopted only if the file loaded. The benchmarks check the result before
        // they touch the pipeline.
        loaded = pipeline.LoadImageFile(path, false) && pipeline.AdoptLoadedSource();
    }
    TRACE_PARAMS record{};
    CQZ_TracePipeline pipeline;
    bool loaded = false;
};

// Both benchmarks share this one object, so whichever runs first pays for drawing and loading the
// scan, before its timed loop.
LOADED_PIPELINE& Loaded() {
    static LOADED_PIPELINE loaded;
    return loaded;
}

void BM_TracePipelineFinal(benchmark::State& state) {
    LOADED_PIPELINE& loaded = Loaded();
    if (!loaded.loaded) {
        state.SkipWithError("the scan did not load");
        return;
    }
    std::size_t paths = 0;
    for (auto _ : state) {
        // Set again in each iteration, so that every preparation starts with the settings marked
        // as changed.
        loaded.pipeline.settingsChanged = true;
        loaded.pipeline.PrepareTraceImage();
        // The pointer owns the traced object and frees it at the end of the iteration, inside the
        // measured time.
        std::unique_ptr<CQZ_MivoObject> traced(loaded.pipeline.TraceImage());
        paths = traced ? traced->outline.paths.size() : 0;
    }
    state.counters["paths"] = double(paths);
}

void BM_PotraceToolOnPrepared(benchmark::State& state) {
    LOADED_PIPELINE& loaded = Loaded();
    if (!loaded.loaded) {
        state.SkipWithError("the scan did not load");
        return;
    }
    // The preparation happens before the loop and is not part of the tool's time.
    loaded.pipeline.settingsChanged = true;
    loaded.pipeline.PrepareTraceImage();
    const CQZ_Image& bitmap = loaded.pipeline.prepared;
    const std::filesystem::path pbm =
        std::filesystem::temp_directory_path() / "zv_bench_trace_pipeline.pbm";
    {
        // The inner block closes the stream, and so flushes it, before the tool opens the file.
        std::ofstream out(pbm, std::ios::binary);
        out << "P4\n" << bitmap.width << " " << bitmap.height << "\n";
        // Rows of a binary PBM are padded to whole bytes, with the leftmost pixel in the highest
        // bit and 1 meaning black. Pixel x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
        const std::size_t rowBytes = (bitmap.width + 7) / 8;
        std::string row;
        for (uint32_t y = 0; y < bitmap.height; ++y) {
            row.assign(rowBytes, '\0');
            for (uint32_t x = 0; x < bitmap.width; ++x)
                if (bitmap.pixels[std::size_t(y) * bitmap.width + x] <= 127)
                    row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
            out << row;
        }
    }
    const std::string command =
        "potrace -b svg -t 2 -z minority -a 1 -O 0.2 -o /dev/null '" + pbm.string() + "'";
    // Each iteration also pays for starting a shell and the tool's process.
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("the potrace tool failed");
    }
    std::filesystem::remove(pbm);
}

}  // namespace

// Wall time is needed for the comparison: the tool works in a child process, whose CPU time is not
// counted as this process's own.
BENCHMARK(BM_TracePipelineFinal)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_PotraceToolOnPrepared)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
