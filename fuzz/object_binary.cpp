// Binary object records: any input is read into a group with a fixed key.
// Image records store their pictures in an asset folder of the run's own and
// decode them from there; the folder is emptied after each input.
#include <cstddef>
#include <cstdint>

#include "foundation/codecs/bit_reader.h"
#include "foundation/files/app_folders.h"
#include "fuzz/fuzz_files.h"
#include "model/group/group.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    [[maybe_unused]] static const bool assetsSet = [] {
        GetAppFolders().folders[APP_FOLDER_ASSETS].SetPathUtf8(fuzz_files::Folder("assets"));
        return true;
    }();
    if (size > 1u << 20) return 0;
    {
        CQZ_BitReaderLittleEndian reader;
        reader.OpenMemory(const_cast<std::uint8_t*>(data), static_cast<std::uint32_t>(size),
                          BIT_READER_BORROWED);
        CQZ_MivoObjectGroup group;
        group.ReadBinary(reader, 0x5EC2E7u);
    }
    fuzz_files::Empty();
    return 0;
}
