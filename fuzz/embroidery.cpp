// Embroidery stitch files: the first byte picks the format, the rest is the
// file. Every reader must end, and every shape it begins it must end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/files/file_path.h"
#include "fuzz_files.h"
#include "importexport/embroidery/pes_reader.h"
#include "importexport/embroidery/stitch_readers.h"

namespace {

// Callbacks without captures can't carry state of their own, so the count lives here: 0 between
// shapes, 1 inside one.
int openShapes = 0;

void Bind(EMBROIDERY_PATH_SINK& sink) {
    sink.BeginShape = [](void*) {
        // The test sees the value before the increment, so a shape begun inside another aborts at
        // once.
        if (openShapes++ != 0) std::abort();
    };
    // An end without a begin leaves -1, which the next BeginShape or the final check catches.
    sink.EndShape = [](void*) { --openShapes; };
    sink.SetColor = [](std::uint32_t, void*) {};
    sink.MoveTo = sink.LineTo = [](double, double, void*) {};
    sink.CurveTo = [](double, double, double, double, double, double, void*) {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    CQZ_FilePath path;
    path.SetPathUtf8(fuzz_files::Folder("embroidery") + "/input");
    fuzz_files::Write(path.GetPathUtf8(), data + 1, size - 1);
    using Read = bool (*)(EMBROIDERY_READER&, const CQZ_FilePath&);
    static const Read readers[] = {ReadDstFile, ReadExpFile, ReadJefFile, ReadSewFile,
                                   ReadXxxFile, ReadHusFile, ReadVipFile};
    // Remainders 0 to 6 index the table and 7 means PES: a first byte of 10 gives 2, ReadJefFile;
    // 15 gives 7.
    const std::size_t format = data[0] % 8;
    openShapes = 0;
    if (format < 7) {
        EMBROIDERY_READER reader;
        Bind(reader);
        readers[format](reader, path);
    } else {
        PES_READER reader;
        Bind(reader);
        ReadPesFile(reader, path);
    }
    // Reached even when the reader returned false, so a refused file must also leave its shapes
    // balanced.
    if (openShapes != 0) std::abort();
    return 0;
}
