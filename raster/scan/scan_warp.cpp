// The perspective warp of a scanned mat: the checks and the file here, the
// warp in the module that holds OpenCV (raster/scan/scan_warp_module.h).
#include "raster/scan/scan_warp.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/files/program_module.h"
#include "model/kinds/picture.h"
#include "platform/core/library_symbol.h"
#include "raster/scan/scan_warp_module.h"

SCAN_WARP_PARAMS::~SCAN_WARP_PARAMS() {
    delete outputPath;
}

namespace {

// OpenCV's remapping indexes with 16-bit coordinates.
constexpr double kMaxWarpSide = 32767.0;

struct SCAN_WARP_MODULE {
    ScanWarpWrite write = nullptr;
};

bool BindModule(void* handle, SCAN_WARP_MODULE& module) {
    return platform::BindLibrarySymbol(handle, kScanWarpEntry, module.write);
}

platform::LazyLibrary<SCAN_WARP_MODULE>& Module() {
    return ModuleBesideProgram<SCAN_WARP_MODULE>(kScanWarpModuleName, "scan warp",
                                                 "lacks its entry", BindModule);
}

bool FinitePoint(const double point[2]) {
    return std::isfinite(point[0]) && std::isfinite(point[1]);
}

// Writes the job's picture to a fresh file beside path (same extension, so
// the same format) and renames it over path; removes the fresh file on
// failure.
bool WriteWhole(ZV_SCAN_WARP_JOB& job, ScanWarpWrite write, const std::string& path) {
    const std::filesystem::path target(path);
    const std::string extension = target.extension().string();
    if (extension.empty() || target.filename().empty()) return false;
    std::string temp = path + ".XXXXXX" + extension;
    const int fd = mkstemps(temp.data(), int(extension.size()));
    if (fd < 0) return false;
    // A picture for others to read, as a plainly created file would be.
    fchmod(fd, 0644);
    close(fd);
    job.path = temp.c_str();
    bool written = write(&job) != 0;
    std::error_code error;
    written = written && std::filesystem::file_size(temp, error) > 0 && !error;
    if (written) written = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!written) std::remove(temp.c_str());
    return written;
}

}  // namespace

void SetScanWarpModuleFile(const char* fileName) {
    Module().SetFileName(fileName);
}

bool WarpScanPicture(const CQZ_Image& picture, SCAN_WARP_PARAMS& params) {
    if (params.outputPath == nullptr) return false;
    if (!picture.HasPixels() || (picture.bitsPerPixel != 24 && picture.bitsPerPixel != 32) ||
        picture.width > uint32_t(INT32_MAX) || picture.height > uint32_t(INT32_MAX)) {
        return false;
    }
    if (!FinitePoint(params.topLeft) || !FinitePoint(params.topRight) ||
        !FinitePoint(params.bottomLeft) || !FinitePoint(params.bottomRight)) {
        return false;
    }
    const double columnsWanted = params.resolution * params.width;
    const double rowsWanted = params.resolution * params.height;
    if (!(columnsWanted >= 1.0 && columnsWanted <= kMaxWarpSide && rowsWanted >= 1.0 &&
          rowsWanted <= kMaxWarpSide)) {
        return false;
    }
    const int columns = int(columnsWanted);
    const int rows = int(rowsWanted);

    const SCAN_WARP_MODULE* module = Module().Get(nullptr);
    if (module == nullptr) return false;
    ZV_SCAN_WARP_JOB job{};
    job.pixels = picture.pixels.data();
    job.width = int(picture.width);
    job.height = int(picture.height);
    job.rowBytes = picture.RowBytes();
    job.pixelBytes = picture.bitsPerPixel / 8;
    const double* corners[4] = {params.topLeft, params.topRight, params.bottomRight,
                                params.bottomLeft};
    for (int i = 0; i < 4; ++i) {
        job.corners[2 * i] = float(corners[i][0]);
        job.corners[2 * i + 1] = float(corners[i][1]);
    }
    job.columns = columns;
    job.rows = rows;
    return WriteWhole(job, module->write, params.outputPath->GetPathUtf8());
}
