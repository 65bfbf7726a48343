// SVG reader: the input as a file (plain or gzip-compressed, with forward use
// references read again from the file) and as a text in memory.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/files/file_path.h"
#include "importexport/svg/svg_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    const int fd = memfd_create("svg_reader", MFD_CLOEXEC);
    if (fd < 0) return 0;
    if (write(fd, data, size) == static_cast<ssize_t>(size)) {
        qzsvgparser::CQZ_SvgParser parser;
        CQZ_FilePath path;
        path.SetPathUtf8("/proc/self/fd/" + std::to_string(fd));
        parser.SvgParserParseFile(path);
    }
    close(fd);
    qzsvgparser::CQZ_SvgParser parser;
    parser.SvgParserParseMemory(reinterpret_cast<const char*>(data), static_cast<int>(size));
    return 0;
}
