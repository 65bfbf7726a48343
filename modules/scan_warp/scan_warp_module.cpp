// The perspective warp of a scanned mat with OpenCV, in a module of its own
// that the program loads on the first warp (raster/scan/scan_warp.cpp).
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "image_file_writer.h"
#include "raster/scan/scan_warp_module.h"

extern "C" __attribute__((visibility("default"))) int ZvScanWarpWrite(const ZV_SCAN_WARP_JOB* job) {
    if (job == nullptr || job->pixels == nullptr || job->path == nullptr) return 0;
    // OpenCV keeps colour pictures as B, G, R.
    cv::Mat source(job->height, job->width, CV_8UC3);
    for (int y = 0; y < job->height; ++y) {
        const std::uint8_t* in = job->pixels + std::size_t(y) * job->rowBytes;
        auto* out = source.ptr<std::uint8_t>(y);
        for (int x = 0; x < job->width; ++x, in += job->pixelBytes, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    const float* c = job->corners;
    const cv::Point2f from[4] = {{c[0], c[1]}, {c[2], c[3]}, {c[4], c[5]}, {c[6], c[7]}};
    const float columns = float(job->columns), rows = float(job->rows);
    const cv::Point2f to[4] = {{0.0f, 0.0f}, {columns, 0.0f}, {columns, rows}, {0.0f, rows}};
    cv::Mat output = cv::Mat::zeros(job->rows, job->columns, CV_8UC3);
    try {
        const cv::Mat transform = cv::getPerspectiveTransform(from, to);
        // Corners on one line give no invertible transform.
        if (transform.empty() || !cv::checkRange(transform) ||
            std::fabs(cv::determinant(transform)) < 1e-12) {
            return 0;
        }
        cv::warpPerspective(source, output, transform, output.size(), cv::INTER_LINEAR,
                            cv::BORDER_CONSTANT, cv::Scalar(0, 0, 0));
    } catch (const cv::Exception&) {
        return 0;
    }
    return WriteImageFile(job->path, output) ? 1 : 0;
}
