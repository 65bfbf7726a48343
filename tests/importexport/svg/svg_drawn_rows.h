#pragma once
// One small drawing of a fault table, written to a file, imported and drawn
// by the PNG export beside rsvg-convert's picture of the same file.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/run_command.h"
#include "support/temp_dir.h"
#include "svg_export_pictures.h"

namespace svg_drawn_rows {

inline std::string Svg(const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
           "width='200' height='200'>" +
           body + "</svg>";
}

inline bool HaveRsvgConvert() {
    return testing_support::runCommand("rsvg-convert --version").exitCode == 0;
}

// Expects the two pictures of `svg` to differ in no more than `allowed` of
// their pixels. ZV_SVG_EXPORT_DUMP names a folder that keeps both.
inline void ExpectDrawnAsRsvgConvertDrawsIt(const testing_support::TempDir& temp,
                                            const std::string& stem, const std::string& svg,
                                            double allowed) {
    namespace fs = std::filesystem;
    const fs::path file = temp.write(stem + ".svg", svg);
    const fs::path reference = temp / (stem + "-reference.png");
    ASSERT_TRUE(svg_export_pictures::DrawnByRsvgConvert(file, "-b white", reference));
    const svg_export_pictures::RgbPicture wanted = svg_export_pictures::ReadPngOverWhite(reference);
    ASSERT_GT(wanted.width, 0);
    const fs::path exported = temp / (stem + "-exported.png");
    ASSERT_TRUE(svg_export_pictures::ExportAsThePageDrawsIt(file, wanted.width, wanted.height, 1.0,
                                                            exported));
    const double share = svg_export_pictures::DifferingShare(
        svg_export_pictures::ReadPngOverWhite(exported), wanted);
    EXPECT_LE(share, allowed);
    if (const char* dump = std::getenv("ZV_SVG_EXPORT_DUMP")) {
        std::error_code error;
        fs::copy_file(exported, fs::path(dump) / (stem + "-exported.png"),
                      fs::copy_options::overwrite_existing, error);
        fs::copy_file(reference, fs::path(dump) / (stem + "-reference.png"),
                      fs::copy_options::overwrite_existing, error);
    }
}

struct DRAWN_ROW {
    const char* name;
    std::string svg;
    double allowed;  // share of differing pixels: the edges' anti-aliasing
};

// Each row as above, the row's name in its failures.
template <std::size_t N>
void ExpectRowsDrawnAsRsvgConvertDrawsThem(const testing_support::TempDir& temp,
                                           const DRAWN_ROW (&rows)[N]) {
    int index = 0;
    for (const DRAWN_ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectDrawnAsRsvgConvertDrawsIt(temp, "row" + std::to_string(++index), row.svg,
                                        row.allowed);
    }
}

}  // namespace svg_drawn_rows
