// SVG import: the whole importer over the reader, the input as a file and as
// a text in memory; the design it makes is thrown away.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/files/file_path.h"
#include "importexport/svg/svg_importer.h"
#include "model/object/object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    const int fd = memfd_create("svg_import", MFD_CLOEXEC);
    if (fd < 0) return 0;
    if (write(fd, data, size) == static_cast<ssize_t>(size)) {
        CQZ_FilePath path;
        path.SetPathUtf8("/proc/self/fd/" + std::to_string(fd));
        CQZ_MivoObjectImporterSvg importer;
        delete importer.ImportFile(path, 0);
    }
    close(fd);
    CQZ_MivoObjectImporterSvg importer;
    delete importer.ImportMemory(reinterpret_cast<const char*>(data), static_cast<int>(size), 0);
    return 0;
}
