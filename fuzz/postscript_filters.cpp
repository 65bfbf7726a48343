// The interpreter's decoding filters and string numbers: any bytes. Output
// stays within what the input can expand to, and reads stay inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "importexport/postscript/ps_file.h"
#include "importexport/postscript/ps_number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQZ_PostscriptVM_Object_FileFilter_RunLength runLength;
    CQZ_PostscriptVM_Object_FileFilter_Ascii85 ascii85;
    std::vector<std::uint8_t> decoded;
    std::size_t count = 0;
    // A run of two bytes gives at most 128.
    if (runLength.Decode(data, size, count, decoded) && decoded.size() > size * 64) std::abort();
    count = 0;
    // Five characters give at most four bytes, a "z" four.
    if (ascii85.Decode(data, size, count, decoded) && decoded.size() > size * 4) std::abort();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)ParsePostscriptLeadingInt(text);
    (void)ParsePostscriptLeadingReal(text);
    return 0;
}
