#pragma once
// The entry of the scan warp's module (modules/scan_warp): the warp itself
// runs on OpenCV, which brings lapack, blas, tbb and more, some 15 ms of
// loading and static set-up; the module is loaded by the first warp instead
// of at every start of the program.
#include <cstddef>
#include <cstdint>

extern "C" {

struct ZV_SCAN_WARP_JOB {
    // The picture: rows of R, G, B (and, at four bytes a pixel, one more).
    const std::uint8_t* pixels;
    int width;
    int height;
    std::size_t rowBytes;
    int pixelBytes;
    // The picture's points that become the output's corners: top left, top
    // right, bottom right, bottom left, x and y each.
    float corners[8];
    // The output's size in pixels and the file it is written to (its
    // extension chooses the format).
    int columns;
    int rows;
    const char* path;
};

}

// The module's entry: 1 when the warped picture was written to job->path; 0
// when the corners give no transform or the write failed.
using ScanWarpWrite = int (*)(const ZV_SCAN_WARP_JOB* job);
// The name the module exports it under.
inline constexpr const char* kScanWarpEntry = "ZvScanWarpWrite";
// The module's file name, beside the program.
inline constexpr const char16_t* kScanWarpModuleName = u"zevadezode-scan-warp.so";

// The module file to load instead of the one beside the program (tests),
// at the next warp; null restores the default.
void SetScanWarpModuleFile(const char* fileName);
