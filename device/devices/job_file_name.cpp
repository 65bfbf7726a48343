#include "device/devices/job_file_name.h"

namespace {

// Leaves room for the output name and the extension under the usual 255
// bytes of a file name, even at three bytes a character.
constexpr std::size_t kMaxJobNameLength = 40;

std::u16string SafeJobName(const std::u16string& name) {
    std::u16string safe;
    for (char16_t c : name) {
        if (safe.size() >= kMaxJobNameLength) break;
        const bool unsafe = c == u'/' || c == u'\\' || c < 0x20 || c == 0x7F;
        safe += unsafe ? u'_' : c;
    }
    return safe;
}

}  // namespace

std::u16string BuildJobFileName(const std::u16string& outputFileName, const std::u16string& jobName,
                                bool severalJobs) {
    std::u16string stem = outputFileName;
    const std::size_t dot = stem.rfind(u'.');
    if (dot != std::u16string::npos && dot > 0) stem.resize(dot);
    if (severalJobs) stem += u"_" + SafeJobName(jobName);
    return stem + u".plt";
}
