#pragma once
// Pictures made and read by the outside tools the raster tests compare with
// (netpbm, ImageMagick, libjpeg's djpeg), run through the shell.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "support/file_path_of.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace raster_test {

// ImageMagick itself (not a wrapper that flattens transparency).
inline const char* kConvert = "/usr/bin/convert";
// Leaves out the chunks that would make the tools disagree on purpose
// (gamma) and those that change with the time.
inline const char* kPlainPng =
    " -define png:exclude-chunk=gAMA,cHRM,bKGD,tIME,tEXt,zTXt,iTXt,date ";

struct TOOL_PICTURE {
    int width = 0;
    int height = 0;
    int depth = 0;             // samples per pixel
    std::vector<int> samples;  // cut to 8 bits
};

// Parses a binary PNM (P5, P6) or PAM (P7) picture.
inline bool ParseNetpbm(const std::string& bytes, TOOL_PICTURE& out) {
    std::istringstream in(bytes);
    std::string magic;
    in >> magic;
    int maxval = 0;
    if (magic == "P7") {
        std::string key;
        while (in >> key && key != "ENDHDR") {
            if (key == "WIDTH")
                in >> out.width;
            else if (key == "HEIGHT")
                in >> out.height;
            else if (key == "DEPTH")
                in >> out.depth;
            else if (key == "MAXVAL")
                in >> maxval;
            else
                in >> key;
        }
    } else if (magic == "P5" || magic == "P6") {
        in >> out.width >> out.height >> maxval;
        out.depth = magic == "P5" ? 1 : 3;
    } else {
        return false;
    }
    in.get();
    const std::size_t count = std::size_t(out.width) * out.height * out.depth;
    const int sampleBytes = maxval > 255 ? 2 : 1;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (maxval <= 0 || data.size() < count * sampleBytes) return false;
    out.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int high = static_cast<unsigned char>(data[i * sampleBytes]);
        // 16-bit samples cut to their high byte, as the decoders do; fewer
        // levels than 256 (a 2-bit grey) stretched to 0..255.
        out.samples[i] = maxval >= 255 ? high : high * 255 / maxval;
    }
    return true;
}

// The tools run in the C locale: ImageMagick misreads its own format names
// under a Turkish one (the dotless i).
inline bool RunTool(const std::string& command, std::string* output = nullptr) {
    const testing_support::CommandResult result =
        testing_support::runCommand("export LC_ALL=C LANG=C; " + command);
    if (output != nullptr) *output = result.output;
    return result.exitCode == 0;
}

inline std::string Q(const std::filesystem::path& path) {
    return testing_support::shellQuote(path.string());
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    const std::string text = testing_support::readFile(path);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace raster_test
