// Content containers: any input is loaded as the kind its first byte names,
// for metadata (flags 3) and for its design (flags 20); the first design of
// its sets is loaded on its own; every decoded design is freed.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/files/file_path.h"
#include "fuzz/fuzz_files.h"
#include "library/container/digi_kinds.h"
#include "library/container/tag_content_font.h"
#include "library/container/tag_contents.h"
#include "model/object/object.h"
#include "model/text/font_info.h"

namespace {

std::unique_ptr<CQZ_MivoDigiFile> ContainerFor(std::uint8_t letter) {
    switch (letter) {
        case 'F': return std::make_unique<CQZ_MivoDigiFont>();
        case 'P': return std::make_unique<CQZ_MivoDigiPattern>();
        case 'M': return std::make_unique<CQZ_MivoDigiCanvas>();
        default: return std::make_unique<CQZ_MivoDigiFile>();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 1u << 20) return 0;
    const std::string path = fuzz_files::Folder("mivo") + "/input.mivo";
    fuzz_files::Write(path, data, size);
    CQZ_FilePath file;
    file.SetPathUtf8(path);
    for (const std::uint32_t flags : {3u, 20u}) {
        std::unique_ptr<CQZ_MivoDigiFile> container = ContainerFor(data[0]);
        container->LoadFromFile(file, flags, nullptr);
        if (CQZ_MivoDigiFile_TagContents* contents = container->GetContentsTag()) {
            delete contents->TakeDesign();
            contents->LoadThumbnail(file);
        }
        if (auto* font = dynamic_cast<CQZ_MivoDigiFont*>(container.get())) font->TakeFontInfo();
    }
    std::unique_ptr<CQZ_MivoDigiFile> sets = ContainerFor(data[0]);
    delete sets->LoadExtraItem(0, file, 0, nullptr, false);
    fuzz_files::Empty();
    return 0;
}
