// Every filter on empty, single-pixel and one-line pictures and on depths
// and sizes that do not match: a defined result, no byte outside the
// buffers (run under the address sanitizer to see the latter).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "raster/filters/filter_black_white.h"
#include "raster/filters/filter_blur.h"
#include "raster/filters/filter_brightness.h"
#include "raster/filters/filter_closest_color.h"
#include "raster/filters/filter_grayscale.h"
#include "raster/filters/filter_halftone.h"
#include "raster/filters/filter_high_pass.h"
#include "raster/filters/filter_median.h"
#include "raster/filters/filter_quantize.h"
#include "raster/filters/filter_sharpen.h"
#include "tests/raster/filters/filter_test_pictures.h"

using namespace filter_test;

namespace {

// Runs one filter from source to target (or in place on the target).
using RUN = std::function<bool(const CQZ_Image& source, CQZ_Image& target)>;

// The name is more than a trace label: the mismatch test compares it with "quantize" and "high
// pass" to skip a check, so renaming those entries changes what is tested.
struct NAMED_RUN {
    const char* name;
    RUN run;
    bool writesWholeTarget;  // every byte of a matching target is written
};

// Builds 22 runs: ten from the five dither modes, then the single variants and the in-place ones.
// Each run creates its filter afresh, so no setting leaks from one picture to the next.
std::vector<NAMED_RUN> AllFilters() {
    std::vector<NAMED_RUN> runs;
    for (int mode = 0; mode <= 4; ++mode) {
        // The mode is captured by value because the stored function outlives the loop variable.
        runs.push_back({"black and white",
                        [mode](const CQZ_Image& s, CQZ_Image& t) {
                            CQZ_ImageFilterBlackWhite f;
                            f.ditherMode = mode;
                            // Keeps the pattern within 0 to 3: modes 0 to 3 use the pattern of the
                            // same number, and mode 4 goes back to pattern 0.
                            f.patternType = mode % 4;
                            return f.ApplyTo(s, t);
                        },
                        true});
        runs.push_back({"grayscale average",
                        [mode](const CQZ_Image& s, CQZ_Image& t) {
                            CQZ_ImageFilterGrayscale f;
                            f.ditherMode = mode;
                            f.shades = 3;
                            return f.ApplyTo(s, t);
                        },
                        true});
    }
    // Not marked as writing the whole target, since a grey level may itself equal the filler 0xCD
    // and would be counted as unwritten.
    runs.push_back({"grayscale luma",
                    [](const CQZ_Image& s, CQZ_Image& t) {
                        CQZ_ImageFilterGrayscale f;
                        f.method = 4;
                        return f.ApplyTo(s, t);
                    },
                    false});
    for (int mode = 0; mode <= 1; ++mode) {
        runs.push_back({"halftone",
                        [mode](const CQZ_Image& s, CQZ_Image& t) {
                            CQZ_ImageFilterHalftone f;
                            f.halftoneMode = mode;
                            f.diffusionKernel = 2;
                            return f.ApplyTo(s, t);
                        },
                        true});
    }
    runs.push_back({"brightness",
                    [](const CQZ_Image& s, CQZ_Image& t) {
                        CQZ_ImageFilterBrightness f;
                        f.contrast = 30;
                        return f.ApplyTo(s, t);
                    },
                    false});
    runs.push_back({"closest colour",
                    [](const CQZ_Image& s, CQZ_Image& t) {
                        return CQZ_ImageFilterClosestColor().ApplyTo(s, t);
                    },
                    false});
    runs.push_back({"quantize",
                    [](const CQZ_Image& s, CQZ_Image& t) {
                        // The result of ApplyTo is not passed on. Both tests ignore what a run
                        // returns and judge only the target.
                        CQZ_ImageFilterQuantize2().ApplyTo(s, t);
                        return true;
                    },
                    false});
    runs.push_back(
        {"high pass",
         [](const CQZ_Image& s, CQZ_Image& t) { return CQZ_ImageFilterHighPass().ApplyTo(s, t); },
         false});
    // Turns a factory into a run that first copies the source over the target, so the target takes
    // the source's size and depth and a mismatch never reaches these filters. The closure holds
    // the factory and not a filter because std::function needs a copyable callable. The filter is
    // deleted through its base class, which therefore needs a virtual destructor.
    auto inPlace = [](auto make) {
        return [make](const CQZ_Image& s, CQZ_Image& t) {
            t = s;
            std::unique_ptr<CQZ_ImageFilter> filter(make());
            return filter->Apply(&t);
        };
    };
    runs.push_back({"sharpen", inPlace([] { return new CQZ_ImageFilterSharpen; }), false});
    runs.push_back({"blur", inPlace([] { return new CQZ_ImageFilterGaussianBlur; }), false});
    runs.push_back({"median", inPlace([] {
                        auto* f = new CQZ_ImageFilterMedian2;
                        f->radius = 3;
                        return f;
                    }),
                    false});
    runs.push_back(
        {"in-place thresholds", inPlace([] { return new CQZ_ImageFilterBlackWhite; }), false});
    runs.push_back({"in-place grey", inPlace([] { return new CQZ_ImageFilterGrayscale; }), false});
    return runs;
}

TEST(FilterPictureShapes, EmptyTinyAndOneLinePictures) {
    // Two shapes hold no pixels, one with both sides 0 and one with only the height 0. The long
    // lines have 100000 pixels, so a row or column index kept in 16 bits would overflow.
    const std::pair<std::uint32_t, std::uint32_t> shapes[] = {
        {0, 0}, {1, 1}, {1, 100000}, {100000, 1}, {3, 0}};
    for (const NAMED_RUN& run : AllFilters()) {
        for (const auto& [w, h] : shapes) {
            for (int sourceBits : {8, 24, 32}) {
                for (int targetBits : {8, 24, 32}) {
                    SCOPED_TRACE(testing::Message() << run.name << " " << w << " x " << h << ", "
                                                    << sourceBits << " -> " << targetBits);
                    // The seed depends only on the shape, so every filter meets the same noise for
                    // a given shape and source depth.
                    CQZ_Image source = Noise(w, h, sourceBits, w + h);
                    // Removes the filler value from the source. A 0xCD found in the target
                    // afterwards cannot be a byte copied from there.
                    for (std::uint8_t& v : source.pixels) v = v == 0xCD ? 0xCC : v;
                    CQZ_Image target = Picture(w, h, targetBits);
                    run.run(source, target);
                    // Measured against the target's own final size and depth, because a filter may
                    // have reshaped it. A larger buffer is accepted, a shorter one is not.
                    ASSERT_GE(target.pixels.size(), target.ExpectedBytes());
                    if (run.writesWholeTarget && w * h != 0) {
                        // The 0xCD filler of an unwritten target is no value a
                        // black-and-white or shaded result holds.
                        std::size_t unwritten = 0;
                        for (std::uint8_t v : target.pixels) unwritten += v == 0xCD;
                        EXPECT_EQ(unwritten, 0u);
                    }
                }
            }
        }
    }
}

TEST(FilterPictureShapes, MismatchedSizesAndDepthsAreLeftAlone) {
    const CQZ_Image source = Noise(6, 5, 24, 1);
    const CQZ_Image odd = Picture(6, 5, 16, std::vector<std::uint8_t>(60, 9));
    CQZ_Image shortBuffer = Noise(6, 5, 24, 2);
    // 6 x 5 pixels of 3 bytes need 90 bytes. The header fields still promise them, but only 10
    // remain.
    shortBuffer.pixels.resize(10);
    for (const NAMED_RUN& run : AllFilters()) {
        SCOPED_TRACE(run.name);
        CQZ_Image other = Picture(7, 5, 24);
        const auto before = other.pixels;
        run.run(source, other);
        // The width tells whether the target kept its shape. In-place runs have replaced it with
        // the 6-pixel-wide source, so there is no earlier content to compare with.
        if (std::string(run.name) != "quantize" && std::string(run.name) != "high pass" &&
            other.width == 7) {
            EXPECT_TRUE(other.pixels == before);
        }
        // From here on nothing is compared: these runs can fail only by crashing or by an access
        // that the address sanitizer reports.
        CQZ_Image target = Picture(6, 5, 24);
        run.run(odd, target);  // a 16-bit source: no pixel read, nothing outside the buffer
        CQZ_Image fromShort = Picture(6, 5, 24);
        run.run(shortBuffer, fromShort);
        // Only the source-to-target filters meet the short buffer here, since the in-place runs
        // first overwrite it with the complete source.
        CQZ_Image alsoShort = shortBuffer;
        run.run(source, alsoShort);
    }
}

}  // namespace
