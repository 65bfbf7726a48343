#pragma once
// Fixtures of the publishing tests: a private temporary folder for the work
// files, source files written on the spot (SVG designs, PNG pictures, a font
// that lacks some sample characters) and PNG files read back with pngtopam.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/kinds/picture.h"
#include "model/kinds/picture_codec.h"
#include "raster/media/media_importer_registry.h"
#include "support/env_guard.h"
#include "support/file_path_of.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace publish_test {

using testing_support::PathOf;

// The program's temporary folder (and so the work folder "_ex") inside the
// test's own folder.
class PublishTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed once per process; later calls find the registry there.
        if (FindMediaImporterRegistry() == nullptr) {
            ASSERT_TRUE(InstallMediaImporters());
        }
        env_.Set("XDG_RUNTIME_DIR", temp_.path().string());
    }

    std::filesystem::path Folder(const std::string& name) const {
        std::filesystem::create_directories(temp_ / name);
        return temp_ / name;
    }

    std::filesystem::path WriteSvg(const std::string& name, int width = 100,
                                   int height = 100) const {
        const std::string w = std::to_string(width), h = std::to_string(height);
        return temp_.write(name, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
                                     "\" height=\"" + h + "\"><rect x=\"0\" y=\"0\" width=\"" + w +
                                     "\" height=\"" + h + "\" fill=\"#000000\"/></svg>");
    }

    // A red picture of the size, as PNG.
    std::filesystem::path WritePng(const std::string& name, std::uint32_t width,
                                   std::uint32_t height) const {
        CQZ_Image picture;
        picture.width = width;
        picture.height = height;
        picture.bitsPerPixel = 32;
        picture.pixels.resize(picture.ExpectedBytes());
        for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
            picture.pixels[i] = 255;
            picture.pixels[i + 1] = 0;
            picture.pixels[i + 2] = 0;
            picture.pixels[i + 3] = 255;
        }
        std::vector<std::uint8_t> png;
        EXPECT_TRUE(EncodePng(picture, png));
        return temp_.write(name, std::string(png.begin(), png.end()));
    }

    testing_support::TempDir temp_;
    testing_support::EnvGuard env_;
};

// A PNG file's pixels as pngtopam gives them (R, G, B rows top down).
struct RgbPicture {
    int width = 0, height = 0;
    std::string bytes;

    bool IsWhite(int x, int y) const {
        const std::size_t at = (std::size_t(y) * width + x) * 3;
        return std::uint8_t(bytes[at]) > 240 && std::uint8_t(bytes[at + 1]) > 240 &&
               std::uint8_t(bytes[at + 2]) > 240;
    }
    // Whether any pixel of the rectangle (right and bottom exclusive) is not white.
    bool HasInk(int left, int top, int right, int bottom) const {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (!IsWhite(x, y)) return true;
        return false;
    }
};

inline RgbPicture ReadPng(const std::filesystem::path& png) {
    RgbPicture picture;
    const auto result = testing_support::runCommand(
        "pngtopam " + testing_support::shellQuote(png.string()) + " 2>/dev/null");
    if (result.exitCode != 0) return picture;
    // "P6\n<width> <height>\n255\n" then the pixels.
    std::size_t at = 0;
    const auto field = [&]() {
        while (at < result.output.size() && std::isspace(std::uint8_t(result.output[at]))) ++at;
        const std::size_t start = at;
        while (at < result.output.size() && !std::isspace(std::uint8_t(result.output[at]))) ++at;
        return result.output.substr(start, at - start);
    };
    if (field() != "P6") return picture;
    const int width = std::stoi(field()), height = std::stoi(field());
    field();
    ++at;
    if (result.output.size() - at != std::size_t(width) * height * 3) return picture;
    picture.width = width;
    picture.height = height;
    picture.bytes = result.output.substr(at);
    return picture;
}

inline std::uint16_t Get16(const std::string& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) << 8 | std::uint8_t(b[at + 1]));
}
inline std::uint32_t Get32(const std::string& b, std::size_t at) {
    return std::uint32_t(Get16(b, at)) << 16 | Get16(b, at + 2);
}
inline void Put16(std::string& b, std::size_t at, std::uint16_t v) {
    b[at] = char(v >> 8);
    b[at + 1] = char(v & 0xFF);
}
inline void Put32(std::string& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, std::uint16_t(v >> 16));
    Put16(b, at + 2, std::uint16_t(v & 0xFFFF));
}

// DejaVu Sans with its printable ASCII range cut to start at `first`: the
// character map's segment (format 4) and group (format 12) that begin at
// 0x20 begin at `first` instead, still mapping every kept character to its
// own glyph.
inline std::string FontFromCharacter(const std::string& fontFile, std::uint16_t first) {
    std::string b = testing_support::readFile(fontFile);
    std::size_t cmap = 0;
    const std::uint16_t tables = Get16(b, 4);
    for (std::size_t i = 0; i < tables; ++i)
        if (b.compare(12 + 16 * i, 4, "cmap") == 0) cmap = Get32(b, 12 + 16 * i + 8);
    if (cmap == 0) return std::string();
    const std::uint16_t subtables = Get16(b, cmap + 2);
    for (std::size_t i = 0; i < subtables; ++i) {
        const std::size_t table = cmap + Get32(b, cmap + 4 + 8 * i + 4);
        if (Get16(b, table) == 4) {
            const std::size_t segments = Get16(b, table + 6) / 2;
            const std::size_t starts = table + 16 + 2 * segments;
            const std::size_t offsets = table + 16 + 6 * segments;
            for (std::size_t s = 0; s < segments; ++s)
                if (Get16(b, starts + 2 * s) == 0x20 && Get16(b, offsets + 2 * s) == 0)
                    Put16(b, starts + 2 * s, first);
        } else if (Get16(b, table) == 12) {
            const std::uint32_t groups = Get32(b, table + 12);
            for (std::size_t g = 0; g < groups; ++g) {
                const std::size_t group = table + 16 + 12 * g;
                if (Get32(b, group) == 0x20) {
                    Put32(b, group + 8, Get32(b, group + 8) + (first - 0x20u));
                    Put32(b, group, first);
                }
            }
        }
    }
    return b;
}

}  // namespace publish_test
