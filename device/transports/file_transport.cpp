/*
 * Sends the cutter's output into one stdio stream, where a null stream means closed. Open creates
 * the file, Write fills it, and Close hands out the buffered rest.
 */
#include "device/transports/file_transport.h"

#include "foundation/files/program_folders.h"

CQZ_MivoDevice_GenericFile::~CQZ_MivoDevice_GenericFile() {
    Close();
}

bool CQZ_MivoDevice_GenericFile::FindDevice(std::uint16_t, std::uint16_t, const char16_t*) {
    return true;
}

bool CQZ_MivoDevice_GenericFile::Open(const PORT_SETTINGS& from) {
    CopyPortSettings(settings, from);
    // An earlier stream is released first, or its handle would be lost when the pointer is
    // overwritten below.
    Close();
    CQZ_FilePath path;
    if (!GetDesktopFilePath(path, u"output.plt")) return false;
    stream = std::fopen(path.GetPathUtf8().c_str(), "wb");
    return stream != nullptr;
}

bool CQZ_MivoDevice_GenericFile::Close() {
    if (!stream) return true;
    // The last buffered bytes go out here: a full disk shows only now.
    const bool flushed = std::fclose(stream) == 0;
    stream = nullptr;
    return flushed;
}

bool CQZ_MivoDevice_GenericFile::Write(const void* bytes, std::uint32_t length,
                                       std::uint32_t& written) {
    written = 0;
    if (!stream) return false;
    // One item of length bytes is asked for, so fwrite answers 1 or 0 and a partial write counts
    // as 0 bytes. A length of 0 would also give 0 items, hence its own test.
    written = length == 0 || std::fwrite(bytes, length, 1, stream) == 1 ? length : 0;
    return true;
}

bool CQZ_MivoDevice_GenericFile::Read(void*, std::uint32_t, std::uint32_t& read) {
    read = 0;
    return false;
}
