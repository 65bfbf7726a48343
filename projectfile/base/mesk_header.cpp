// The header check of a project file and the repair of an old edition's
// malformed second line.
#include <expat.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/files/outside_file.h"
#include "platform/text/c_locale.h"
#include "projectfile/base/mesk.h"

namespace {

constexpr std::size_t kHeaderChunk = 256;
// The repair reads the whole file; project files with embedded pictures can
// be large, but not beyond this.
constexpr std::uint64_t kMaxRepairSize = 1ull << 31;
// The lines the repair looks at were read into 512-byte buffers; an old
// file's first two lines are short.
constexpr std::size_t kMaxRepairLine = 511;

constexpr char kRepairedHeader[] =
    "<xml version=\"1.0\">\n"
    "<vandrel version_major=\"1\" version_minor=\"0\" product=\"ostra\">\n";

void XMLCALL StartHeaderElement(void* user, const XML_Char* name, const XML_Char** attributes) {
    static_cast<CQZ_MivoMesk*>(user)->OnHeaderElement(name, attributes);
}

void XMLCALL EndHeaderElement(void* user, const XML_Char* name) {
    static_cast<CQZ_MivoMesk*>(user)->OnHeaderElementEnd(name);
}

// The decimal value of an attribute, as the C library reads it (leading
// digits, 0 when there are none).
std::int32_t DecimalValue(const char* text) {
    return static_cast<std::int32_t>(platform::ParseIntegerC(text, 10));
}

}  // namespace

bool CQZ_MivoMesk::ParseHeader(const CQZ_FilePath& path) {
    headerAccepted = false;
    if (path.IsEmpty()) return false;
    platform::OutsideFile file;
    if (file.Open(path.GetPathUtf8(), UINT64_MAX) != 0) return false;
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (parser == nullptr) return false;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, StartHeaderElement, EndHeaderElement);
    std::FILE* stream = file.ReleaseStream();
    bool parsed = stream != nullptr;
    char chunk[kHeaderChunk];
    while (parsed) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, stream);
        const bool final = got < sizeof chunk;
        if (XML_Parse(parser, chunk, static_cast<int>(got), final) == XML_STATUS_ERROR) {
            parsed = false;
            break;
        }
        if (final || headerAccepted) break;
    }
    if (stream) std::fclose(stream);
    XML_ParserFree(parser);
    return parsed && headerAccepted;
}

void CQZ_MivoMesk::OnHeaderElement(const char* name, const char** attributes) {
    if (name == nullptr || std::strcmp(name, "vandrel") != 0) return;
    for (const char** pair = attributes; pair && pair[0] && pair[1]; pair += 2) {
        const std::string_view key = pair[0];
        const char* value = pair[1];
        if (key == "version_major") {
            headerVersionMajor = DecimalValue(value);
            if (headerVersionMajor == 1) productCode = 2698;
            if (headerVersionMajor == 2) productCode = 2798;
            if (headerVersionMajor == 3) productCode = 2898;
        } else if (key == "version_minor") {
            headerVersionMinor = DecimalValue(value);
        } else if (key == "product") {
            const std::string_view product = value;
            if (product == "ostra") productCode = 1848;
            if (product == "duvador") productCode = 1944;
            if (product == "ruruzir") productCode = 1946;
        }
    }
    headerAccepted = true;
}

bool CQZ_MivoMesk::RewriteOldHeader(const CQZ_FilePath& path) {
    if (path.IsEmpty()) return false;
    std::vector<std::uint8_t> bytes;
    if (platform::ReadWholeFile(path.GetPathUtf8(), bytes, kMaxRepairSize) != 0) return false;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::size_t firstEnd = text.find('\n');
    if (firstEnd == std::string_view::npos || firstEnd > kMaxRepairLine) return false;
    const std::size_t secondStart = firstEnd + 1;
    if (secondStart >= text.size()) return false;
    std::size_t secondEnd = text.find('\n', secondStart);
    if (secondEnd == std::string_view::npos) secondEnd = text.size() - 1;
    if (secondEnd - secondStart > kMaxRepairLine) return false;
    const std::string_view second = text.substr(secondStart, secondEnd + 1 - secondStart);
    if (second.find("\"ostra\"\"") == std::string_view::npos) return false;
    // The mended file replaces the old one as a whole: a failed write leaves
    // the user's file as it was.
    std::string mended = kRepairedHeader;
    mended.append(text.substr(secondEnd + 1));
    platform::AtomicFile out;
    if (out.Open(path.GetPathUtf8()) != 0) return false;
    if (out.Write(mended.data(), mended.size()) != 0) return false;
    return out.Commit(true) == 0;
}
