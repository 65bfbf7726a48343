// The perspective warp of a scanned mat with OpenCV.
#include "raster/scan/scan_warp.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "model/kinds/picture.h"
#include "raster/scan/image_file_writer.h"

SCAN_WARP_PARAMS::~SCAN_WARP_PARAMS() {
    delete outputPath;
}

namespace {

// OpenCV's remapping indexes with 16-bit coordinates.
constexpr double kMaxWarpSide = 32767.0;

bool FinitePoint(const double point[2]) {
    return std::isfinite(point[0]) && std::isfinite(point[1]);
}

// Writes the matrix to a fresh file beside path (same extension, so the same
// format) and renames it over path; removes the fresh file on failure.
bool WriteWhole(const cv::Mat& output, const std::string& path) {
    const std::filesystem::path target(path);
    const std::string extension = target.extension().string();
    if (extension.empty() || target.filename().empty()) return false;
    std::string temp = path + ".XXXXXX" + extension;
    const int fd = mkstemps(temp.data(), int(extension.size()));
    if (fd < 0) return false;
    // A picture for others to read, as a plainly created file would be.
    fchmod(fd, 0644);
    close(fd);
    bool written = WriteImageFile(temp, output);
    std::error_code error;
    written = written && std::filesystem::file_size(temp, error) > 0 && !error;
    if (written) written = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!written) std::remove(temp.c_str());
    return written;
}

}  // namespace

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

    // OpenCV keeps colour pictures as B, G, R.
    const int width = int(picture.width), height = int(picture.height);
    const std::size_t pixelBytes = picture.bitsPerPixel / 8u;
    cv::Mat source(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = picture.pixels.data() + std::size_t(y) * picture.RowBytes();
        auto* out = source.ptr<uint8_t>(y);
        for (int x = 0; x < width; ++x, in += pixelBytes, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    const cv::Point2f from[4] = {
        {float(params.topLeft[0]), float(params.topLeft[1])},
        {float(params.topRight[0]), float(params.topRight[1])},
        {float(params.bottomRight[0]), float(params.bottomRight[1])},
        {float(params.bottomLeft[0]), float(params.bottomLeft[1])},
    };
    const cv::Point2f to[4] = {
        {0.0f, 0.0f}, {float(columns), 0.0f}, {float(columns), float(rows)}, {0.0f, float(rows)}};
    cv::Mat output = cv::Mat::zeros(rows, columns, CV_8UC3);
    try {
        const cv::Mat transform = cv::getPerspectiveTransform(from, to);
        // Corners on one line give no invertible transform.
        if (transform.empty() || !cv::checkRange(transform) ||
            std::fabs(cv::determinant(transform)) < 1e-12) {
            return false;
        }
        cv::warpPerspective(source, output, transform, output.size(), cv::INTER_LINEAR,
                            cv::BORDER_CONSTANT, cv::Scalar(0, 0, 0));
    } catch (const cv::Exception&) {
        return false;
    }
    return WriteWhole(output, params.outputPath->GetPathUtf8());
}
