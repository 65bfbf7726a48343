// Bundles of content containers: any input is read as a bundle for
// metadata; every part's container is then loaded again at its offset for
// its design, as the library's bundle entries do.
#include <cstddef>
#include <cstdint>

#include "foundation/files/file_path.h"
#include "fuzz/fuzz_files.h"
#include "library/container/digi_bundle.h"
#include "library/container/tag_contents.h"
#include "model/object/object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1u << 20) return 0;
    const std::string path = fuzz_files::Folder("mivobundle") + "/input.mivo";
    fuzz_files::Write(path, data, size);
    CQZ_FilePath file;
    file.SetPathUtf8(path);
    CQZ_MivoDigiBundle bundle;
    bundle.Read(file, 3, nullptr);
    for (const auto& part : bundle.parts) {
        if (CQZ_MivoDigiFile_TagContents* contents = part->container->GetContentsTag()) {
            delete contents->LoadDesignAt(file, part->offset, part->length, nullptr);
            contents->LoadThumbnailAt(file, part->offset);
        }
        delete part->container;
    }
    fuzz_files::Empty();
    return 0;
}
