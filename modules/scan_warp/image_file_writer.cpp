#include "image_file_writer.h"

#include <dlfcn.h>

#include <type_traits>
#include <vector>

#include <opencv2/imgcodecs.hpp>

namespace {

using ImageWrite = bool (*)(const cv::String&, cv::InputArray, const std::vector<int>&);
// The symbol below names cv::imwrite with this signature: the check compiles
// only while the header declares it so (and takes no link to the library).
static_assert(std::is_same_v<decltype(static_cast<ImageWrite>(&cv::imwrite)), ImageWrite>);
constexpr const char* kImageWriteSymbol =
    "_ZN2cv7imwriteERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERKNS_11_"
    "InputArrayERKSt6vectorIiSaIiEE";

// Opened once and kept for the rest of the run; null when it cannot be.
ImageWrite ResolveImageWrite() {
    static const ImageWrite resolved = []() -> ImageWrite {
        void* library = dlopen(ZV_OPENCV_IMGCODECS_FILE, RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        return reinterpret_cast<ImageWrite>(dlsym(library, kImageWriteSymbol));
    }();
    return resolved;
}

}  // namespace

bool WriteImageFile(const std::string& path, const cv::Mat& image) {
    const ImageWrite write = ResolveImageWrite();
    if (!write) return false;
    try {
        return write(path, image, std::vector<int>());
    } catch (const cv::Exception&) {
        return false;
    }
}
