// Gradient preset files (".grad") from the user's folder: load; when the file
// was accepted, write it and read it back twice. The second round trip must
// give the same bytes (the first may merge stops whose offsets print alike).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_files.h"
#include "model/render/gradient.h"

namespace {

CQZ_FilePath PathIn(const char* name) {
    CQZ_FilePath path;
    path.SetPathUtf8(fuzz_files::Folder("grad") + "/" + name);
    return path;
}

// Loads `from` and saves it as `to`; false when either step fails.
bool Resave(const CQZ_FilePath& from, const CQZ_FilePath& to) {
    CQZ_MivoGradient gradient;
    return gradient.LoadFromFile(from) && gradient.SaveToFile(&to);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CQZ_FilePath input = PathIn("in.grad");
    fuzz_files::Write(input.GetPathUtf8(), data, size);
    const CQZ_FilePath first = PathIn("1.grad"), second = PathIn("2.grad"),
                       third = PathIn("3.grad");
    if (!Resave(input, first)) return 0;
    if (!Resave(first, second) || !Resave(second, third)) __builtin_trap();
    if (fuzz_files::ReadAll(second.GetPathUtf8()) != fuzz_files::ReadAll(third.GetPathUtf8()))
        __builtin_trap();
    return 0;
}
