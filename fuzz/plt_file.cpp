// Plot files: the importer reads any bytes written to a .plt file, and ends
// with outlines or nothing.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/files/file_path.h"
#include "fuzz_files.h"
#include "importexport/plt/plt_importer.h"
#include "model/object/object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQZ_FilePath path;
    path.SetPathUtf8(fuzz_files::Folder("plt") + "/input.plt");
    fuzz_files::Write(path.GetPathUtf8(), data, size);
    CQZ_MivoObjectImporterPlt importer;
    std::unique_ptr<CQZ_MivoObject> design(importer.ImportFile(path, 0));
    return 0;
}
