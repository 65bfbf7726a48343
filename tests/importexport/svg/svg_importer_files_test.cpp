// The importer over whole files: librsvg's fixtures, the fuzz seeds and
// hostile files import without a crash, the desktop-base wallpapers land
// where rsvg-convert draws them, and real icons and wallpapers exported as
// PNG look as rsvg-convert draws them.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "importexport/svg/svg_importer.h"
#include "model/object/object.h"
#include "support/bounded_child.h"
#include "support/file_path_of.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "svg_export_pictures.h"

namespace {

namespace fs = std::filesystem;
using svg_export_pictures::DifferingShare;
using svg_export_pictures::ExportAsThePageDrawsIt;
using svg_export_pictures::ReadPngOverWhite;
using svg_export_pictures::RgbPicture;

std::vector<fs::path> SvgFilesUnder(const std::vector<fs::path>& folders) {
    std::vector<fs::path> files;
    for (const fs::path& folder : folders) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file()) files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::unique_ptr<CQZ_MivoObject> ImportSvgFile(const fs::path& file, std::uint32_t flags,
                                              CQZ_MivoObjectImporterSvg& importer) {
    return std::unique_ptr<CQZ_MivoObject>(
        importer.ImportFile(CQZ_FilePath(file.u16string()), flags));
}

// A result is a tree with something in it; nothing is a null.
void ExpectSoundResult(CQZ_MivoObject* result) {
    if (result == nullptr) return;
    EXPECT_EQ(result->parent, nullptr);
    EXPECT_FALSE(result->children.empty());
}

TEST(SvgImporterFiles, FixturesAndSeedsImport) {
    const fs::path base = "/usr/libexec/installed-tests/RSVG/fixtures";
    std::vector<fs::path> files =
        SvgFilesUnder({base / "crash", base / "render-crash", base / "reftests/svg1.1",
                       testing_support::dataFile("../../fuzz/seeds/svg")});
    if (files.size() < 10) GTEST_SKIP() << "librsvg2-tests is not installed";
    int imported = 0;
    for (const fs::path& file : files) {
        if (file.extension() != ".svg" && file.extension() != ".svgz") continue;
        SCOPED_TRACE(file.string());
        for (std::uint32_t flags : {0u, 0x48u}) {
            CQZ_MivoObjectImporterSvg importer;
            auto result = ImportSvgFile(file, flags, importer);
            ExpectSoundResult(result.get());
            if (result != nullptr && flags == 0) ++imported;
        }
    }
    EXPECT_GT(imported, 100);
}

std::string Repeat(const std::string& part, std::size_t times) {
    std::string out;
    out.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += part;
    return out;
}

// The reader's hostile files, now through the importer: each ends in a
// child with a memory budget.
TEST(SvgImporterFiles, HostileFilesEndInBoundedMemory) {
    const std::string open =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>";
    std::string uses = open + "<g id='l0'><path d='M0 0 L1 1'/></g>";
    for (int level = 1; level <= 10; ++level) {
        uses += "<g id='l" + std::to_string(level) + "'>" +
                Repeat("<use xlink:href='#l" + std::to_string(level - 1) + "'/>", 10) + "</g>";
    }
    uses += "</svg>";
    const std::string laughs =
        "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a 'aaaaaaaaaa'>"
        "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'><!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'>"
        "<!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'>]><svg><path id='&d;' d='M0 0 L1 1'/></svg>";
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"nested.svg", open + Repeat("<g>", 100000) + "<path d='M5 5 L6 6'/>" +
                           Repeat("</g>", 100000) + "</svg>"},
        {"uses.svg", uses},
        {"laughs.svg", laughs},
        {"clips.svg", open +
                          "<clipPath id='c'><rect width='5' height='5' clip-path='url(#c)'/>"
                          "</clipPath><mask id='m'><rect width='5' height='5' mask='url(#m)'/>"
                          "</mask>" +
                          Repeat("<rect width='9' height='9' clip-path='url(#c)' mask='url(#m)'/>"
                                 "<path fill='url(#p)' d='M0 0 L1 1 M2 2 L3 3'/>",
                                 1000) +
                          "<pattern id='p' width='2' height='2'><rect width='1' height='1' "
                          "fill='url(#p)'/></pattern></svg>"},
        {"text.svg", open + "<text>\xC3\x28\xE2\x82\xF0\x9F\x98\x80\xFF</text>" +
                         "<text x='1e308' y='-1e308' font-size='1e308'>x</text></svg>"},
        {"arcs.svg", open + "<path d='M0 0 A0 0 0 0 1 5 5 A1e-300 1e-300 0 1 1 9 9 "
                            "A1e308 1e308 0 0 0 1 1 A1 1 1e308 0 1 0 0'/></svg>"},
    };
    testing_support::TempDir temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = temp.write(c.name, c.bytes).string();
        EXPECT_EQ(testing_support::RunBoundedChild(
                      testing_support::MiB(testing_support::kSanitizedBuild ? 2048 : 512),
                      [&] {
                          CQZ_MivoObjectImporterSvg importer;
                          auto result = ImportSvgFile(path, 0, importer);
                          return result == nullptr || !result->children.empty();
                      }),
                  testing_support::ChildOutcome::Accepted);
    }
}

// The box of the pixels rsvg-convert covers at 96 dpi; false when it cannot run.
bool RsvgCoveredBox(const fs::path& svg, const fs::path& png, int box[6]) {
    if (!svg_export_pictures::DrawnByRsvgConvert(svg, "--dpi-x 96 --dpi-y 96 2>/dev/null", png))
        return false;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    box[0] = w, box[1] = h, box[2] = -1, box[3] = -1, box[4] = w, box[5] = h;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            box[0] = std::min(box[0], x);
            box[1] = std::min(box[1], y);
            box[2] = std::max(box[2], x + 1);
            box[3] = std::max(box[3], y + 1);
        }
    }
    cairo_surface_destroy(surface);
    return box[2] >= 0;
}

struct VisibleBox {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    bool Empty() const { return x1 < x0; }
    void Add(const VisibleBox& b) {
        x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
    }
};

// What can show of an object, in inches: a clip group shows no more than
// its clip (its last child); the model's own bounds hold the whole content.
VisibleBox VisibleBoxOf(CQZ_MivoObject* object) {
    VisibleBox box;
    if (object->children.empty()) {
        box = {object->GetLeft(), object->GetTop(), object->GetLeft() + object->GetWidth(),
               object->GetTop() + object->GetHeight()};
        return box;
    }
    const bool clipped = object->clipMode != 0 && object->children.size() > 1;
    const std::size_t content = object->children.size() - (clipped ? 1 : 0);
    for (std::size_t i = 0; i < content; ++i) box.Add(VisibleBoxOf(object->children[i]));
    if (clipped) {
        const VisibleBox clip = VisibleBoxOf(object->children.back());
        box = {std::max(box.x0, clip.x0), std::max(box.y0, clip.y0), std::min(box.x1, clip.x1),
               std::min(box.y1, clip.y1)};
    }
    return box;
}

TEST(SvgImporterFiles, WallpapersLandWhereRsvgDrawsThem) {
    // The first wallpaper of each theme: rsvg-convert takes a second a file.
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    for (const fs::path& file : SvgFilesUnder({"/usr/share/desktop-base"})) {
        if (file.extension() != ".svg" || file.string().find("/wallpaper/") == std::string::npos)
            continue;
        if (std::find(folders.begin(), folders.end(), file.parent_path()) != folders.end())
            continue;
        folders.push_back(file.parent_path());
        files.push_back(file);
    }
    if (files.empty()) GTEST_SKIP() << "desktop-base is not installed";
    testing_support::TempDir temp;
    int compared = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        int box[6];
        if (!RsvgCoveredBox(file, temp.path() / "out.png", box)) continue;
        CQZ_MivoObjectImporterSvg importer;
        // One user unit is one pixel of rsvg-convert's 96 dpi picture.
        auto result = ImportSvgFile(file, 0x48, importer);
        ASSERT_NE(result, nullptr);
        const VisibleBox visible = VisibleBoxOf(result.get());
        ASSERT_FALSE(visible.Empty());
        const double left = visible.x0 * 96, top = visible.y0 * 96;
        const double right = visible.x1 * 96, bottom = visible.y1 * 96;
        // The picture is clipped to its canvas; the objects are not.
        EXPECT_NEAR(std::max(left, 0.0), box[0], 1.0);
        EXPECT_NEAR(std::max(top, 0.0), box[1], 1.0);
        EXPECT_NEAR(std::min(right, double(box[4])), box[2], 1.0);
        EXPECT_NEAR(std::min(bottom, double(box[5])), box[3], 1.0);
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

bool PackageInstalled(const std::string& package) {
    const testing_support::CommandResult result = testing_support::runCommand(
        "dpkg-query -W -f='${Status}' " + testing_support::shellQuote(package) + " 2>/dev/null");
    return result.exitCode == 0 && result.output.find("install ok installed") != std::string::npos;
}

// Real files of Debian packages the tests install, drawn by the program's PNG
// export beside rsvg-convert at the same size: each within the share of
// differing pixels its row states. The shares are what the drawings keep
// apart: anti-aliasing of edges both draw, and what the importer does not
// carry (filters and blurs are dropped, text is set in another face).
TEST(SvgImporterFiles, RealFilesExportAsRsvgDrawsThem) {
    const std::string fixtures = "/usr/libexec/installed-tests/RSVG/fixtures/reftests/";
    const std::string wallpapers = "/usr/share/desktop-base/";
    const std::string icons = "vim-common", debian = "desktop-base", rsvg = "librsvg2-tests";
    struct Row {
        std::string package;  // of the test packages list, which holds the file
        std::string file;
        double zoom;     // of rsvg-convert's 96 dpi size
        double allowed;  // share of differing pixels
    };
    // The active theme is a link to one of the themes below, so it is not
    // a row of its own.
    const Row rows[] = {
        {debian, "/usr/share/icons/desktop-base/scalable/emblems/emblem-debian-symbolic.svg", 2,
         0.02},
        // Its thin colour strokes (6 % apart while their width was dropped).
        {icons, "/usr/share/icons/hicolor/scalable/apps/gvim.svg", 1, 0.07},
        {rsvg, fixtures + "adwaita/face-smile-symbolic.svg", 8, 0.02},
        {rsvg, fixtures + "adwaita/help-contents-symbolic.svg", 8, 0.02},
        {rsvg, fixtures + "hexchat.svg", 2, 0.02},
        {debian, wallpapers + "joy-theme/wallpaper/contents/images/1920x1080.svg", 0.25, 0.02},
        {debian, wallpapers + "futureprototype-theme/wallpaper/contents/images/1920x1080.svg",
         0.25, 0.02},
        {debian, wallpapers + "softwaves-theme/wallpaper/contents/images/1920x1080.svg", 0.25,
         0.02},
        // Its planet's glow is an elliptical radial gradient, which the
        // design's gradients draw as a circle (15 %).
        {debian, wallpapers + "spacefun-theme/wallpaper/contents/images/1920x1080.svg", 0.25,
         0.16},
        {debian, wallpapers + "emerald-theme/wallpaper/contents/images/1920x1080.svg", 0.25, 0.02},
        {debian, wallpapers + "homeworld-theme/wallpaper/contents/images/1920x1080.svg", 0.25,
         0.02},
        {debian, wallpapers + "joy-inksplat-theme/wallpaper/contents/images/1920x1080.svg", 0.25,
         0.02},
        {debian, wallpapers + "lines-theme/wallpaper/contents/images/1920x1080.svg", 0.25, 0.02},
        {debian, wallpapers + "moonlight-theme/wallpaper/contents/images/1920x1080.svg", 0.25,
         0.02},
        {rsvg, fixtures + "specificity.svg", 1, 0.02},
        {rsvg, fixtures + "duplicate-id.svg", 1, 0.02},
        {rsvg, fixtures + "gzip-compressed.svg", 1, 0.02},
        {rsvg, fixtures + "adwaita/ac-adapter-symbolic.svg", 8, 0.02},
        {rsvg, fixtures + "adwaita/mail-send-symbolic.svg", 8, 0.02},
        {rsvg, fixtures + "adwaita/weather-storm-symbolic.svg", 8, 0.02},
    };
    // The set-up installs every package the rows name.
    std::ifstream list(testing_support::dataFile("../../scripts/packages-test.txt"));
    ASSERT_TRUE(list.good());
    std::vector<std::string> listed;
    for (std::string line; std::getline(list, line);) listed.push_back(line);
    for (const Row& row : rows)
        EXPECT_NE(std::find(listed.begin(), listed.end(), row.package), listed.end())
            << row.package << " is not in scripts/packages-test.txt";
    testing_support::TempDir temp;
    int compared = 0;
    std::vector<std::string> absent;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        if (!fs::exists(row.file)) {
            // A package the set-up did not install leaves its rows out; an
            // installed one that lacks the file has moved or renamed it.
            if (PackageInstalled(row.package))
                ADD_FAILURE() << row.package << " is installed but has no " << row.file;
            else if (std::find(absent.begin(), absent.end(), row.package) == absent.end())
                absent.push_back(row.package);
            continue;
        }
        const fs::path reference = temp.path() / "reference.png";
        const fs::path exported = temp.path() / "exported.png";
        // The zoom in thousandths: no decimal point for the locale to change.
        const std::string zoom = std::to_string(std::lround(row.zoom * 1000)) + "e-3";
        ASSERT_EQ(testing_support::runCommand("rsvg-convert -b white -z " + zoom + " -o " +
                                              testing_support::shellQuote(reference.string()) +
                                              " " + testing_support::shellQuote(row.file))
                      .exitCode,
                  0)
            << "rsvg-convert (librsvg2-bin) failed";
        const RgbPicture wanted = ReadPngOverWhite(reference);
        ASSERT_GT(wanted.width, 0);
        ASSERT_TRUE(
            ExportAsThePageDrawsIt(row.file, wanted.width, wanted.height, row.zoom, exported));
        const RgbPicture drawn = ReadPngOverWhite(exported);
        ASSERT_EQ(drawn.width, wanted.width);
        ASSERT_EQ(drawn.height, wanted.height);
        const double share = DifferingShare(drawn, wanted);
        if (const char* dump = std::getenv("ZV_SVG_EXPORT_DUMP")) {
            const std::string stem =
                std::to_string(compared) + "-" + fs::path(row.file).stem().string();
            fs::copy_file(exported, fs::path(dump) / (stem + "-exported.png"),
                          fs::copy_options::overwrite_existing);
            fs::copy_file(reference, fs::path(dump) / (stem + "-reference.png"),
                          fs::copy_options::overwrite_existing);
            std::printf("%s: %.4f\n", stem.c_str(), share);
        }
        EXPECT_LE(share, row.allowed);
        ++compared;
    }
    if (compared == 0) GTEST_SKIP() << "none of the test packages that hold the files is installed";
    for (const std::string& package : absent)
        std::printf("%s is not installed: its rows were left out\n", package.c_str());
}

}  // namespace
