// Instruction files of content containers: any input is read as an
// instructions payload and its files extracted into a folder; a file written
// anywhere but in that folder stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "foundation/codecs/bit_reader.h"
#include "foundation/files/file_path.h"
#include "fuzz/fuzz_files.h"
#include "library/container/digi_file.h"
#include "library/container/tag_instructions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1u << 20) return 0;
    namespace fs = std::filesystem;
    const fs::path root = fuzz_files::Folder("mivoinstr");
    const fs::path input = root / "input.bin";
    const fs::path target = root / "out" / "in";
    fs::create_directories(target);
    fuzz_files::Write(input.string(), data, size);

    CQZ_BitReaderLittleEndian reader;
    reader.OpenMemory(const_cast<std::uint8_t*>(data), static_cast<std::uint32_t>(size),
                      BIT_READER_BORROWED);
    CQZ_MivoDigiFile owner;
    CQZ_MivoDigiFile_TagInstructions tag;
    tag.Read(reader, owner.Context());
    CQZ_FilePath container, folder;
    container.SetPathUtf8(input.string());
    folder.SetPathUtf8(target.string());
    tag.ExtractFiles(container, folder);

    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(root, ignored)) {
        if (entry.is_directory()) continue;
        const fs::path where = entry.path();
        if (where != input && where.parent_path() != target) std::abort();
    }
    fuzz_files::Empty();
    return 0;
}
