#include "support/image_compare.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"

namespace testing_support {

namespace {

// An ARGB32 copy, so that every picture compares the same way.
cairo_surface_t* Normalised(cairo_surface_t* source) {
    const int w = cairo_image_surface_get_width(source);
    const int h = cairo_image_surface_get_height(source);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    return copy;
}

}  // namespace

::testing::AssertionResult MatchesExpectedImage(cairo_surface_t* actual, const std::string& name,
                                                ImageTolerance tolerance) {
    const std::filesystem::path expectedPath = dataFile(name);
    if (std::getenv("ZV_WRITE_EXPECTED_IMAGES") != nullptr) {
        cairo_surface_write_to_png(actual, expectedPath.c_str());
        return ::testing::AssertionSuccess() << "written " << expectedPath;
    }
    cairo_surface_t* expected = cairo_image_surface_create_from_png(expectedPath.c_str());
    if (cairo_surface_status(expected) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(expected);
        return ::testing::AssertionFailure() << "no expected image " << expectedPath;
    }
    cairo_surface_t* a = Normalised(actual);
    cairo_surface_t* e = Normalised(expected);
    cairo_surface_destroy(expected);
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (w != cairo_image_surface_get_width(e) || h != cairo_image_surface_get_height(e)) {
        result = ::testing::AssertionFailure()
                 << name << ": size " << w << "x" << h << ", expected "
                 << cairo_image_surface_get_width(e) << "x" << cairo_image_surface_get_height(e);
    } else {
        long differing = 0;
        double total = 0;
        for (int y = 0; y < h; ++y) {
            const auto* ra = reinterpret_cast<const std::uint32_t*>(
                cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a));
            const auto* re = reinterpret_cast<const std::uint32_t*>(
                cairo_image_surface_get_data(e) + y * cairo_image_surface_get_stride(e));
            for (int x = 0; x < w; ++x) {
                int worst = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    const int d = std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) -
                                           static_cast<int>((re[x] >> shift) & 0xFF));
                    worst = std::max(worst, d);
                    total += d;
                }
                if (worst > tolerance.channel) ++differing;
            }
        }
        const double pixels = static_cast<double>(w) * h;
        const double share = differing / pixels, mean = total / (pixels * 4);
        if (share > tolerance.differing || mean > tolerance.mean) {
            result = ::testing::AssertionFailure()
                     << name << ": " << differing << " pixels differ (" << share * 100
                     << "%), mean difference " << mean;
        }
    }
    if (!result) cairo_surface_write_to_png(actual, (name + ".actual.png").c_str());
    cairo_surface_destroy(a);
    cairo_surface_destroy(e);
    return result;
}

}  // namespace testing_support
