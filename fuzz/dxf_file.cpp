// DXF drawings: the importer reads any bytes written to a .dxf file, and
// ends with a design or nothing.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/files/file_path.h"
#include "fuzz_files.h"
#include "importexport/importers/dxf_importer.h"
#include "model/object/object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQZ_FilePath path;
    path.SetPathUtf8(fuzz_files::Folder("dxf") + "/input.dxf");
    fuzz_files::Write(path.GetPathUtf8(), data, size);
    CQZ_MivoObjectImporterDxf importer;
    std::unique_ptr<CQZ_MivoObject> design(importer.ImportFile(path, 0));
    importer.ClearBlocks();
    return 0;
}
