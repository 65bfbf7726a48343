#pragma once
// What the trace pipeline's tests share: picture files of a resolution
// written with the program's PNG writer, a pipeline that records its error
// boxes, and the traced outlines' bounds in inches.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/trace/trace_pipeline.h"
#include "foundation/files/file_path.h"
#include "geometry/math/box_2d.h"
#include "geometry/units.h"
#include "model/object/object.h"
#include "raster/media/media_importer_registry.h"
#include "raster/png/image_png.h"

namespace trace_test {

// R, G, B, A of the pixel at (x, y).
using PixelPainter = std::function<void(int x, int y, uint8_t rgba[4])>;

// Black where inside says so, white elsewhere, opaque.
inline PixelPainter Ink(std::function<bool(int x, int y)> inside) {
    return [inside](int x, int y, uint8_t rgba[4]) {
        const uint8_t v = inside(x, y) ? 0 : 255;
        rgba[0] = rgba[1] = rgba[2] = v;
        rgba[3] = 255;
    };
}

inline PixelPainter Rectangle(int left, int top, int right, int bottom) {
    return Ink([=](int x, int y) { return x >= left && x < right && y >= top && y < bottom; });
}

// A 32-bit PNG file of the size and resolution.
inline void WritePicture(const std::filesystem::path& file, int width, int height, int dpi,
                         const PixelPainter& paint) {
    std::vector<uint8_t> pixels(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t rgba[4];
            paint(x, y, rgba);
            uint8_t* p = pixels.data() + (std::size_t(y) * width + x) * 4;
            p[0] = rgba[2], p[1] = rgba[1], p[2] = rgba[0], p[3] = rgba[3];
        }
    }
    RAW_BITMAP bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.bitsPerPixel = 32;
    bitmap.pixels = pixels.data();
    bitmap.resolutionX = dpi;
    bitmap.resolutionY = dpi;
    CQZ_FilePath path;
    path.SetPathUtf8(file.string());
    ASSERT_TRUE(WritePngFileFromBitmap(bitmap, path));
}

inline CQZ_FilePath PathOf(const std::filesystem::path& file) {
    CQZ_FilePath path;
    path.SetPathUtf8(file.string());
    return path;
}

inline void EnsureMediaImporters() {
    if (FindMediaImporterRegistry() == nullptr) InstallMediaImporters();
}

class RecordingPipeline : public CQZ_TracePipeline {
public:
    RecordingPipeline() {
        InitTraceParams(record);
        record.resamplePercent = 100;
        record.previewOnly = 0;
        params = &record;
    }
    void ReportError(const char16_t* caption, const char16_t* text) override {
        errors.push_back(std::u16string(caption) + u" / " + text);
    }
    // Loads the file as the dialog does after a file choice.
    bool Load(const std::filesystem::path& file) {
        const bool loaded = LoadImageFile(PathOf(file), false);
        return AdoptLoadedSource() && loaded;
    }
    // The resample list's change, then the preparation.
    void Resample(int32_t percent) {
        StoreCropFractions();
        record.resamplePercent = percent;
        reloadSource = true;
        settingsChanged = true;
    }
    // Prepared and traced as OK does.
    CQZ_MivoObject* FinalTrace() {
        record.previewOnly = 0;
        if (settingsChanged) PrepareTraceImage();
        return TraceImage();
    }

    TRACE_PARAMS record{};
    std::vector<std::u16string> errors;
};

struct INCH_BOX {
    double left, top, right, bottom;
};

inline INCH_BOX InchBounds(CQZ_MivoObject& object) {
    const BOX_2D& box = object.GetBounds();
    return {box.x0 / INTERNAL_UNITS_PER_INCH, box.y0 / INTERNAL_UNITS_PER_INCH,
            box.x1 / INTERNAL_UNITS_PER_INCH, box.y1 / INTERNAL_UNITS_PER_INCH};
}

inline void ExpectBox(const INCH_BOX& got, const INCH_BOX& want, double tolerance) {
    EXPECT_NEAR(got.left, want.left, tolerance);
    EXPECT_NEAR(got.top, want.top, tolerance);
    EXPECT_NEAR(got.right, want.right, tolerance);
    EXPECT_NEAR(got.bottom, want.bottom, tolerance);
}

}  // namespace trace_test
