#pragma once
// Writing a picture file through OpenCV's image-file library, which is opened
// on the first write rather than at start-up: it brings in some seventy
// libraries of its own (video, EXR, GDAL and more) that nothing else needs.
#include <opencv2/core.hpp>
#include <string>

// cv::imwrite(path, image): false when the library or its function cannot be
// had, or when the write fails (OpenCV's exceptions included).
bool WriteImageFile(const std::string& path, const cv::Mat& image);
